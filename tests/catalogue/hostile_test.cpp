// A hostile content server on loopback: catalogues, pictures and stalls meant to crash or freeze
// the browser. Each is refused or cut short with a bounded log, and the browser carries on.
#include <chrono>
#include <cstdio>

#include "browser_game.h"
#include "catalogue/catalogue_limits.h"
#include "catalogue_server.h"
#include "platform/core/engine.h"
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

}  // namespace
}  // namespace cattest
