// A hostile content server on loopback: catalogues, pictures and stalls meant to crash or freeze
// the browser. Each is refused or cut short with a bounded log, and the browser carries on.
#include <chrono>

#include "browser_game.h"
#include "catalogue/catalogue_limits.h"
#include "catalogue_server.h"
#include "platform/core/engine.h"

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

}  // namespace
}  // namespace cattest
