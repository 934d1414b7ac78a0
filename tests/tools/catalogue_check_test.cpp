// `glimmerby-catalogue check` on catalogues built here: one good picture drawn with a styled group
// and a <circle>, and a hostile folder with every kind of fault an author makes.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <unistd.h>

#include "catalogue_check.h"
#include "platform/io/image_codec.h"

namespace {

namespace fs = std::filesystem;
using catalogue_tool::FaultList;
using engine::Color32;

// Matches the width and height in kGoodSvg, so one map pixel covers one SVG unit.
constexpr int kSize = 256;
constexpr Color32 kWhite{255, 255, 255, 255}, kBlue{40, 90, 220, 255}, kYellow{250, 210, 40, 255};
constexpr Color32 kBlack{0, 0, 0, 255};

// Makes the parent folders itself, so tests can write files in any order. The stream is a
// temporary and closes at the end of its statement, so the bytes are on disk before a check reads
// them.
void write(const fs::path& file, const std::string& bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

// Calls `at` with pixel indices, y growing downwards as in SVG. If encoding fails, ASSERT leaves
// this function only: no file is written and the test goes on.
void writePng(const fs::path& file, int w, int h, const std::function<Color32(int, int)>& at) {
  std::vector<Color32> px(size_t(w) * size_t(h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) px[size_t(y) * size_t(w) + size_t(x)] = at(x, y);
  const auto png = engine::encodePngRgba(px, w, h, engine::RowOrder::TopFirst);
  ASSERT_TRUE(png.ok);
  write(file, std::string(png.bytes.begin(), png.bytes.end()));
}

// A square outline (4 px wide, centred on 40..216) and a ring of radius 60 round the middle, as the
// SVG below draws them: pixel centres under a line are outline.
bool onSquare(double x, double y) {
  // The line reaches 2 px to either side of 40 and 216, which gives the limits 38, 42, 214 and
  // 218. Along one row through the middle, 37.5 is outside, 38.5 is outline and 42.5 is inside.
  const bool outer = x >= 38 && x <= 218 && y >= 38 && y <= 218;
  const bool inner = x > 42 && x < 214 && y > 42 && y < 214;
  return outer && !inner;
}
bool onRing(double x, double y) { return std::abs(std::hypot(x - 128, y - 128) - 60) <= 2; }

// The stroke is set on the group alone, so the rect and the circle get their line only if the
// reader passes the group's style down to them.
const char* kGoodSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256">)"
    R"(<g style="stroke:#000000;stroke-width:4;fill:none"><rect x="40" y="40" width="176" height="176"/>)"
    R"(<circle cx="128" cy="128" r="60"/></g></svg>)";

// Paints by the pixel's centre, and the outline test must come first: the ring's line covers
// distances 58 to 62, so the yellow test at 60 would otherwise take its inner half. Pixel (128,
// 128) is yellow, (60, 60) lies about 95 from the middle and is blue, and (0, 0) is white.
Color32 goodMap(int x, int y) {
  const double cx = x + 0.5, cy = y + 0.5;
  if (onSquare(cx, cy) || onRing(cx, cy)) return kBlack;
  if (std::hypot(cx - 128, cy - 128) < 60) return kYellow;
  return cx > 42 && cx < 214 && cy > 42 && cy < 214 ? kBlue : kWhite;
}

// The grid's thumbnail: a dark line on transparency.
void writeLine(const fs::path& file) {
  writePng(file, 128, 128, [](int x, int y) { return std::abs(y - 64) < 3 && x > 10 && x < 118 ? kBlack : Color32{0, 0, 0, 0}; });
}

// Writes the three files a listed picture needs. Tests call this first and then overwrite one
// file, so that the picture differs from a good one in that file alone.
void writeGoodPicture(const fs::path& album, const std::string& name) {
  write(album / (name + "_svg.svg"), kGoodSvg);
  writePng(album / (name + "_color.png"), kSize, kSize, goodMap);
  writeLine(album / (name + "_line.png"));
}

// Gives each test its own catalogue folder under the temporary directory. Tests fill root_ and
// then call check(), which starts with a new FaultList, so no faults carry over from an earlier
// call.
class CatalogueCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep tests that run at the same time in separate processes
    // out of each other's folders.
    root_ = fs::temp_directory_path() / ("catalogue-check-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
  }
  void TearDown() override { fs::remove_all(root_); }

  std::vector<std::string> check() {
    FaultList faults;
    catalogue_tool::checkCatalogue(root_.string(), faults);
    return faults.lines();
  }

  fs::path root_;
};

// Whether one line holds every one of the texts.
bool lineWith(const std::vector<std::string>& lines, std::initializer_list<std::string> texts) {
  // The texts must meet in a single line. A search in the joined output could find one text in one
  // picture's message and the next in another's.
  for (const std::string& line : lines) {
    bool all = true;
    for (const std::string& t : texts) all = all && line.find(t) != std::string::npos;
    if (all) return true;
  }
  return false;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\n";
  return s;
}

TEST_F(CatalogueCheck, GoodCatalogueWithStyledGroupAndCirclePasses) {
  write(root_ / "Album.json", R"([{"name": "shapes", "folder": "shapes"}])");
  write(root_ / "shapes/images.json", R"({"TextureName": [{"name": "ring"}]})");
  writeGoodPicture(root_ / "shapes", "ring");
  // Comparing the text with "" instead of testing for emptiness prints the unexpected faults when
  // this fails.
  EXPECT_EQ(joined(check()), "");

  // Runs the check directly because check() drops the summary.
  FaultList faults;
  const auto summary = catalogue_tool::checkCatalogue(root_.string(), faults);
  EXPECT_EQ(summary.pictures, 1u);
  EXPECT_EQ(summary.regions, 3u);  // outside, between the square and the ring, inside the ring
}

// Puts two faults in one catalogue and expects both, so the first one reported must not end the
// check.
TEST_F(CatalogueCheck, ServerLayoutNeedsAReadableDayAction) {
  write(root_ / "Album.json", "[]");
  write(root_ / "CheckUpdateLocalData.json", R"({"DayAction": "someday"})");
  const std::string out = joined(check());
  EXPECT_NE(out.find("CheckUpdateLocalData.json: no \"DayAction\" date"), std::string::npos) << out;
  EXPECT_NE(out.find("Album.json: no albums listed"), std::string::npos) << out;
}

TEST_F(CatalogueCheck, HostileFolderNamesEveryFault) {
  write(root_ / "Album.json", R"([{"name": "pics", "folder": "pics"}, {"name": "evil", "folder": "../x"},
      {"name": "gone", "folder": "gone"}, {"name": "broken", "folder": "broken"},
      {"name": "/etc", "folder": "odd"}, {"name": "again", "folder": "pics"}])");
  // Cut off after a comma, so the file exists but does not parse; "gone" covers the album whose
  // list is not there at all.
  write(root_ / "broken/images.json", R"({"TextureName": [{"name": "a"},)");
  write(root_ / "odd/images.json", R"({"TextureName": []})");
  const fs::path pics = root_ / "pics";
  // Three names are refused as names, "good" comes twice, and "nofiles" gets no files on purpose.
  // The other four each have a fault inside their files.
  write(pics / "images.json", R"({"TextureName": [{"name": "good"}, {"name": "../x"}, {"name": "/abs"},
      {"name": "sp ace"}, {"name": "nofiles"}, {"name": "speck"}, {"name": "open"}, {"name": "sized"},
      {"name": "drift"}, {"name": "good"}]})");
  writeGoodPicture(pics, "good");

  // One pixel of its own colour inside the blue: a region no finger can hit.
  writeGoodPicture(pics, "speck");
  writePng(pics / "speck_color.png", kSize, kSize,
           [](int x, int y) { return x == 60 && y == 60 ? Color32{200, 30, 30, 255} : goodMap(x, y); });

  // The square's left side is missing, in the SVG and the colour map alike: blue meets white.
  write(pics / "open_svg.svg",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256"><polyline points="40,40 216,40 216,216 40,216")"
        R"( fill="none" stroke="#000" stroke-width="4"/></svg>)");
  // The polyline ends at x = 40 without a left side, so outline and blue both start at 40 here,
  // not at 38 and 42. In a middle row pixel 39 is white and pixel 40 is blue, with no black
  // between them.
  writePng(pics / "open_color.png", kSize, kSize, [](int x, int y) {
    const double cx = x + 0.5, cy = y + 0.5;
    if (onSquare(cx, cy) && cx >= 40 && !(cx <= 42 && cy > 42 && cy < 214)) return kBlack;
    return cx >= 40 && cx < 214 && cy > 42 && cy < 214 ? kBlue : kWhite;
  });
  writeLine(pics / "open_line.png");

  // A colour map of another size than its SVG.
  writeGoodPicture(pics, "sized");
  // Crops the good map to its top left 200 px and does not scale it; the SVG stays at 256.
  writePng(pics / "sized_color.png", 200, 200, [](int x, int y) { return goodMap(x, y); });

  // The colour map's ring lies 12 px to the right of the SVG's.
  writeGoodPicture(pics, "drift");
  // Shifts the ring's centre from 128 to 140, for the black line and the yellow disc alike, while
  // the square stays put. The map is thus sound in itself and disagrees only with the SVG.
  writePng(pics / "drift_color.png", kSize, kSize, [](int x, int y) {
    const double cx = x + 0.5, cy = y + 0.5;
    if (onSquare(cx, cy) || onRing(cx - 12, cy)) return kBlack;
    if (std::hypot(cx - 140, cy - 128) < 60) return kYellow;
    return cx > 42 && cx < 214 && cy > 42 && cy < 214 ? kBlue : kWhite;
  });

  const std::vector<std::string> lines = check();
  const std::string out = joined(lines);
  const std::string r = root_.string() + "/";
  // Each entry is a fragment searched for in the whole output, so neither the order of the faults
  // nor the rest of a message matters. The drift entry only asks for some line about that file;
  // its wording is checked below.
  const std::vector<std::string> expected = {
      r + "Album.json: skipped album \"evil\" in folder \"../x\"",
      r + "Album.json: the album name \"/etc\" may not hold",
      r + "Album.json: the folder \"pics\" is listed for two albums",
      r + "gone/images.json: missing",
      r + "broken/images.json: not JSON",
      r + "odd/images.json: an album without pictures",
      r + "pics/images.json: skipped picture \"../x\"",
      r + "pics/images.json: skipped picture \"/abs\"",
      r + "pics/images.json: skipped picture \"sp ace\"",
      r + "pics/images.json: the picture \"good\" is listed twice",
      r + "pics/nofiles_line.png: missing",
      r + "pics/nofiles_svg.svg: missing",
      r + "pics/nofiles_color.png: missing",
      r + "pics/speck_color.png: the region of colour #c81e1e at (60, 60) is too small to tap: 1 px",
      r + "pics/open_color.png: an outline is open at",
      r + "pics/sized_color.png: 200×200, but " + r + "pics/sized_svg.svg is 256×256",
      r + "pics/drift_color.png: ",
  };
  for (const std::string& want : expected) EXPECT_NE(out.find(want), std::string::npos) << want << "\nin\n" << out;
  EXPECT_TRUE(lineWith(lines, {"drift_color.png: ", "where the SVG draws no line"})) << out;
  EXPECT_TRUE(lineWith(lines, {"drift_color.png: ", "the colour map's regions do not follow the SVG"})) << out;
  // The limit a finger needs is in the message, scaled to the picture's width.
  EXPECT_TRUE(lineWith(lines, {"speck_color.png: ", "a child's finger needs a spot at least 4 px across"})) << out;
  // These are kBlue and kWhite in hex: 40, 90, 220 is 28, 5a, dc.
  EXPECT_TRUE(lineWith(lines, {"open_color.png: ", "#285adc and #ffffff touch"})) << out;
  // The underscore matters: "good" does appear, as listed twice, but no message may name one of
  // its three files.
  EXPECT_EQ(out.find("good_"), std::string::npos) << out;
  // rfind with position 0 can match at the start only, so this asks that the line begin with the
  // catalogue's path.
  for (const std::string& line : lines) EXPECT_EQ(line.rfind(r, 0), 0u) << "names no file: " << line;
}

