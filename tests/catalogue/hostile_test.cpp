// A hostile content server on loopback: catalogues, pictures and stalls meant to crash or freeze
// the browser. Each is refused or cut short with a bounded log, and the browser carries on.
#include <chrono>
#include <cstdio>

#include "browser_game.h"
#include "catalogue/catalogue_limits.h"
#include "catalogue_server.h"
#include "platform/core/engine.h"
#include "platform/ui/control_lookup.h"
#include "support/png_bomb.h"

namespace cattest {
namespace {

struct Hostile : BrowserGame {
  CatalogueServer server;
  void SetUp() override {
    serveCatalogue(server, {{"Six", "six", {"s1", "s2", "s3", "s4", "s5", "s6"}}});
    makeGame(server.root());
  }
  std::string logText() {
    std::string out;
    for (const auto& line : game->log().lines()) out += line + "\n";
    return out;
  }
  void serveAlbumList(const std::string& text) {
    server.put("/Album.json", text);
    server.put("//Album.json", text);
  }
};

TEST_F(Hostile, DeepAndHugeListsNeitherCrashNorFloodTheLog) {
  std::string huge = R"([{"name": "Six", "folder": "six"})";
  huge.reserve(30'000'000);
  while (huge.size() < 30'000'000) huge += ",0";  // 15 million entries, just under the fetch cap
  huge += "]";
  struct Case {
    const char* what;
    std::string albums, pictures;
    size_t albumCount, cells;
  };
  const std::vector<Case> cases = {
      {"album list 150000 deep", std::string(150'000, '[') + std::string(150'000, ']'), "", 0, 0},
      {"album list of 15 million entries", huge, "", 1, 6},
      {"picture list 150000 deep", "", R"({"TextureName": [{"name": "s1"}, )" + std::string(150'000, '[') +
       std::string(150'000, ']') + "]}", 1, 1},
      {"picture list of 15 million entries", "",
       R"({"TextureName": [{"name": "s2"})" + huge.substr(huge.find("},") + 1) + "}", 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!c.albums.empty()) serveAlbumList(c.albums);
    if (!c.pictures.empty()) server.put("//six/images.json", c.pictures);
    makeGame(server.root());
    auto* ctl = openBrowser();
    ASSERT_TRUE(ctl);
    EXPECT_EQ(ctl->dict_Album.size(), c.albumCount);
    if (c.albumCount) {
      ASSERT_TRUE(pressAlbum("Six"));
      EXPECT_EQ(ctl->textureItemList.size(), c.cells) << logText();
    }
    EXPECT_LE(game->log().written(), 20u) << "a bounded log, whatever the list holds";
    serveCatalogue(server, {{"Six", "six", {"s1", "s2", "s3", "s4", "s5", "s6"}}});
  }
}

// A line image whose stream inflates to 4 GiB past its rows: decoded from the rows on the worker
// while the frames go on, and the rest never inflated.
TEST_F(Hostile, ABombLineImageIsDecodedFromItsRowsWhileFramesGoOn) {
  const testbomb::Bomb bomb = testbomb::pngBomb(512, 512, 200, 30, 40, 64);
  server.put("//six/s2_line.png", bomb.bytes);
  makeGame(server.root());
  game->engine().settings().waitForDecodes = false;  // as the real game runs
  auto* ctl = openBrowser();
  ASSERT_TRUE(ctl);
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(pressAlbum("Six"));
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  ASSERT_EQ(ctl->textureItemList.size(), 6u) << logText();
  EXPECT_EQ(cellColour(1), (engine::Color32{200, 30, 40, 255}));
  std::printf("six pictures, one a %zu-byte bomb, listed in %.3f s\n", bomb.bytes.size(), seconds);
}

// A server slow to answer the first probe: the installed albums show at once (and the cover goes),
// and the server's albums replace them when it answers.
TEST_F(Hostile, ASlowServerShowsTheInstalledAlbumsUntilItAnswers) {
  server.delay("/Album.json", std::chrono::milliseconds(1500));
  makeGame(server.root());
  ASSERT_TRUE(game->open("MainMenu"));
  auto* ctl = browser();
  ASSERT_TRUE(runUntil([&] { return ctl->dict_Album.count("zwfolder") == 1; }, 1.0)) << "installed albums at once";
  ASSERT_TRUE(runUntil([&] { return !ctl->loading->activeSelf(); }, 1.0)) << "the cover lifts";
  EXPECT_FALSE(config().assetsPath) << "the probe is still out";
  ASSERT_TRUE(runUntil([&] { return ctl->dict_Album.count("Six") == 1; }, 5.0)) << logText();
  game->frame(2);
  EXPECT_EQ(ctl->dict_Album.size(), 1u);
  EXPECT_EQ(ctl->albumItemParent->childCount(), 1u) << "the installed buttons are gone";
  ASSERT_TRUE(pressAlbum("Six"));
  EXPECT_EQ(ctl->textureItemList.size(), 6u);
}

// A server silent on its line images: a few are asked for at once, so the wait does not add up
// picture after picture; the grid still comes out in list order.
TEST_F(Hostile, LineImagesAreFetchedAFewAtATimeInOrder) {
  for (int i = 1; i <= 6; ++i) server.delay("//six/s" + std::to_string(i) + "_line.png", std::chrono::milliseconds(1500));
  auto* ctl = openBrowser();
  ASSERT_TRUE(ctl);
  // The album's button shows its first picture (it has no button pictures): that one is fetched
  // and kept in the data folder before the album is opened.
  ASSERT_TRUE(runUntil([&] { return pendingFetches() == 0; }, 5.0));
  EXPECT_EQ(server.count("//six/s1_line.png"), 1);
  auto* control = engine::findControlByOperation(game->engine(), Pelanor::CatalogueBrowser::kAlbumOperation, "Six");
  ASSERT_TRUE(control && engine::clickControl(game->engine(), *control));
  const auto asked = [&](int i) { return server.count("//six/s" + std::to_string(i) + "_line.png") == 1; };
  EXPECT_TRUE(runUntil([&] { return asked(2) && asked(3) && asked(4) && asked(5); }, 1.0))
      << "four are out before the first answers";
  EXPECT_FALSE(asked(6)) << "and no more than four";
  ASSERT_TRUE(runUntil([&] { return listingDone(); }, 10.0));
  EXPECT_TRUE(asked(1)) << "the first is read from its copy";
  ASSERT_EQ(ctl->textureItemList.size(), 6u);
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(ctl->textureItemList[i].name(), "six_s" + std::to_string(i + 1));
    EXPECT_EQ(cellColour(i), colourOf(0, i));
  }
}

}  // namespace
}  // namespace cattest
