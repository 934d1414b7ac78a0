/*
 * Loads button image sets from a folder of JSON records and checks both the returned map and the
 * log. The fixture writes a temporary resources folder with two pictures and six records, then
 * starts a game on it, so the files must be in place before the game is made. Two tests use that
 * folder; the last one starts a game with default options and looks up the five modes there.
 */
#include "shell/carousel/btn_images_asset.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/engine.h"
#include "platform/render/sprite.h"
#include "test_game.h"

namespace {

namespace fs = std::filesystem;

// A resources folder of its own: one good set, and the faults a hand-edited folder may hold.
struct BtnImagesFolder : ::testing::Test {
  fs::path root;
  std::unique_ptr<enginetest::TestGame> game;

  void SetUp() override {
    // mkdtemp replaces the six X characters in place, so the pattern has to be a writable string,
    // and root is taken from it afterwards.
    std::string pattern = (fs::temp_directory_path() / "glimmerby-btnsets-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(pattern.data()));
    root = pattern;
    fs::create_directories(root / "btnImagesAssetFolder");
    fs::create_directories(root / "pics");
    fs::copy_file(enginetest::sourceRoot() + "/resources/mode_buttons/fill_on.png", root / "pics/on.png");
    fs::copy_file(enginetest::sourceRoot() + "/resources/mode_buttons/fill_off.png", root / "pics/off.png");
    write("a_good", R"({"btnName": "Fill", "sprite_on": "pics/on", "sprite_off": "pics/off"})");
    // Same name as a_good but with the two pictures swapped, so the kept sprites tell which record
    // won: sprite_on equals pics/on only if a_good stayed.
    write("b_again", R"({"btnName": "Fill", "sprite_on": "pics/off", "sprite_off": "pics/on"})");
    write("c_missing_picture", R"({"btnName": "Free", "sprite_on": "pics/on", "sprite_off": "pics/nowhere"})");
    write("d_not_a_set", R"({"btnName": 3, "sprite_on": "pics/on"})");
    write("e_not_json", "{btnName");
    write("f_no_name", R"({"btnName": "", "sprite_on": "pics/on", "sprite_off": "pics/off"})");
    // Lies beside the records without the .json ending; the expected size of 1 shows that it adds
    // no set.
    std::ofstream(root / "btnImagesAssetFolder" / "notes.txt") << "not a record";
    enginetest::TestGameOptions o;
    o.resources = root.string();
    game = std::make_unique<enginetest::TestGame>(o);
    game->log().setEchoToStderr(false);
  }
  void TearDown() override {
    // The game goes before the folder it was started on. The error_code overload keeps a failed
    // removal from throwing out of the teardown.
    game.reset();
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  void write(const std::string& name, const std::string& text) {
    std::ofstream(root / "btnImagesAssetFolder" / (name + ".json")) << text;
  }
};

TEST_F(BtnImagesFolder, GoodSetsLoadAndFaultyOnesAreLoggedAndSkipped) {
  const auto sets = loadBtnImagesAssets(game->engine());
  ASSERT_EQ(sets.size(), 1u);
  const BtnImagesAsset& fill = sets.at("Fill");
  EXPECT_EQ(fill.btnName, "Fill");
  ASSERT_TRUE(fill.sprite_on && fill.sprite_off);
  EXPECT_NE(fill.sprite_on, fill.sprite_off);
  EXPECT_EQ(fill.sprite_on, game->engine().resources().load<engine::Sprite>("pics/on")) << "the first of a name stays";
  auto& log = game->log();
  EXPECT_TRUE(log.contains("\"btnImagesAssetFolder/b_again\" repeats the button image set Fill; the first stays"));
  EXPECT_TRUE(log.contains("\"btnImagesAssetFolder/c_missing_picture\": a picture of Free does not load"));
  EXPECT_TRUE(log.contains("\"btnImagesAssetFolder/d_not_a_set\" is not a button image set"));
  EXPECT_TRUE(log.contains("\"btnImagesAssetFolder/e_not_json\" is not a button image set"));
  EXPECT_TRUE(log.contains("\"btnImagesAssetFolder/f_no_name\" is not a button image set"));
}

// "pics" exists but holds just the two PNG files, so this covers a folder without records, not an
// absent one.
TEST_F(BtnImagesFolder, AFolderWithoutSetsGivesNone) {
  EXPECT_TRUE(loadBtnImagesAssets(game->engine(), "pics").empty());
  EXPECT_TRUE(game->log().contains("no button image sets in \"pics\""));
}

TEST(BtnImagesAssets, EveryModeOfTheColouringPageHasItsPictures) {
  enginetest::TestGame game;
  const auto sets = loadBtnImagesAssets(game.engine());
  for (const char* mode : {"Fill", "Free", "Assisted", "Magic", "Sticker"}) {
    SCOPED_TRACE(mode);
    ASSERT_EQ(sets.count(mode), 1u);
    EXPECT_TRUE(sets.at(mode).sprite_on && sets.at(mode).sprite_off);
  }
}

}  // namespace