TEST_F(CatalogueCheck, ColourMapFaultsAnAuthorMakes) {
  write(root_ / "Album.json", R"([{"name": "a", "folder": "a"}])");
  write(root_ / "a/images.json", R"({"TextureName": [{"name": "soft"}, {"name": "clear"}, {"name": "thin"}]})");
  // Antialiased edges: a shade for every pixel of the ring's rim.
  writeGoodPicture(root_ / "a", "soft");
  writePng(root_ / "a/soft_color.png", kSize, kSize, [](int x, int y) {
    // Distance from the middle of the ring's line, which is black up to 2. The bands from 2 to 4
    // on both sides of it take their colour from x and y, which gives a great many shades.
    const double d = std::abs(std::hypot(x + 0.5 - 128, y + 0.5 - 128) - 60);
    if (d > 2 && d < 4) return Color32{uint8_t(x), uint8_t(y), 128, 255};
    return goodMap(x, y);
  });
  // Transparent where it should be white, and near-black beside the outline.
  writeGoodPicture(root_ / "a", "clear");
  writePng(root_ / "a/clear_color.png", kSize, kSize, [](int x, int y) {
    // Puts two faults in one picture. Only the outline left of x = 100 turns near-black; the rest
    // stays pure black.
    const Color32 c = goodMap(x, y);
    if (c == kWhite) return Color32{0, 0, 0, 0};
    return c == kBlack && x < 100 ? Color32{10, 10, 10, 255} : c;
  });
  // Hairlines in the SVG.
  writeGoodPicture(root_ / "a", "thin");
  // 14 is the length of "stroke-width:4". The width stands once, on the group, so this one edit
  // thins both the rect and the circle, hence the 2 lines expected below.
  write(root_ / "a/thin_svg.svg", std::string(kGoodSvg).replace(std::string(kGoodSvg).find("stroke-width:4"), 14,
                                                                 "stroke-width:1"));
  const std::vector<std::string> lines = check();
  const std::string out = joined(lines);
  EXPECT_TRUE(lineWith(lines, {"soft_color.png: ", "an antialiased export"})) << out;
  EXPECT_TRUE(lineWith(lines, {"clear_color.png: ", "pixels that are not opaque"})) << out;
  EXPECT_TRUE(lineWith(lines, {"clear_color.png: ", "near-black pixels"})) << out;
  EXPECT_TRUE(lineWith(lines, {"thin_svg.svg: 2 lines thinner than 1.8 px"})) << out;
}

}  // namespace
