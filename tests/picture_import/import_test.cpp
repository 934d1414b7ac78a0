/*
 * Tests the import of line art at two levels. The first tests hand SVG text to makePictureFiles
 * and inspect what it returns in memory: regions, colour map, line image, SVG copy and messages.
 * The later ones run importPicture with command-line arguments on a temporary folder and read back
 * its exit code, its output and the files it wrote. Images are decoded again before they are
 * checked, so the encoded PNG itself is under test.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "import_picture.h"
#include "picture_files.h"
#include "platform/io/data_files.h"
#include "platform/io/image_codec.h"
#include "platform/svg/svg_importer.h"

using namespace picture_import;
namespace fs = std::filesystem;

namespace {

// The size is already that of the catalogue square and there is no viewBox, so coordinates in the
// body are pixels of the colour map and the importer has no reason to rewrite the SVG.
std::string svg1024(const std::string& body) {
  return R"(<svg xmlns="http://www.w3.org/2000/svg" width="1024" height="1024">)" + body + "</svg>";
}

// A failed decode marks the test failed but still returns the image, so callers check its size
// before they index its pixels.
engine::DecodedImage decoded(const std::vector<uint8_t>& png) {
  auto d = engine::decodePng(png);
  EXPECT_TRUE(d.ok) << d.error;
  return d.image;
}

// The colour map holds outline black and exactly one colour per region, each at its region's centre.
void expectColourMapMatches(const PictureFiles& p) {
  const engine::DecodedImage image = decoded(p.colourMap);
  ASSERT_EQ(image.width, p.regions.width);
  // Colours are compared in packed form because a set needs an order, which a single integer has.
  std::set<uint32_t> seen;
  for (const auto& c : image.pixels) seen.insert(c.packed());
  std::set<uint32_t> expected{engine::Color32{0, 0, 0, 255}.packed()};
  for (const Region& r : p.regions.regions) {
    expected.insert(r.color.packed());
    // For a height of 1024, a centre at y = 0 from the top is read from decoded row 1023.
    const int row = image.height - 1 - r.centreY;  // decoded bottom row first
    EXPECT_EQ(image.pixels[size_t(row) * image.width + r.centreX], r.color);
    EXPECT_GT(int(r.color.r) + r.color.g + r.color.b, 120) << "no region is near black";
  }
  // Equality works both ways: a blended edge pixel would add a colour to the seen set, and a
  // region that was never painted would leave one out.
  EXPECT_EQ(seen, expected);
  // Equal colours collapse in a set, so three regions give four entries only if they differ from
  // each other and from the outline.
  EXPECT_EQ(expected.size(), p.regions.regions.size() + 1) << "every region its own colour";
}

TEST(PictureFiles, RegionsAreTheAreasTheLinesClose) {
  struct Row {
    const char* what;
    std::string svg;
    size_t regions;  // the background included
  };
  const std::string ring = R"(stroke="#000" stroke-width="8" fill="none")";
  // The counts follow from the geometry. Circles of radius 150 with centres 440 apart do not
  // touch: two insides and the background make 3. Circles of radius 200 with centres 200 apart
  // cross, giving two crescents, the lens between them and the background, so 4. In the frame, the
  // space around the triangle is the background, so 2.
  const Row rows[] = {
      {"two circles apart", svg1024(R"(<circle cx="300" cy="500" r="150" )" + ring + R"(/><circle cx="740" cy="500" r="150" )" + ring + "/>"), 3},
      {"two circles overlapping make a third area", svg1024(R"(<circle cx="420" cy="500" r="200" )" + ring + R"(/><circle cx="620" cy="500" r="200" )" + ring + "/>"), 4},
      {"a styled group of an ellipse and a rect, turned", svg1024(R"~(<g style="stroke:black;stroke-width:10;fill:none" transform="rotate(30 512 512)"><ellipse cx="512" cy="300" rx="300" ry="120"/><rect x="300" y="600" width="400" height="250"/></g>)~"), 3},
      {"a polygon inside a solid black frame", svg1024(R"(<path d="M0 0H1024V1024H0Z M40 40V984H984V40Z" fill="#000" fill-rule="evenodd"/><polygon points="200,800 512,200 824,800" )" + ring + "/>"), 2},
      {"an open line inside a circle splits nothing", svg1024(R"(<circle cx="512" cy="512" r="300" )" + ring + R"(/><path d="M400 600 Q512 700 624 600" )" + ring + "/>"), 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const PictureFiles p = makePictureFiles(row.svg);
    ASSERT_EQ(p.error, "");
    EXPECT_EQ(p.regions.regions.size(), row.regions);
    // Art that fits already must be kept byte for byte, which the next line checks against the
    // input.
    EXPECT_FALSE(p.svgRewritten);
    EXPECT_EQ(p.svgCopy, row.svg);
    expectColourMapMatches(p);
  }
}

TEST(PictureFiles, TheBackgroundIsWhiteAndFillsSuggestColours) {
  const std::string svg = svg1024(
      R"(<g style="stroke:#000;stroke-width:8"><circle cx="300" cy="300" r="150" style="fill:#3399ff"/>)"
      R"(<circle cx="700" cy="300" r="150" fill="#3399ff"/><circle cx="500" cy="750" r="150" fill="none"/></g>)");
  const PictureFiles p = makePictureFiles(svg);
  ASSERT_EQ(p.error, "");
  ASSERT_EQ(p.regions.regions.size(), 4u);
  std::map<int, engine::Color32> byX;
  // Regions come in no order the test relies on, so each is filed by the hundreds of its centre's
  // x: the circle around x = 300 is looked up as 3, the one around 700 as 7. The background is
  // checked and skipped, since its centre could fall on one of those numbers.
  for (const Region& r : p.regions.regions) {
    if (r.background) {
      EXPECT_EQ(r.color, (engine::Color32{255, 255, 255, 255}));
      continue;
    }
    byX[r.centreX / 100] = r.color;
  }
  EXPECT_EQ(byX[3], (engine::Color32{0x33, 0x99, 0xff, 255})) << "the art's own fill";
  EXPECT_NE(byX[7], byX[3]) << "the second fill of that colour is nudged away";
  // The three channel differences together stay under 12, so the nudged colour still looks like
  // the art's blue while its packed value is distinct.
  EXPECT_LT(std::abs(int(byX[7].r) - 0x33) + std::abs(int(byX[7].g) - 0x99) + std::abs(int(byX[7].b) - 0xff), 12);
  // Two of the three circles have a fill. The one with none gets a colour from the importer and is
  // not counted.
  EXPECT_EQ(p.suggestedColours, 2);
  expectColourMapMatches(p);
  // The thumbnail: half size, black lines on transparency with smoothed edges.
  const engine::DecodedImage line = decoded(p.lineImage);
  EXPECT_EQ(line.width, 512);
  EXPECT_EQ(line.height, 512);
  std::set<int> alphas;
  for (const auto& c : line.pixels) {
    EXPECT_EQ(c.r + c.g + c.b, 0);
    alphas.insert(c.a);
  }
  // More than three alpha values, with 0 and 255 among them, means at least two steps in between,
  // which a hard-edged image would not have.
  EXPECT_TRUE(alphas.count(0) && alphas.count(255) && alphas.size() > 3);
}

TEST(PictureFiles, ArtInItsOwnUnitsAndShapeIsFittedToTheCatalogueSquare) {
  // The viewBox starts at 10,10 and is half as wide as it is high, so this one picture tests the
  // offset, the scale and the centring together.
  const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="50mm" height="100mm" viewBox="10 10 100 200">)"
                          R"(<!-- kept --><circle cx="60" cy="110" r="40" fill="none" stroke="#000" stroke-width="2"/></svg>)";
  const PictureFiles p = makePictureFiles(svg);
  ASSERT_EQ(p.error, "");
  EXPECT_TRUE(p.svgRewritten);
  EXPECT_EQ(p.regions.width, 1024);
  EXPECT_EQ(p.regions.height, 1024);
  // The comment in the source survives, so the rewrite adjusts the document and does not build a
  // new one from the shapes alone.
  EXPECT_NE(p.svgCopy.find("<!-- kept -->"), std::string::npos);
  // The copy, as the game reads it: 1024 square, the 1 × 2 art centred in it at 5.12 pixels a unit,
  // so the circle lies in the middle.
  auto scene = engine::SvgImporter::parse(p.svgCopy);
  ASSERT_TRUE(scene.ok()) << scene.error;
  EXPECT_EQ(scene.value.width, 1024);
  EXPECT_EQ(scene.value.height, 1024);
  ASSERT_EQ(p.regions.regions.size(), 2u);
  // There are just two regions, in either order, so the inside is whichever is not the background.
  const Region& inside = p.regions.regions[1].background ? p.regions.regions[0] : p.regions.regions[1];
  // The scale is 1024 / 200 = 5.12, which makes the art 512 wide and leaves 256 on each side. The
  // centre is then (60 - 10) × 5.12 + 256 = 512 across and (110 - 10) × 5.12 = 512 down.
  EXPECT_NEAR(inside.centreX, 512, 3);
  EXPECT_NEAR(inside.centreY, 512, 3);
  // The radius is 40 × 5.12 = 204.8, and half the stroke, one unit or 5.12 pixels, lies inside it.
  // That leaves 199.68 from the centre to the line.
  EXPECT_NEAR(inside.depth, 204.8 - 5.12, 12);
}

TEST(PictureFiles, RefusesWhatCannotBecomeAPicture) {
  struct Row {
    const char* what;
    std::string svg;
    const char* says;
  };
  std::string manyElements = R"(<svg width="10" height="10">)";
  // One element more than the cap allows, even without counting the root.
  for (int i = 0; i < 1'000'001; ++i) manyElements += "<g/>";
  manyElements += "</svg>";
  // Each row is stopped for a different reason, from parsing through size to shape. The red disc
  // has no stroke and so leaves no line to follow, while the crossing lines of the last row form
  // an X that is open on all four sides.
  const Row rows[] = {
      {"not XML", "just some words", "is not an SVG picture (XML error"},
      {"XML but not SVG", "<html><body/></html>", "is not an SVG picture (the root element is not <svg>)"},
      {"over the importer's cap", manyElements, "too many elements (the game draws at most 1000000 elements)"},
      {"a stroke wider than the cap", svg1024(R"(<circle cx="5" cy="5" r="4" stroke="#000" stroke-width="1e6"/>)"), "stroke-width too large"},
      {"no size", R"(<svg><circle cx="5" cy="5" r="4" stroke="#000"/></svg>)", "has no size"},
      {"only coloured fills", svg1024(R"(<circle cx="500" cy="500" r="200" fill="red"/>)"), "draws no lines"},
      {"only open lines", svg1024(R"(<path d="M100 100 L900 900 M100 900 Q500 500 900 100" stroke="#000" stroke-width="9" fill="none"/>)"), "has no closed shapes"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const PictureFiles p = makePictureFiles(row.svg);
    EXPECT_NE(p.error.find(row.says), std::string::npos) << p.error;
    // A refusal must leave no half-made result that a caller could write out.
    EXPECT_TRUE(p.colourMap.empty());
  }
}

TEST(PictureFiles, WarnsOfRegionsTooSmallForAFinger) {
  // The stroke is centred on the rectangle's edge and takes 3 pixels from each side, so 34 × 6 =
  // 204 pixels remain inside: too few, and too narrow. The circle's inside and the background are
  // large, so one warning is expected.
  const std::string svg = svg1024(R"(<g stroke="#000" stroke-width="6" fill="none"><circle cx="500" cy="500" r="300"/>)"
                                  R"(<rect x="100" y="900" width="40" height="12"/></g>)");
  const PictureFiles p = makePictureFiles(svg);
  ASSERT_EQ(p.error, "");
  const auto warnings = smallRegionWarnings(p.regions);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("a child's finger needs at least 700 pixels and 15 px across"), std::string::npos)
      << warnings[0];
}

TEST(PictureFiles, NamesWhatTheGameDoesNotDraw) {
  // The class would turn the stroke red if styles were applied. As they are not, the attribute's
  // black holds and the art still has a line to import.
  const std::string svg = svg1024(
      R"(<style>.a{stroke:red}</style><title>t</title><sodipodi:namedview xmlns:sodipodi="x"/>)"
      R"(<defs><linearGradient id="g"/></defs><text>hi</text><text>there</text>)"
      R"(<circle class="a" cx="500" cy="500" r="300" stroke="#000" stroke-width="8" fill="none"/>)");
  const PictureFiles p = makePictureFiles(svg);
  ASSERT_EQ(p.error, "");
  // Repeats are merged with a count, and names come in the order they first appear. The title, the
  // editor's own element and the defs wrapper are not reported, though the gradient inside defs
  // is.
  EXPECT_EQ(p.undrawn, (std::vector<std::string>{"<style>", "<linearGradient>", "<text> × 2"}));
  EXPECT_TRUE(makePictureFiles(svg1024(R"(<g><circle cx="500" cy="500" r="300" stroke="#000"/></g>)")).undrawn.empty());
}

// The bundled pictures were drawn by the generator with its own colour maps: read back from their
// SVGs alone, each gives the same regions, one imported region on each of the generator's colours.
// One album of them: the others are drawn the same way, and each picture costs seconds under ASan.
TEST(PictureFiles, TheBundledLineArtGivesTheBundledRegions) {
  // Counts the files that matched, since a folder without any would let the loop pass with nothing
  // checked.
  int pictures = 0;
  for (const auto& file : fs::directory_iterator(std::string(ASSETS) + "/animals")) {
    const std::string path = file.path().string();
    if (!path.ends_with("_svg.svg")) continue;
    SCOPED_TRACE(path);
    ++pictures;
    const auto svg = engine::readFile(path);
    // The suffix _svg.svg is eight characters long, so cat_svg.svg becomes cat_color.png.
    const auto generated = engine::readFile(path.substr(0, path.size() - 8) + "_color.png");
    ASSERT_TRUE(svg && generated);
    const PictureFiles p = makePictureFiles(std::string_view(reinterpret_cast<const char*>(svg->data()), svg->size()));
    ASSERT_EQ(p.error, "");
    EXPECT_FALSE(p.svgRewritten);
    const engine::DecodedImage map = decoded(*generated);
    std::set<uint32_t> colours, hit;
    for (const auto& c : map.pixels)
      if (c != engine::Color32{0, 0, 0, 255}) colours.insert(c.packed());
    // Each imported region's centre is looked up in the generator's own map. A centre on an
    // outline would add black to the hits, and two centres in one area would leave another colour
    // out; either breaks the equality below.
    for (const Region& r : p.regions.regions)
      hit.insert(map.pixels[size_t(map.height - 1 - r.centreY) * map.width + r.centreX].packed());
    EXPECT_EQ(p.regions.regions.size(), colours.size());
    EXPECT_EQ(hit, colours);
  }
  EXPECT_GT(pictures, 0) << "no bundled picture read";
}

// --- The verb, on a catalogue folder

class ImportVerb : public ::testing::Test {
 protected:
  // The process id and the test's name keep tests that run at the same time in folders of their
  // own. The folder is cleared but not created, so a test that needs it beforehand makes it, and
  // otherwise the import has to.
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("catalogue-import-" + std::to_string(getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Both streams are emptied first, so the text checked after a run comes from that run alone.
  int run(std::vector<std::string> args) {
    out_.str("");
    err_.str("");
    return importPicture(args, out_, err_);
  }
  // A missing file makes the parser throw, which fails the test instead of comparing with an empty
  // value.
  nlohmann::json json(const std::string& file) const {
    std::ifstream f(dir_ / file);
    return nlohmann::json::parse(f);
  }
  std::string fixture() const { return std::string(FIXTURES) + "/sunflower.svg"; }

  fs::path dir_;
  std::ostringstream out_, err_;
};

TEST_F(ImportVerb, WritesThePictureAndItsEntriesAndNeverOverwrites) {
  // The folder does not exist yet, so this run also shows that the import creates it along with
  // the album.
  ASSERT_EQ(run({fixture(), "--album", "garden", "--into", dir_.string()}), 0) << err_.str();
  EXPECT_NE(out_.str().find("imported garden/sunflower: 5 regions (4 inside the lines and the background)"),
            std::string::npos)
      << out_.str();
  // Whole documents are compared, so an extra field or a second entry would fail as well.
  EXPECT_EQ(json("Album.json"), nlohmann::json::parse(R"([{"name":"garden","folder":"garden","imported":true}])"));
  EXPECT_EQ(json("garden/images.json"), nlohmann::json::parse(R"({"TextureName":[{"name":"sunflower","imported":true}]})"));
  const auto colourMap = engine::readFile((dir_ / "garden/sunflower_color.png").string());
  ASSERT_TRUE(colourMap);
  const engine::DecodedImage map = decoded(*colourMap);
  EXPECT_EQ(map.width, 1024);
  EXPECT_EQ(map.height, 1024);
  std::set<uint32_t> colours;
  for (const auto& c : map.pixels) colours.insert(c.packed());
  EXPECT_EQ(colours.size(), 6u) << "five regions and the outline";
  EXPECT_TRUE(colours.count(engine::Color32{0xff, 0xd5, 0x4f, 255}.packed())) << "the head keeps the art's yellow";
  EXPECT_TRUE(engine::isFile((dir_ / "garden/sunflower_line.png").string()));
  EXPECT_TRUE(engine::isFile((dir_ / "garden/sunflower_svg.svg").string()));

  // A second import of the name is refused and changes nothing; --force replaces, listed once.
  const auto before = fs::last_write_time(dir_ / "garden/sunflower_color.png");
  // Exit code 1 and the unchanged write time below belong together: the refusal has to come before
  // the first file is written.
  EXPECT_EQ(run({fixture(), "--album", "garden", "--into", dir_.string()}), 1);
  EXPECT_NE(err_.str().find("has a picture \"sunflower\" already; --force replaces it"), std::string::npos);
  EXPECT_EQ(fs::last_write_time(dir_ / "garden/sunflower_color.png"), before);
  ASSERT_EQ(run({fixture(), "--album", "garden", "--into", dir_.string(), "--force"}), 0) << err_.str();
  // The forced import replaces the files, but its entry must take the old one's place and not be
  // appended.
  EXPECT_EQ(json("garden/images.json")["TextureName"].size(), 1u);

  // Another name joins the same album after it; the album is not listed twice.
  ASSERT_EQ(run({fixture(), "--album", "garden", "--name", "sunflower2", "--into", dir_.string()}), 0) << err_.str();
  EXPECT_EQ(json("garden/images.json")["TextureName"][1]["name"], "sunflower2");
  EXPECT_EQ(json("Album.json").size(), 1u);
}

TEST_F(ImportVerb, AnAlbumListedAlreadyKeepsItsFolderAndEntries) {
  // The album's name and folder differ on purpose. The new picture has to land in pets, which is
  // found through the entry in Album.json, and not in a folder called animals.
  fs::create_directories(dir_ / "pets");
  std::ofstream(dir_ / "Album.json") << R"([{"name":"animals","folder":"pets","cover":"x"}])";
  std::ofstream(dir_ / "pets/images.json") << R"({"TextureName":[{"name":"cat"}]})";
  ASSERT_EQ(run({fixture(), "--album", "animals", "--into", dir_.string()}), 0) << err_.str();
  // The entry keeps its cover field and gains no imported mark, because the album was there before
  // the import.
  EXPECT_EQ(json("Album.json"), nlohmann::json::parse(R"([{"name":"animals","folder":"pets","cover":"x"}])"));
  EXPECT_EQ(json("pets/images.json"),
            nlohmann::json::parse(R"({"TextureName":[{"name":"cat"},{"name":"sunflower","imported":true}]})"));
  EXPECT_TRUE(engine::isFile((dir_ / "pets/sunflower_color.png").string()));
}

TEST_F(ImportVerb, BadInputIsRefusedWithNothingWritten) {
  // Made up front to hold the text file, so the checks at the end look for the album's files and
  // not for the folder itself.
  fs::create_directories(dir_);
  const std::string notSvg = (dir_ / "notes.svg").string();
  std::ofstream(notSvg) << "hello";
  struct Row {
    std::vector<std::string> args;
    int exit;
    const char* says;
  };
  const std::string into = dir_.string();
  // A picture that cannot be read or used gives 1, and a command line that is wrong in itself
  // gives 2, even though the picture it names is good.
  const Row rows[] = {
      {{notSvg, "--album", "garden", "--into", into}, 1, "notes.svg is not an SVG picture"},
      {{into + "/missing.svg", "--album", "garden", "--into", into}, 1, "missing.svg does not exist"},
      {{fixture(), "--album", "my_garden", "--into", into}, 2, "the album \"my_garden\" may hold only"},
      {{fixture(), "--album", "garden", "--name", "../x", "--into", into}, 2, "the picture name \"../x\""},
      {{fixture(), "--into", into}, 2, "give the SVG file and --album NAME"},
      {{fixture(), "--album", "garden", "--colour", "red", "--into", into}, 2, "unknown option --colour"},
      {{fixture(), "--album"}, 2, "--album needs a value"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.says);
    EXPECT_EQ(run(row.args), row.exit);
    EXPECT_NE(err_.str().find(row.says), std::string::npos) << err_.str();
  }
  // Checked once after all the rows, so a trace left by any of them is caught.
  EXPECT_FALSE(fs::exists(dir_ / "Album.json"));
  EXPECT_FALSE(fs::exists(dir_ / "garden"));
  // Help is no error: it exits with 0 and goes to the normal output, where the refusals above use
  // the error stream.
  EXPECT_EQ(run({"--help"}), 0);
  EXPECT_NE(out_.str().find("Usage: glimmerby-catalogue import PICTURE.svg --album NAME"), std::string::npos);
}

}  // namespace
