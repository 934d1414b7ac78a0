// The catalogue's JSON readers on odd and hostile text.
#include <gtest/gtest.h>

#include "catalogue/catalogue_json.h"
#include "catalogue/catalogue_limits.h"
#include "catalogue/picture_cache.h"
#include "platform/core/log.h"

namespace cattest {
namespace {

// Joins name and folder as "Zoo@zoo" in list order, so one vector comparison checks names,
// folders, order and dropped entries together.
std::vector<std::string> albumKeys(const std::vector<Album>& albums) {
  std::vector<std::string> out;
  for (const Album& a : albums) out.push_back(a.name() + "@" + a.folder());
  return out;
}

TEST(CatalogueJson, AlbumList) {
  struct Case {
    std::string text;
    // No value means the text is refused as a whole; an empty vector means it was a list whose
    // entries were all skipped. "{}" gives the first, a list of nothing but bad entries the
    // second, and the two must not be merged.
    std::optional<std::vector<std::string>> albums;
  };
  // The third text holds the name "A" twice: the first entry wins and the one with folder "b" is
  // dropped.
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
    // Has to be an ASSERT: if only the parser had a value, the next check would dereference an
    // empty expected list.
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
  // Three of seven entries survive. "a_b" goes because of its underscore, true because it is no
  // usable name, {"x": "y"} for lack of a name and [] for not being an object, which makes the
  // four log lines below.
  EXPECT_EQ(*names, (std::vector<std::string>{"cat", "dog.2", "-1"}));
  EXPECT_EQ(log.lines().size(), 4u) << "one line per skipped entry";
  for (const char* bad : {R"({"TextureName": {"name": "cat"}})", "[]", R"({"texturename": []})", "nope"})
    EXPECT_FALSE(Pelanor::parsePictureList(bad, log)) << bad;
}

// Hostile lists cost a bounded log and a bounded read, whatever their depth or length.
TEST(CatalogueJson, DeepAndHugeListsAreReadOnlyUpToTheLimits) {
  namespace L = Pelanor::limits;
  const std::string good = R"({"name": "Zoo", "folder": "zoo"})";
  // One good album followed by a million zeros: the album must be kept although the reader gives
  // up after 10000 entries.
  std::string many = "[" + good;
  for (int i = 0; i < 1'000'000; ++i) many += ",0";
  many += "]";
  struct Case {
    const char* what;
    std::string text;
    size_t albums;
    std::string lastLine;
  };
  // The third text never closes its inner brackets, yet the album before them is kept: reading
  // ends at the depth limit, before the broken end is reached. A shallow broken text such as "[1,
  // 2" is refused whole instead.
  const std::vector<Case> cases = {
      {"150000 deep", std::string(150'000, '[') + std::string(150'000, ']'), 0, "nested deeper than 32 levels"},
      {"a deep entry after a good one", "[" + good + "," + std::string(100'000, '[') + std::string(100'000, ']') + "]", 1,
       "nested deeper than 32 levels after 1 entries"},
      {"deep inside an object", "[" + good + R"(, {"name": "A", "folder": "a", "x": )" + std::string(50'000, '[') + "]", 1,
       "nested deeper"},
      {"a million entries", many, 1, "more than 10000 entries; the rest is ignored"},
  };
  for (const Case& c : cases) {
    engine::Log log;
    log.setEchoToStderr(false);
    const auto albums = Pelanor::parseAlbumList(c.text, log);
    ASSERT_TRUE(albums) << c.what;
    EXPECT_EQ(albums->size(), c.albums) << c.what;
    ASSERT_FALSE(log.lines().empty()) << c.what;
    EXPECT_NE(log.lines().back().find(c.lastLine), std::string::npos) << c.what << ": " << log.lines().back();
    // The allowance is the quoted skips plus three lines, enough for closing messages, while one
    // line per zero in the long list would be far over it.
    EXPECT_LE(log.written(), L::kQuotedSkips + 3) << c.what;
    for (const auto& line : log.lines()) EXPECT_LE(line.size(), 300u) << c.what;
  }
  engine::Log log;
  log.setEchoToStderr(false);
  const std::string deepPictures = R"({"TextureName": [{"name": "cat"}, )" + std::string(100'000, '[');
  const auto names = Pelanor::parsePictureList(deepPictures, log);
  ASSERT_TRUE(names);
  EXPECT_EQ(*names, std::vector<std::string>{"cat"});
}

TEST(CatalogueJson, ListsAreCutAtTheirLimitsWithOneLine) {
  namespace L = Pelanor::limits;
  std::string albums = "[", pictures = R"({"TextureName": [)";
  // Numbered names keep the albums distinct; a repeated name would be dropped as a duplicate and
  // the count would fall short of the limit.
  for (size_t i = 0; i < L::kMaxAlbums + 50; ++i)
    albums += (i ? "," : "") + std::string(R"({"name": "A)") + std::to_string(i) + R"(", "folder": "a)" + std::to_string(i) + "\"}";
  for (size_t i = 0; i < L::kMaxPicturesPerAlbum + 100; ++i)
    pictures += (i ? "," : "") + std::string(R"({"name": "p)") + std::to_string(i) + "\"}";
  albums += "]";
  pictures += "]}";
  engine::Log log;
  log.setEchoToStderr(false);
  const auto a = Pelanor::parseAlbumList(albums, log);
  ASSERT_TRUE(a);
  EXPECT_EQ(a->size(), L::kMaxAlbums);
  // Numbering starts at 0, so the 200th album is "A199". This literal and the 200 and 500 in the
  // messages below must change along with the limits.
  EXPECT_EQ(a->back().name(), "A199");
  const auto p = Pelanor::parsePictureList(pictures, log);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->size(), L::kMaxPicturesPerAlbum);
  EXPECT_EQ(log.lines(), (std::deque<std::string>{"Album.json: only the first 200 albums are listed; 50 more are ignored",
                                                  "images.json: only the first 500 pictures are listed; 100 more are ignored"}));
}

// A catalogue cannot forge log lines or flood the log with its skipped entries.
TEST(CatalogueJson, SkippedEntriesAreQuotedSafelyAndCountedOnce) {
  std::string text = R"([{"name": "a\nforged line", "folder": "../x"}, {"name": "b\u0000c", "folder": "a_b"},)"
                     R"( [")" + std::string(500, 'x') + R"("])";
  for (int i = 0; i < 1000; ++i) text += R"(, {"name": "n)" + std::to_string(i) + R"(", "folder": "/"})";
  text += "]";
  engine::Log log;
  log.setEchoToStderr(false);
  const auto albums = Pelanor::parseAlbumList(text, log);
  ASSERT_TRUE(albums);
  EXPECT_TRUE(albums->empty());
  ASSERT_EQ(log.lines().size(), Pelanor::limits::kQuotedSkips + 1);
  // Three odd entries plus 1000 with folder "/" make 1003 skips; five are quoted and the other 998
  // are counted in this last line.
  EXPECT_EQ(log.lines().back(), "Album.json: 998 more entries skipped");
  EXPECT_NE(log.lines()[0].find(R"("a\nforged line")"), std::string::npos) << log.lines()[0];
  EXPECT_NE(log.lines()[1].find(R"("b\x00c")"), std::string::npos) << log.lines()[1];
  EXPECT_NE(log.lines()[2].find("a non-object [\"xxx"), std::string::npos) << log.lines()[2];
  for (const auto& line : log.lines()) {
    EXPECT_EQ(line.find('\n'), std::string::npos);
    EXPECT_EQ(line.find('\0'), std::string::npos);
    EXPECT_LE(line.size(), 300u);
  }
}

}  // namespace
}  // namespace cattest
