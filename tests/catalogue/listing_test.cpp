// The catalogue root, the album list and the picture lists against a real loopback server.
#include <algorithm>
#include <filesystem>

#include "browser_game.h"
#include "catalogue/catalogue_root.h"
#include "catalogue_server.h"
#include "platform/core/engine.h"
#include "platform/core/paths.h"
#include "platform/io/data_files.h"
#include "platform/io/image_codec.h"
#include "platform/render/raw_image.h"
#include "platform/render/text.h"
#include "platform/ui/control_lookup.h"
#include "shell/keys.h"

namespace cattest {
namespace {

namespace fs = std::filesystem;

// Numbers from 1, while colourOf() counts pictures from 0: "t4" is picture 3 of its album.
std::vector<std::string> names(const std::string& prefix, int count) {
  std::vector<std::string> out;
  for (int i = 1; i <= count; ++i) out.push_back(prefix + std::to_string(i));
  return out;
}

// The order of the two albums fixes their colours: "Ten" is album 0 and "Six" album 1 in the
// colourOf() calls below. The catalogue is served before the game is made, so the first opening
// already finds it.
struct Listing : BrowserGame {
  CatalogueServer server;
  void SetUp() override {
    serveCatalogue(server, {{"Ten", "ten", names("t", 10)}, {"Six", "six", names("s", 6)}});
    makeGame(server.root());
  }
  // Returns the cells' node addresses, which the tests compare to tell a reused cell from a new
  // one. An address kept from an earlier listing may belong to a destroyed cell, so it is compared
  // but not followed.
  std::vector<engine::Node*> cells() {
    std::vector<engine::Node*> out;
    for (auto& item : browser()->textureItemList) out.push_back(item.item());
    return out;
  }
  void backToChooser() {
    // Going back leaves the grid for the album chooser, which is what isShowMain being false
    // stands for here.
    game->back();
    ASSERT_FALSE(browser()->isShowMain);
  }
};

// root() ends in "/", so the two ways of joining the address reach the server as different paths,
// and counting each path tells the probe from the listing.
TEST_F(Listing, AlbumJsonIsAskedForTwicePerOpeningAsFormed) {
  auto* ctl = openBrowser();
  ASSERT_TRUE(ctl);
  EXPECT_EQ(server.count("/Album.json"), 1) << "the probe: root + \"Album.json\"";
  EXPECT_EQ(server.count("//Album.json"), 1) << "the listing: root + \"/Album.json\"";
  EXPECT_EQ(config().assetsPath, server.root());
  EXPECT_EQ(ctl->dict_Album.size(), 2u);
  EXPECT_EQ(ctl->dict_AlbumBtn.size(), 2u);
  EXPECT_EQ(ctl->dict_Album["Six"].folder(), "six");

  // A second opening in the same run probes again.
  openBrowser();
  // The request list was not cleared, so these counts cover both openings: one probe and one
  // listing each.
  EXPECT_EQ(server.count("/Album.json"), 2);
  EXPECT_EQ(server.count("//Album.json"), 2);
}

TEST_F(Listing, ServerDownListsTheAssetsFolder) {
  // Two ways to have no server: no address at all, and an address where no answer is expected.
  // Both must end at the installed albums.
  for (const std::string& root : {std::string(), std::string("http://127.0.0.1:9/")}) {
    makeGame(root);
    auto* ctl = openBrowser();
    ASSERT_TRUE(ctl);
    EXPECT_EQ(config().assetsPath, engine::fileUrl(game->engine().paths().assets)) << root;
    EXPECT_TRUE(ctl->dict_Album.count("zwfolder")) << root;
    // Falling back to the assets folder is a normal outcome and must not be logged as a failed
    // album list.
    EXPECT_FALSE(logged("加载Album失败")) << root;
    ASSERT_TRUE(pressAlbum("zwfolder"));
    EXPECT_FALSE(ctl->textureItemList.empty());
    EXPECT_EQ(ctl->textureItemList.front().name(), "zwfolder_zw01");
  }
}

TEST_F(Listing, CellsAreReusedInOrderAndTrimmed) {
  auto* ctl = openBrowser();
  ASSERT_TRUE(pressAlbum("Ten"));
  ASSERT_EQ(ctl->textureItemList.size(), 10u);
  const auto ten = cells();
  EXPECT_EQ(ctl->textureItemList[9].name(), "ten_t10");
  EXPECT_EQ(config().lastAlbum, "Ten");
  EXPECT_EQ(config().lastAssetsPath, server.root());

  backToChooser();
  ASSERT_TRUE(pressAlbum("Six"));
  game->frame();
  ASSERT_EQ(ctl->textureItemList.size(), 6u);
  const auto six = cells();
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(six[i], ten[i]) << "cell " << i << " is reused";
    EXPECT_EQ(ctl->textureItemList[i].name(), "six_s" + std::to_string(i + 1));
    // The colour shows that a reused cell also got its new picture and not just a new name.
    EXPECT_EQ(cellColour(i), colourOf(1, i));
  }
  EXPECT_EQ(ctl->textureItemParent->childCount(), 6u) << "the four left over are destroyed";

