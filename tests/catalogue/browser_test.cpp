// The picture browser's screen: the works grid and its pop-up, the hand-over to the colouring page,
// the tabs and the badge, the back key and the screen-shape rule.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "browser_game.h"
#include "catalogue/catalogue_root.h"
#include "catalogue_server.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/io/data_files.h"
#include "platform/render/raw_image.h"
#include "platform/ui/control_lookup.h"
#include "platform/ui/grid_layout.h"
#include "shell/saved_works.h"

namespace cattest {
namespace {

using Pelanor::MianController;

// Each test starts from its own game with no server. Tests that loop over cases call makeGame
// again, so that one case's counters and files do not reach the next.
struct Browser : BrowserGame {
  void SetUp() override { makeGame(""); }
  // A saved work: its key at the end of the works list and its image (and line image) in the data folder.
  void saveWork(const std::string& folder, const std::string& name, int index, engine::Color32 colour, bool line = true) {
    // The new key goes at the end because the stored list runs from oldest to newest; the screen
    // shows it reversed.
    auto works = config().HistoryImages();
    works.push_back(folder + "_" + name + "_" + std::to_string(index));
    config().setHistoryImages(works);
    const std::string png = flatPng(colour);
    // Key and file name differ: the key zwfolder_zw01_2 belongs to the file
    // zwfolder_zw01_history_2.png. The line image has no number, so all works of one picture share
    // it.
    ASSERT_TRUE(engine::writeFileAtomic(dataFile(folder + "_" + name + "_history_" + std::to_string(index) + ".png"),
                                        std::string_view(png)));
    if (line) ASSERT_TRUE(engine::writeFileAtomic(dataFile(folder + "_" + name + "_line.png"), std::string_view(png)));
  }
  std::vector<std::string> workCells() {
    std::vector<std::string> out;
    for (auto& item : browser()->historyItemList) out.push_back(item.name());
    return out;
  }
  // A finger on the shown control bound to this operation, then one frame (which also applies a
  // screen load asked for by the control).
  void click(const std::string& operation, std::optional<std::string> argument = std::nullopt, bool thenFrame = true) {
    // Without an argument the lookup goes by operation alone, which suits buttons that exist once.
    // Cells share one operation and need their key to be told apart.
    auto* control = engine::findControlByOperation(game->engine(), operation,
                                                   argument ? std::optional<std::string_view>(*argument) : std::nullopt);
    ASSERT_TRUE(control) << operation;
    ASSERT_TRUE(engine::clickControl(game->engine(), *control));
    // Skipping the frame keeps the browser's screen in place after a press that asks for another
    // one, so the test can still read its controller.
    if (thenFrame) game->frame();
  }
  // Lists an album, which brings up the main panel with the tabs.
  bool pressAlbumFromChooser(MianController*) { return pressAlbum("zwfolder"); }
  // An empty reference counts as not shown, and so does a node whose own switch is on inside a
  // hidden panel.
  bool shown(const engine::Ref<engine::Node>& node) { return node.get() && node->activeInHierarchy(); }
};

// The order is that of saving, not of name or number: zw01_1, zw02_1, zw01_2 comes out exactly
// reversed.
TEST_F(Browser, WorksAreListedNewestFirst) {
  saveWork("zwfolder", "zw01", 1, {200, 0, 0, 255});
  saveWork("zwfolder", "zw02", 1, {0, 200, 0, 255});
  // No line image is written here because the first save of zw01 already left one.
  saveWork("zwfolder", "zw01", 2, {0, 0, 200, 255}, false);
  auto* ctl = openBrowser();
  EXPECT_EQ(workCells(), (std::vector<std::string>{"zwfolder_zw01_2", "zwfolder_zw02_1", "zwfolder_zw01_1"}));
  engine::Node* first = ctl->historyItemParent->child(0);
  auto* work = first->find("mask/history")->get<engine::RawImage>();
  ASSERT_TRUE(work->texture);
  // The blue pixel ties the first cell to the newest work's image and not just to its name.
  EXPECT_EQ(work->texture->getPixel(1, 1), (engine::Color32{0, 0, 200, 255}));
  EXPECT_FALSE(shown(ctl->noWorkImage));
  EXPECT_FALSE(ctl->loading->activeSelf());
}

TEST_F(Browser, UnreadableWorksAreLeftOutAndMissingLinesLogged) {
  saveWork("zwfolder", "zw01", 1, {200, 0, 0, 255});
  // Replaces the list with one good key and three that must give no cell: one with no file, one
  // that climbs out of the data folder, and one without the parts of a key.
  config().setHistoryImages(std::vector<std::string>{"zwfolder_zw01_1", "zwfolder_zw03_7", "../../etc_passwd_1", "bad"});
  // Without its line image the good work must still be listed, only with the line node switched
  // off.
  std::remove(dataFile("zwfolder_zw01_line.png").c_str());
  auto* ctl = openBrowser();
  EXPECT_EQ(workCells(), std::vector<std::string>{"zwfolder_zw01_1"});
  // The first message says that loading a history record failed, the second that loading a cached
  // line drawing failed.
  EXPECT_TRUE(logged("加载历史记录失败"));
  EXPECT_TRUE(logged("加载缓存线稿失败"));
  EXPECT_EQ(config().HistoryImages().size(), 4u) << "keys of unreadable works stay";
  EXPECT_FALSE(ctl->historyItemParent->child(0)->find("mask/line")->activeSelf());
}

TEST_F(Browser, NoWorksShowsTheEmptyPicture) {
  auto* ctl = openBrowser();
  // The works tab sits on the main panel, which comes up only after an album is pressed, and only
  // shown controls can be clicked.
  ASSERT_TRUE(pressAlbumFromChooser(ctl));
  click("showMyWorkPanel");
  EXPECT_TRUE(ctl->historyItemList.empty());
  EXPECT_TRUE(shown(ctl->noWorkImage));
}

// The next number is one above the larger of the stored counter and the highest work file on disk.
// Counter 1 with file 7 gives 8, and counter 9 with file 7 gives 10, so neither a deleted work's
// number nor an existing file is used again.
TEST_F(Browser, APictureOpensWithTheNextWorkNumber) {
  struct Case {
    int counter;
    int fileOnDisk;  // a work file the store does not know of (0: none)
    int expected;
  };
  for (Case c : {Case{0, 0, 1}, Case{4, 0, 5}, Case{0, 2, 3}, Case{1, 7, 8}, Case{9, 7, 10}}) {
    SCOPED_TRACE(testing::Message() << c.counter << " " << c.fileOnDisk);
    makeGame("");
    if (c.counter) config().SetHistoryIndex("zwfolder_zw02", c.counter);  // works 1–4 deleted: only the counter stays
    if (c.fileOnDisk)
      ASSERT_TRUE(engine::writeFileAtomic(dataFile("zwfolder_zw02_history_" + std::to_string(c.fileOnDisk) + ".png"),
                                          std::string_view(flatPng({1, 2, 3, 255}))));
    auto* ctl = openBrowser();
    ASSERT_TRUE(pressAlbumFromChooser(ctl));
    // The key is split into album and picture name for the hand-over. No frame runs yet, so the
    // loading sign can be checked before the page changes.
    click(MianController::kPictureOperation, "zwfolder_zw02", false);
    const std::string root = *config().assetsPath;
    EXPECT_EQ(config().albumFolder, "zwfolder");
    EXPECT_EQ(config().textureName, "zw02");
    EXPECT_EQ(config().ImageUrl, root + "/zwfolder/zw02_color.png");
    EXPECT_EQ(config().svgUrl, root + "/zwfolder/zw02_svg.svg");
    EXPECT_TRUE(config().isNewTexture);
    EXPECT_EQ(config().historyIndex, c.expected);
    EXPECT_TRUE(ctl->loading->activeSelf());
    game->frame(3);
    EXPECT_EQ(game->engine().screenName(), "PaintGamePage");
  }
}

// The store was lost (deleted, or moved aside as corrupt) but the work files are there.
TEST_F(Browser, WorkFilesTheStoreLostAreListedAgainNewestFirst) {
  const std::string png = flatPng({200, 0, 0, 255});
  // Only the first three are works to be found again. The others must be passed over: a number
  // with a leading zero, a name with too many parts, and a line image.
  for (const char* file : {"zwfolder_zw01_history_1.png", "zwfolder_zw01_history_2.png", "animals_snail_history_1.png",
                           "zwfolder_zw01_history_02.png", "a_b_c_history_1.png", "zwfolder_zw01_line.png"})
    ASSERT_TRUE(engine::writeFileAtomic(dataFile(file), std::string_view(png)));
  saveWork("sea", "fish", 4, {0, 0, 200, 255});  // one the store still knows
  openBrowser();
  EXPECT_EQ(workCells(), (std::vector<std::string>{"zwfolder_zw01_2", "zwfolder_zw01_1", "animals_snail_1", "sea_fish_4"}));
  // Found works go after the ones still known, here by name and then number, although the snail
  // was written last. The cells show this list backwards.
  EXPECT_EQ(config().HistoryImages(),
            (std::vector<std::string>{"sea_fish_4", "animals_snail_1", "zwfolder_zw01_1", "zwfolder_zw01_2"}));
  // The counter is raised to the highest number found, so the next new work of this picture
  // becomes 3 and leaves file 2 alone.
  EXPECT_EQ(config().GetHistoryIndex("zwfolder_zw01"), 2);
  EXPECT_TRUE(logged("saved works: 3 work file(s) in the data folder were not listed; listed again"));
  // Found once: the next opening has nothing more to add.
  game->log().clear();
  openBrowser();
  EXPECT_EQ(workCells().size(), 4u);
  EXPECT_FALSE(logged("saved works:"));
}

TEST_F(Browser, ContinuingAWorkKeepsItsNumber) {
  saveWork("animals", "snail", 3, {10, 20, 30, 255});
  // With the counter at 3 a new work would get 4, so the 3 expected below can only come from the
  // continued work.
  config().SetHistoryIndex("animals_snail", 3);
  auto* ctl = openBrowser();
  ASSERT_TRUE(pressAlbumFromChooser(ctl));
  click("showMyWorkPanel");
  click(MianController::kWorkOperation, "animals_snail_3");
  EXPECT_TRUE(ctl->isHistoryPopShow);
  EXPECT_EQ(ctl->historyObj.name(), "animals_snail_3");
  // Gives the pop-up's animation time to play before its contents are checked.
  game->frame(30);
  engine::Node* pop = ctl->popAnim->node()->find("HistoryPop");
  EXPECT_TRUE(pop->activeInHierarchy());
  auto* image = pop->find("bg/history")->get<engine::RawImage>();
  ASSERT_TRUE(image->texture);
  EXPECT_EQ(image->texture->getPixel(0, 0), (engine::Color32{10, 20, 30, 255}));
  click("HistoryPop_continueBtn", std::nullopt, false);
  EXPECT_EQ(config().albumFolder, "animals");
  EXPECT_EQ(config().textureName, "snail");
  EXPECT_EQ(config().historyIndex, 3);
  EXPECT_FALSE(config().isNewTexture);
  EXPECT_EQ(config().ImageUrl, *config().assetsPath + "/animals/snail_color.png");
  game->frame(3);
  EXPECT_EQ(game->engine().screenName(), "PaintGamePage");
}

// Cells hold small thumbnails, made once for works that have none; the pop-up shows the work itself.
TEST_F(Browser, WorkCellsShowThumbnailsAndThePopUpTheWork) {
  auto works = config().HistoryImages();
  // Both images are 1024 wide so that the width alone tells the full work from its thumbnail.
  ASSERT_TRUE(engine::writeFileAtomic(dataFile("sea_fish_history_1.png"), std::string_view(flatPng({0, 90, 200, 255}, 1024, 1024))));
  ASSERT_TRUE(engine::writeFileAtomic(dataFile("sea_fish_line.png"), std::string_view(flatPng({0, 0, 0, 255}, 1024, 1024))));
  config().setHistoryImages(std::vector<std::string>{"sea_fish_1"});
  auto* ctl = openBrowser();
  ASSERT_EQ(ctl->historyItemList.size(), 1u);
  // Captures ctl by reference, so after the browser is opened again it reads the cells of the new
  // controller.
  const auto cellTexture = [&](const char* path) {
    return ctl->historyItemList[0].item()->find(path)->get<engine::RawImage>()->texture;
  };
  ASSERT_TRUE(cellTexture("mask/history"));
  EXPECT_EQ(cellTexture("mask/history")->width(), Pelanor::kWorkThumbnailSide);
  EXPECT_EQ(cellTexture("mask/line")->width(), Pelanor::kWorkThumbnailSide);
  // Scaling leaves a flat colour unchanged, which allows an exact comparison.
  EXPECT_EQ(cellTexture("mask/history")->getPixel(10, 10), (engine::Color32{0, 90, 200, 255}));
  ASSERT_TRUE(std::filesystem::exists(dataFile("sea_fish_thumb_1.png")));

  // Later openings read the thumbnail alone: a work file that no longer decodes still shows.
  ASSERT_TRUE(engine::writeFileAtomic(dataFile("sea_fish_history_1.png"), std::string_view("not a png any more")));
  ctl = openBrowser();
  ASSERT_EQ(ctl->historyItemList.size(), 1u);
  EXPECT_EQ(cellTexture("mask/history")->getPixel(10, 10), (engine::Color32{0, 90, 200, 255}));

  // The work is made readable again because the pop-up decodes the work file and not the
  // thumbnail.
  ASSERT_TRUE(engine::writeFileAtomic(dataFile("sea_fish_history_1.png"), std::string_view(flatPng({0, 90, 200, 255}, 1024, 1024))));
  ASSERT_TRUE(pressAlbumFromChooser(ctl));
  click("showMyWorkPanel");
  click(MianController::kWorkOperation, "sea_fish_1");
  auto* pop = ctl->popAnim->node()->find("HistoryPop/bg/history")->get<engine::RawImage>();
  // The full-size image may arrive some frames after the press, so the test waits for its width
  // instead of counting frames.
  ASSERT_TRUE(runUntil([&] { return pop->texture && pop->texture->width() == 1024; }));
  EXPECT_EQ(ctl->popAnim->node()->find("HistoryPop/bg/history/line")->get<engine::RawImage>()->texture->width(), 1024);

  click("HistoryPop_deleteBtn");
  EXPECT_FALSE(std::filesystem::exists(dataFile("sea_fish_thumb_1.png")));
}

TEST_F(Browser, DeletingWorksRemovesKeyFileAndCell) {
  saveWork("zwfolder", "zw01", 1, {200, 0, 0, 255});
  saveWork("zwfolder", "zw01", 2, {0, 200, 0, 255});
  config().SetHistoryIndex("zwfolder_zw01", 2);
  auto* ctl = openBrowser();
  ASSERT_TRUE(pressAlbumFromChooser(ctl));
  click("showMyWorkPanel");

  click(MianController::kWorkOperation, "zwfolder_zw01_2");
  // Key, file and cell of the newer work must go at once. The older work keeps its cell, and the
  // line image stays for it.
  click("HistoryPop_deleteBtn");
  EXPECT_EQ(config().HistoryImages(), std::vector<std::string>{"zwfolder_zw01_1"});
  EXPECT_FALSE(std::filesystem::exists(dataFile("zwfolder_zw01_history_2.png")));
  EXPECT_TRUE(std::filesystem::exists(dataFile("zwfolder_zw01_line.png"))) << "cached files stay";
  EXPECT_EQ(workCells(), std::vector<std::string>{"zwfolder_zw01_1"});
  EXPECT_FALSE(ctl->isHistoryPopShow);
  EXPECT_FALSE(shown(ctl->noWorkImage));
  // The cell's node and the closing pop-up are checked only after these frames, while the lists
  // above were right straight after the click.
  game->frame(30);
  EXPECT_EQ(ctl->historyItemParent->childCount(), 1u);
  EXPECT_FALSE(ctl->popAnim->node()->find("HistoryPop")->activeSelf());

  click(MianController::kWorkOperation, "zwfolder_zw01_1");
  click("HistoryPop_deleteBtn");
  EXPECT_TRUE(config().HistoryImages().empty());
  EXPECT_TRUE(workCells().empty());
  EXPECT_TRUE(shown(ctl->noWorkImage));
  // Because the counter stays at 2 with no works left, the next work of this picture gets number
  // 3.
  EXPECT_EQ(config().GetHistoryIndex("zwfolder_zw01"), 2) << "the counter stays";
}

// Each press undoes one layer, in this order: the pop-up, the works tab, the main panel, then the
// browser itself. The checks after each press make sure that the layer below is still there.
TEST_F(Browser, BackKeyChain) {
  saveWork("zwfolder", "zw01", 1, {200, 0, 0, 255});
  auto* ctl = openBrowser();
  ASSERT_TRUE(pressAlbumFromChooser(ctl));
  click("showMyWorkPanel");
  click(MianController::kWorkOperation, "zwfolder_zw01_1");
  ASSERT_TRUE(ctl->isHistoryPopShow);

  game->back();
  EXPECT_FALSE(ctl->isHistoryPopShow);
  EXPECT_TRUE(ctl->isMyWorkPanelShow);
  game->back();
  EXPECT_FALSE(ctl->isMyWorkPanelShow);
  EXPECT_TRUE(ctl->isShowMain);
  EXPECT_TRUE(shown(ctl->albumPanel));
  game->back();
  EXPECT_FALSE(ctl->isShowMain);
  EXPECT_TRUE(shown(ctl->selectPanel));
  game->back();
  // The change to the home screen needs frames to take effect before its name can be read.
  game->frame(2);
  EXPECT_EQ(game->engine().screenName(), "HomeScene");
}

TEST_F(Browser, BadgeShowsAfterASaveUntilTheWorksTabOpens) {
  saveWork("zwfolder", "zw01", 1, {200, 0, 0, 255});
  // Set before the browser opens, since the badge must be up as soon as the main panel appears.
  config().isSaveNewTexture = true;
  auto* ctl = openBrowser();
  ASSERT_TRUE(pressAlbumFromChooser(ctl));
  EXPECT_TRUE(shown(ctl->newImage));
  EXPECT_EQ(ctl->myWorkAnim->currentState(), "myWorkAnim");
  // Lets the badge's animation move on, so that the zero angle checked below shows a real reset
  // and not a start that never turned.
  game->frame(10);
  click("showMyWorkPanel");
  EXPECT_FALSE(ctl->newImage->activeSelf());
  EXPECT_EQ(ctl->newImage->localEulerAngles().z, 0.0f);
  EXPECT_FALSE(ctl->myWorkAnim->isPlaying());
}

// The quotient is taken as a float and compared with the double 1.6. For 1280 by 800 it is 1.6f,
// about 1.60000002, which lies above the limit, so the screen does not count as wide. 1920 by 1200
// gives the same quotient.
TEST(ScreenShape, RatioRuleInSingleThenDoublePrecision) {
  EXPECT_TRUE(MianController::isWideScreen(720, 1080));    // 1.5
  EXPECT_FALSE(MianController::isWideScreen(1080, 1920));  // 1.78
  EXPECT_FALSE(MianController::isWideScreen(800, 1280));   // 1.6f is a little above 1.6
  EXPECT_FALSE(MianController::isWideScreen(1200, 1920));
}

TEST_F(Browser, WideScreensShrinkTheAlbumButtons) {
  struct Case {
    int width, height;
    bool shrinks;
  };
  for (Case c : {Case{720, 1080, true}, Case{1080, 1920, false}, Case{800, 1280, false}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    // The window size is fixed when the game is built, so each shape needs its own game.
    makeGame("", c.width, c.height);
    auto* ctl = openBrowser();
    // With no buttons the loop below would pass without checking anything.
    ASSERT_FALSE(ctl->dict_AlbumBtn.empty());
    auto* layout = ctl->albumItemParent->get<engine::GridLayout>();
    for (auto& [key, button] : ctl->dict_AlbumBtn)
      EXPECT_EQ(button->node()->localScale().x, c.shrinks ? 0.8f : 1.0f) << key;
    // The negative vertical spacing on wide screens pulls the rows of shrunken buttons together.
    EXPECT_EQ(layout->spacing, c.shrinks ? engine::Vector2(20, -50) : engine::Vector2(60, 50));
    // The padding is 30 even in the 720 wide window, so it follows the design width of 1080 and
    // not the window's pixels.
    EXPECT_EQ(layout->padding.left, 30) << "(1080 − 1020) × 0.5";
  }
}

// Not a check: with GLIMMERBY_SHOTS set to a folder, writes screenshots of the works tab and the
// pop-up over real pictures, for a person to look at.
TEST_F(Browser, ScreenshotsOfWorks) {
  const char* folder = std::getenv("GLIMMERBY_SHOTS");
  // An empty value counts as not set, which keeps the screenshots from going to the root folder.
  if (!folder || !*folder) GTEST_SKIP() << "GLIMMERBY_SHOTS not set";
  const std::string assets = enginetest::sourceRoot() + "/assets/";
  const std::vector<std::pair<std::string, std::string>> pictures = {{"zwfolder", "zw01"}, {"zwfolder", "zw03"}, {"animals", "snail"}};
  std::vector<std::string> works;
  // Each picture's finished colour image stands in for a saved work. A missing asset makes
  // copy_file throw, which fails the test instead of giving an empty cell.
  for (size_t i = 0; i < pictures.size(); ++i) {
    const auto& [album, name] = pictures[i];
    const std::string prefix = dataFile(album + "_" + name);
    std::filesystem::copy_file(assets + album + "/" + name + "_line.png", prefix + "_line.png");
    std::filesystem::copy_file(assets + album + "/" + name + "_color.png", prefix + "_history_1.png");
    works.push_back(album + "_" + name + "_1");
  }
  config().setHistoryImages(works);
  // Makes the badge appear in the first screenshot; opening the works tab then clears it for the
  // others.
  config().isSaveNewTexture = true;
  auto* ctl = openBrowser();
  ASSERT_TRUE(pressAlbumFromChooser(ctl));
  game->frame(20);
  game->game().saveScreenshot(std::string(folder) + "/badge.png");
  click("showMyWorkPanel");
  game->frame(2);
  game->game().saveScreenshot(std::string(folder) + "/works-grid.png");
  click(MianController::kWorkOperation, "zwfolder_zw03_1");
  // Waits for the pop-up to finish opening, so that the picture does not catch it halfway.
  game->frame(30);
  game->game().saveScreenshot(std::string(folder) + "/works-pop.png");
}

}  // namespace
}  // namespace cattest
