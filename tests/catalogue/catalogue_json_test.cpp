// The catalogue's JSON readers on odd and hostile text.
#include <gtest/gtest.h>

#include "catalogue/catalogue_json.h"
#include "catalogue/picture_cache.h"
#include "platform/core/log.h"

namespace cattest {
namespace {

std::vector<std::string> albumKeys(const std::vector<Album>& albums) {
  std::vector<std::string> out;
  for (const Album& a : albums) out.push_back(a.name() + "@" + a.folder());
  return out;
}

TEST(CatalogueJson, AlbumList) {
  struct Case {
    std::string text;
    std::optional<std::vector<std::string>> albums;
  };
  const std::vector<Case> cases = {
      {R"([{"name": "Zoo", "folder": "zoo", "extra": 1}, {"name": "Sea", "folder": "sea"}])",
       std::vector<std::string>{"Zoo@zoo", "Sea@sea"}},
      {R"([{"name": 7, "folder": "seven"}])", std::vector<std::string>{"7@seven"}},  // a number is its decimal text
      {R"([{"name": "A", "folder": "a"}, {"name": "A", "folder": "b"}])", std::vector<std::string>{"A@a"}},
      {R"([{"name": "", "folder": "a"}, {"name": null, "folder": "a"}, {"name": "A", "folder": ["a"]}, null, "A"])",
       std::vector<std::string>{}},
      {R"([{"name": "A", "folder": ".hidden"}, {"name": "B", "folder": ".."}, {"name": "C", "folder": "a\\b"}])",
       std::vector<std::string>{}},
      {"", std::nullopt},
      {"{}", std::nullopt},
      {"[1, 2", std::nullopt},
      {"\"Album\"", std::nullopt},
  };
  for (const Case& c : cases) {
    engine::Log log;
    log.setEchoToStderr(false);
    const auto albums = Pelanor::parseAlbumList(c.text, log);
    ASSERT_EQ(albums.has_value(), c.albums.has_value()) << c.text;
    if (albums) EXPECT_EQ(albumKeys(*albums), *c.albums) << c.text;
  }
}

TEST(CatalogueJson, PictureList) {
  engine::Log log;
  log.setEchoToStderr(false);
  const auto names = Pelanor::parsePictureList(
      R"({"TextureName": [{"name": "cat"}, {"name": "dog.2"}, {"name": "a_b"}, {"name": true}, {"x": "y"}, [], {"name": "-1"}]})",
      log);
  ASSERT_TRUE(names);
  EXPECT_EQ(*names, (std::vector<std::string>{"cat", "dog.2", "-1"}));
  EXPECT_EQ(log.lines().size(), 4u) << "one line per skipped entry";
  for (const char* bad : {R"({"TextureName": {"name": "cat"}})", "[]", R"({"texturename": []})", "nope"})
    EXPECT_FALSE(Pelanor::parsePictureList(bad, log)) << bad;
}

}  // namespace
}  // namespace cattest