  backToChooser();
  ASSERT_TRUE(pressAlbum("Ten"));
  game->frame();
  ASSERT_EQ(ctl->textureItemList.size(), 10u);
  const auto again = cells();
  // Growing from six to ten keeps the six living cells and adds four. The last four addresses in
  // the first list are left out, since those cells were destroyed in between.
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(again[i], six[i]);
  EXPECT_EQ(ctl->textureItemParent->childCount(), 10u);
  EXPECT_EQ(cellColour(9), colourOf(0, 9));
}

TEST_F(Listing, AFailingLineImageMovesTheNextPictureUp) {
  server.remove("//ten/t3_line.png");
  auto* ctl = openBrowser();
  ASSERT_TRUE(pressAlbum("Ten"));
  ASSERT_EQ(ctl->textureItemList.size(), 9u);
  // Nine pictures remain and the gap is closed: index 2 now holds "ten_t4", whose colour is still
  // that of picture 3.
  EXPECT_EQ(ctl->textureItemList[2].name(), "ten_t4");
  EXPECT_EQ(cellColour(2), colourOf(0, 3));
  EXPECT_TRUE(logged("加载texture失败:" + server.root() + "/ten/t3_line.png"));
  // A failed picture must not be listed as cached, or the next opening would look for a copy that
  // was not written.
  EXPECT_FALSE(config().GetString("cacheToLocal").find("ten_t3_line") != std::string::npos);
}

// An album without button pictures of its own (one an author has just added): its card shows its
// name and, once it arrives, its first picture; without that picture the name alone stays.
TEST_F(Listing, AnAlbumWithoutButtonPicturesShowsItsFirstPictureOnItsCard) {
  // "t1" is the first picture of "Ten", the one its card would show. The card does not move on to
  // "t2"; its cover stays hidden.
  server.remove("//ten/t1_line.png");
  auto* ctl = openBrowser();
  // The covers arrive after the browser has opened, so the cards are checked only once no fetch is
  // pending.
  ASSERT_TRUE(runUntil([&] { return pendingFetches() == 0; }));
  for (const char* album : {"Six", "Ten"}) {
    SCOPED_TRACE(album);
    engine::Node* card = ctl->dict_AlbumBtn.at(album)->node();
    EXPECT_EQ(card->find("label")->get<engine::Text>()->text, album);
    engine::Node* cover = card->find("cover");
    ASSERT_TRUE(cover);
    if (std::string(album) == "Ten") {
      EXPECT_FALSE(cover->activeSelf());
      EXPECT_TRUE(logged("no picture for the button of album \"Ten\""));
      continue;
    }
    ASSERT_TRUE(cover->activeSelf());
    const auto& picture = cover->get<engine::RawImage>()->texture;
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->getPixel(picture->width() / 2, picture->height() / 2), colourOf(1, 0));
  }
}

TEST_F(Listing, LineImagesAreCachedAndThenReadFromTheDataFolder) {
  auto* ctl = openBrowser();
  // The albums have no button pictures: each button shows its first picture, fetched and kept.
  ASSERT_TRUE(runUntil([&] { return pendingFetches() == 0; }));
  auto first = config().cacheToLocal();
  // The two buttons fetch their pictures independently, so either key may be listed first.
  std::sort(first.begin(), first.end());  // in the order they arrived
  EXPECT_EQ(first, (std::vector<std::string>{"six_s1_line", "ten_t1_line"}));
  ASSERT_TRUE(pressAlbum("Six"));
  const auto cached = config().cacheToLocal();
  // Two keys came from the buttons, and opening "Six" adds five more, s2 to s6. Its s1 was already
  // listed and is not added again: 2 + 5 = 7.
  EXPECT_EQ(cached.size(), 7u);
  EXPECT_EQ(cached.back(), "six_s6_line");
  const auto copy = engine::readFile(dataFile("six_s1_line.png"));
  ASSERT_TRUE(copy);
  const auto decoded = engine::decodePng(*copy);
  ASSERT_TRUE(decoded.ok);
  EXPECT_EQ(decoded.image.pixels.front(), colourOf(1, 0));

  // The copy wins over the server while its key is listed.
  const engine::Color32 local{250, 20, 20, 255};
  const std::string png = flatPng(local);
  ASSERT_TRUE(engine::writeFileAtomic(dataFile("six_s2_line.png"), std::string_view(png)));
  // Cleared so that the counts below cover the second opening alone: no request for the copied
  // picture, but still one for the picture list.
  server.clearRequests();
  backToChooser();
  ASSERT_TRUE(pressAlbum("Six"));
  EXPECT_EQ(cellColour(1), local);
  EXPECT_EQ(server.count("//six/s2_line.png"), 0);
  EXPECT_EQ(server.count("//six/images.json"), 1);
  EXPECT_EQ(ctl->textureItemList.size(), 6u);
}

TEST_F(Listing, AListedCopyThatIsGoneIsSkippedThenFetchedAgain) {
  openBrowser();
  ASSERT_TRUE(runUntil([&] { return pendingFetches() == 0; }));  // the buttons' first pictures
  fs::remove(dataFile("six_s1_line.png"));
  // The key stays listed while its file is gone. The list is cut to this one key, so the other
  // five pictures come from the server.
  config().setCacheToLocal(std::vector<std::string>{"six_s1_line"});
  ASSERT_TRUE(pressAlbum("Six"));
  EXPECT_TRUE(logged("加载texture失败:" + game->engine().paths().dataUrl("six_s1_line.png")));
  // A listed key is read from the data folder with no second try at the server in the same
  // listing, so the first press ends with five pictures. The next press fetches the sixth again.
  EXPECT_EQ(browser()->textureItemList.size(), 5u);
  backToChooser();
  ASSERT_TRUE(pressAlbum("Six"));
  EXPECT_EQ(browser()->textureItemList.size(), 6u);
}

TEST_F(Listing, TwoAlbumPressesInARowShowOnlyTheSecond) {
  // The delay keeps the listing of "Ten" going long enough for the test to leave it part way,
  // after two or more cells.
  for (const auto& name : names("t", 10)) server.delay("//ten/" + name + "_line.png", std::chrono::milliseconds(40));
  auto* ctl = openBrowser();
  auto* control = engine::findControlByOperation(game->engine(), Pelanor::CatalogueBrowser::kAlbumOperation, "Ten");
  // Clicked directly so that the test regains control while the album is still being listed.
  ASSERT_TRUE(control && engine::clickControl(game->engine(), *control));
  ASSERT_TRUE(runUntil([&] { return ctl->textureItemList.size() >= 2; }));
  backToChooser();
  ASSERT_TRUE(pressAlbum("Six"));
  // Waits out the fetches left from "Ten" and runs a few more frames, so a late picture from it
  // would show up as a wrong name, colour or count below.
  ASSERT_TRUE(runUntil([&] { return pendingFetches() == 0; }));
  game->frame(5);
  ASSERT_EQ(ctl->textureItemList.size(), 6u);
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(ctl->textureItemList[i].name(), "six_s" + std::to_string(i + 1));
    EXPECT_EQ(cellColour(i), colourOf(1, i));
  }
  EXPECT_EQ(config().lastAlbum, "Six");
  EXPECT_FALSE(ctl->loading->activeSelf());
}

TEST_F(Listing, ReturningFromTheColouringPageReopensTheLastAlbum) {
  openBrowser();
  ASSERT_TRUE(pressAlbum("Six"));
  // With this flag set, opening the browser goes straight to the grid of the last album; no album
  // is pressed the second time.
  config().isBackFromGamePlay = true;
  auto* ctl = openBrowser();
  EXPECT_TRUE(ctl->isShowMain);
  EXPECT_EQ(ctl->textureItemList.size(), 6u);
  EXPECT_FALSE(ctl->loading->activeSelf());
}

TEST_F(Listing, BackFromTheColouringPageWithNothingToReopenLiftsTheCover) {
  config().isBackFromGamePlay = true;
  auto* ctl = openBrowser();  // no album listed yet in this run
  EXPECT_FALSE(ctl->loading->activeSelf());
  // Only the listing's path is removed. The probe's "/Album.json" still answers, so the server is
  // chosen and the failure falls on the list itself.
  server.remove("//Album.json");
  config().lastAlbum = "Six";
  config().lastAssetsPath = server.root();
  ctl = openBrowser();
  EXPECT_TRUE(logged("加载Album失败"));
  EXPECT_FALSE(ctl->loading->activeSelf());
}

// Catalogues a careless or hostile server might send: logged, skipped, nothing written outside.
TEST_F(Listing, HostileCataloguesAreLoggedAndSkipped) {
  struct Case {
    const char* what;
    std::string albums;
    std::string images;
    std::vector<std::string> shown;  // picture keys the grid ends with
  };
  const std::string longName(300, 'a');
  // The last case keeps two of nine pictures: "p1" and the whole number 12, which becomes "ok_12".
  // The fraction, the object, the bare string "p9", the names with "/" or "_" and the overlong one
  // are skipped.
  const std::vector<Case> cases = {
      {"album list not JSON", "[{\"name\":", "", {}},
      {"album list an object", "{\"name\": \"A\", \"folder\": \"ok\"}", "", {}},
      {"album entries of wrong types",
       R"([{"name": "A", "folder": 5}, {"name": {"x": 1}, "folder": "ok"}, {"folder": "ok"}, 7, {"name": "B", "folder": "ok"}])",
       R"({"TextureName": [{"name": "p1"}]})", {"ok_p1"}},
      {"unsafe folders",
       R"([{"name": "A", "folder": "../../x"}, {"name": "C", "folder": "a/b"}, {"name": "D", "folder": "a_b"}, {"name": "E", "folder": ")" +
           longName + R"("}, {"name": "B", "folder": "ok"}])",
       R"({"TextureName": [{"name": "p1"}]})", {"ok_p1"}},
      {"picture list not JSON", R"([{"name": "B", "folder": "ok"}])", "{\"TextureName\": [", {}},
      {"picture list without its key", R"([{"name": "B", "folder": "ok"}])", R"({"Textures": []})", {}},
      {"pictures of wrong types and unsafe names", R"([{"name": "B", "folder": "ok"}])",
       R"({"TextureName": [{"name": 3.5}, {"name": {"a": 1}}, {"name": "../../x"}, {"name": "a/b"}, {"name": "a_b"}, {"name": ")" +
           longName + R"("}, "p9", {"name": "p1"}, {"name": 12}]})",
       {"ok_p1", "ok_12"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    server.put("/Album.json", c.albums);
    server.put("//Album.json", c.albums);
    server.put("//ok/images.json", c.images);
    for (const char* p : {"p1", "12", "x"}) server.put(std::string("//ok/") + p + "_line.png", flatPng({1, 2, 3, 255}));
    makeGame(server.root());
    auto* ctl = openBrowser();
    ASSERT_TRUE(ctl);
    // The first two cases yield no album "B", so nothing is pressed and the grid must stay empty.
    if (ctl->dict_Album.count("B")) {
      ASSERT_TRUE(pressAlbum("B"));
      EXPECT_FALSE(ctl->loading->activeSelf());
    }
    std::vector<std::string> shown;
    for (auto& item : ctl->textureItemList) shown.push_back(item.name());
    EXPECT_EQ(shown, c.shown);
    // Looks one level above the data folder, where a name with "../" in it could have put its
    // picture.
    for (const auto& entry : fs::directory_iterator(fs::path(game->dataFolder()).parent_path()))
      EXPECT_EQ(entry.path().filename().string().find("x_line"), std::string::npos) << entry.path();
    for (const auto& entry : fs::directory_iterator(game->dataFolder())) {
      const std::string file = entry.path().filename().string();
      // Each accepted picture is stored under its album's folder name, so a PNG here without the
      // "ok_" prefix came from a refused entry.
      EXPECT_TRUE(file.starts_with("ok_") || file.find(".png") == std::string::npos) << file;
    }
    game->frame(3);
    EXPECT_EQ(game->engine().screenName(), "MainMenu");
  }
}

}  // namespace
}  // namespace cattest
