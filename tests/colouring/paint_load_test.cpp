// Opening the colouring page: the data-folder copies and the cache list, the outline layer made
// from the colour map, the line art over it, the picture's zoom limits, and failed files.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>

#include "catalogue/catalogue_server.h"
#include "paint_page.h"
#include "platform/io/data_files.h"
#include "platform/io/image_codec.h"
#include "platform/render/image.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/renderer.h"

namespace painttest {
namespace {

namespace fs = std::filesystem;

using Load = PaintPage;

bool listed(const std::vector<std::string>& list, const std::string& key) {
  return std::find(list.begin(), list.end(), key) != list.end();
}

TEST_F(Load, FirstOpeningCopiesBothFilesAndASecondReadsTheCopies) {
  makeGame();
  config().isNewTexture = true;  // the default picture, zw01 of zwfolder, from the assets folder
  auto* pc = openPage();
  ASSERT_TRUE(pc && pc->loadHistory);
  game->frame(3);
  const std::string colourCopy = game->dataFolder() + "/zwfolder_zw01_color.png";
  const std::string svgCopy = game->dataFolder() + "/zwfolder_zw01_svg.text";
  const auto list = config().cacheToLocal();
  EXPECT_TRUE(listed(list, "zwfolder_zw01_color"));
  EXPECT_TRUE(listed(list, "zwfolder_zw01_svg"));
  ASSERT_TRUE(fs::exists(colourCopy));
  ASSERT_TRUE(fs::exists(svgCopy));
  EXPECT_FALSE(pc->paths.empty());
  EXPECT_FALSE(game->engine().find("Canvas/Loading")->activeSelf());
  // The copy of the colour map is the fetched file itself, byte for byte (nothing encoded again),
  // and so the picture pixel for pixel.
  auto bytes = engine::readFile(colourCopy);
  ASSERT_TRUE(bytes);
  const auto original = engine::readFile(game->engine().paths().assets + "/zwfolder/zw01_color.png");
  ASSERT_TRUE(original);
  EXPECT_TRUE(*bytes == *original);
  auto copy = engine::decodePng(*bytes);
  ASSERT_TRUE(copy.ok);
  const auto shown = pc->ImageTexture->pixels();
  EXPECT_TRUE(std::equal(copy.image.pixels.begin(), copy.image.pixels.end(), shown.begin(), shown.end()));

  // Second opening: the catalogue addresses lead nowhere, so a picture proves the copies were read.
  const auto colourTime = fs::last_write_time(colourCopy), svgTime = fs::last_write_time(svgCopy);
  config().ImageUrl = engine::fileUrl(game->dataFolder() + "/missing_color.png");
  config().svgUrl = engine::fileUrl(game->dataFolder() + "/missing_svg.svg");
  game->log().clear();
  pc = openPage();
  ASSERT_TRUE(pc && pc->loadHistory);
  game->frame(3);
  EXPECT_FALSE(pc->paths.empty());
  EXPECT_EQ(config().cacheToLocal(), list);
  EXPECT_EQ(fs::last_write_time(colourCopy), colourTime);
  EXPECT_EQ(fs::last_write_time(svgCopy), svgTime);
  EXPECT_TRUE(game->log().lines().empty()) << game->log().lines().front();
}

// What the page shows where only one of the two layers draws: the dark pixels of the screen.
std::vector<bool> darkPixels(enginetest::TestGame& game, const char* hide) {
  engine::Node* node = game.engine().find(hide);
  node->setActive(false);
  game.frame();
  node->setActive(true);
  const auto shot = game.game().renderer().screenshot();
  std::vector<bool> dark(shot.size());
  for (size_t i = 0; i < shot.size(); ++i) dark[i] = shot[i].r < 96 && shot[i].g < 96 && shot[i].b < 96;
  return dark;
}

// Share of a's dark pixels that have a dark pixel of b within one pixel.
double covered(const std::vector<bool>& a, const std::vector<bool>& b, int width) {
  size_t total = 0, near = 0;
  const int height = int(a.size()) / width;
  for (int y = 1; y + 1 < height; ++y)
    for (int x = 1; x + 1 < width; ++x) {
      if (!a[size_t(y * width + x)]) continue;
      ++total;
      bool hit = false;
      for (int dy = -1; dy <= 1 && !hit; ++dy)
        for (int dx = -1; dx <= 1 && !hit; ++dx) hit = b[size_t((y + dy) * width + x + dx)];
      near += hit;
    }
  return total ? double(near) / double(total) : 0;
}

TEST_F(Load, OutlineLayerAndLineArtLieOverEachOther) {
  for (auto size : {engine::Vector2{1080, 1920}, engine::Vector2{1200, 1920}}) {
    SCOPED_TRACE(size.x);
    makeGame({.width = int(size.x), .height = int(size.y)});
    config().isNewTexture = true;
    ASSERT_TRUE(openPage());
    const auto outlineOnly = darkPixels(*game, "Canvas/ImageScaler/meshFilter");
    const auto lineArtOnly = darkPixels(*game, "Canvas/ImageScaler/FillingTemplate");
    const int width = int(size.x);
    EXPECT_GT(std::count(outlineOnly.begin(), outlineOnly.end(), true), 20000);
    EXPECT_GT(covered(outlineOnly, lineArtOnly, width), 0.97);
    EXPECT_GT(covered(lineArtOnly, outlineOnly, width), 0.97);
    // For eyes: PAINT_SHOTS=dir writes the page with the outline in red under the line art.
    if (const char* dir = std::getenv("PAINT_SHOTS")) {
      auto shot = game->game().renderer().screenshot();
      for (size_t i = 0; i < shot.size(); ++i)
        if (outlineOnly[i] && !lineArtOnly[i]) shot[i] = {255, 0, 0, 255};
        else if (lineArtOnly[i] && !outlineOnly[i]) shot[i] = {0, 160, 255, 255};
      auto png = engine::encodePngRgba(shot, width, int(size.y), engine::RowOrder::TopFirst);
      engine::writeFileAtomic(std::string(dir) + "/overlay_" + std::to_string(width) + ".png", png.bytes);
    }
  }
}

TEST_F(Load, LineArtThatArrivesBeforeItsColourMapIsPlacedForTheMap) {
  makeGame();
  cattest::CatalogueServer server;
  std::vector<engine::Color32> map(64 * 48, kWhite);
  for (int x = 0; x < 64; ++x) map[size_t(x)] = map[size_t(47 * 64 + x)] = kBlack;
  const auto png = engine::encodePngRgba(map, 64, 48).bytes;
  server.put("/fx/late_color.png", std::string(png.begin(), png.end()));
  server.put("/fx/late_svg.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"48\">"
                                  "<path d=\"M0 0 L64 0 M0 48 L64 48\" stroke=\"#000\" stroke-width=\"2\"/></svg>");
  // The colour map is answered only once the page has placed the line art.
  std::atomic<bool> lineArtIn{false};
  server.holdUntil("/fx/late_color.png", [&] { return lineArtIn.load(); });
  config().albumFolder = "fx";
  config().textureName = "late";
  config().ImageUrl = server.root() + "fx/late_color.png";
  config().svgUrl = server.root() + "fx/late_svg.svg";
  config().isNewTexture = true;
  config().Width = config().Height = 100;  // the size of the picture opened before

  ASSERT_TRUE(game->open("PaintGamePage"));
  auto* pc = controller();
  for (int i = 0; i < 600 && pc->paths.empty(); ++i) game->frame();
  lineArtIn = true;
  ASSERT_FALSE(pc->paths.empty());
  EXPECT_FALSE(pc->loadHistory) << "the line art came first";
  for (int i = 0; i < 600 && !pc->loadHistory; ++i) game->frame();
  ASSERT_TRUE(pc->loadHistory);
  // The mesh's corner on the map's corner, as when the map comes first.
  EXPECT_EQ(game->engine().find("Canvas/ImageScaler/meshFilter")->localPosition().xy(), (engine::Vector2{-32, 24}));
  close();  // the game's connections go first, so the server need not wait them out
}

// A colour map of 3 × 2 made of the pixels the loader must treat apart.
TEST_F(Load, OutlineLayerTakesOnlyOpaqueBlackAfterAlphaIsRaised) {
  makeGame();
  const engine::Color32 px[6] = {{0, 0, 0, 255}, {0, 0, 0, 254}, {0, 0, 0, 99},
                                 {0, 0, 0, 100}, {10, 20, 30, 0}, {200, 100, 50, 255}};
  usePicture("alpha", 3, 2, [&](int x, int y) { return px[y * 3 + x]; });
  auto* pc = openPage();
  ASSERT_TRUE(pc && pc->loadHistory);
  const engine::Color32 black{0, 0, 0, 255}, clear{0, 0, 0, 0};
  const engine::Color32 wantColors[6] = {black, {0, 0, 0, 254}, black, {0, 0, 0, 100}, {10, 20, 30, 255},
                                         {200, 100, 50, 255}};
  const engine::Color32 wantOutline[6] = {black, clear, black, clear, clear, clear};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(pc->colors[size_t(i)], wantColors[i]);
    EXPECT_EQ(pc->FillingColors[size_t(i)], wantOutline[i]);
    EXPECT_EQ(pc->texBW->pixels()[size_t(i)], wantOutline[i]);
  }
  EXPECT_EQ(pc->ImageTexture->pixels()[2], (engine::Color32{0, 0, 0, 99}));  // the texture keeps its alpha
}

TEST_F(Load, PictureSizeGivesScaleLimitsAndPlacement) {
  struct Case {
    int screenW, screenH, picW, picH;
    float scale, meshX, meshY, scalerY;
  };
  for (Case c : {Case{1080, 1920, 1024, 1024, 0.5f, -512, 512, 28}, Case{1200, 1920, 1024, 1024, 0.45f, -512, 512, 100},
                 Case{1080, 1620, 1023, 600, 512.0f / 1023 * 0.9f, -511, 300, 100}}) {
    SCOPED_TRACE(testing::Message() << c.screenW << "x" << c.screenH << " " << c.picW);
    makeGame({.width = c.screenW, .height = c.screenH});
    usePicture("size", c.picW, c.picH, [](int x, int) { return x % 50 ? kRed : kBlack; });
    auto* pc = openPage();
    ASSERT_TRUE(pc && pc->loadHistory);
    EXPECT_FLOAT_EQ(pc->scale, c.scale);
    EXPECT_FLOAT_EQ(pc->minScale, c.scale);
    EXPECT_FLOAT_EQ(pc->maxScale, c.scale * 12);
    engine::Node* scaler = game->engine().find("Canvas/ImageScaler");
    EXPECT_EQ(scaler->localPosition().y, c.scalerY);
    EXPECT_EQ(scaler->localScale().x, c.scale);
    EXPECT_EQ(scaler->rectSize(), (engine::Vector2{float(c.picW), float(c.picW)}));  // width both ways
    const engine::Vector3 mesh = game->engine().find("Canvas/ImageScaler/meshFilter")->localPosition();
    EXPECT_EQ(mesh.x, c.meshX);
    EXPECT_EQ(mesh.y, c.meshY);
    engine::Node* holder = game->engine().find("Canvas/StickersHolder");
    EXPECT_FLOAT_EQ(holder->rectSize().x, float(c.picW) * c.scale);
    EXPECT_FLOAT_EQ(holder->rectSize().y, float(c.picH) * c.scale);
    EXPECT_EQ(holder->worldPosition(), scaler->worldPosition());  // the sticker layer lies on the picture
    EXPECT_EQ(config().Width, c.picW);
    EXPECT_EQ(config().Height, c.picH);
  }
}

TEST_F(Load, LineArtSkipsColouredAndTranslucentBlackShapes) {
  makeGame();
  const std::string svg =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\">"
      "<rect x=\"0\" y=\"0\" width=\"4\" height=\"4\" fill=\"#ff0000\"/>"
      "<rect x=\"4\" y=\"0\" width=\"4\" height=\"4\" fill=\"#000000\" fill-opacity=\"0.5\"/>"
      "<rect x=\"0\" y=\"4\" width=\"4\" height=\"4\" fill=\"#000000\"/>"
      "<path d=\"M4 6 L8 6\" fill=\"none\" stroke=\"#000000\" stroke-width=\"1\"/></svg>";
  usePicture("svg", 8, 8, [](int, int) { return kRed; }, svg);
  auto* pc = openPage();
  ASSERT_TRUE(pc);
  ASSERT_EQ(pc->paths.size(), 2u);  // the opaque black square and the stroke
  EXPECT_TRUE(pc->paths[0].fill);
  EXPECT_FALSE(pc->paths[1].fill);
  EXPECT_FALSE(game->engine().find("Canvas/Loading")->activeSelf());
}

TEST_F(Load, MissingFilesLogAndCopyNothing) {
  struct Case {
    bool colourMap, svg;
    const char* line;
  };
  for (Case c : {Case{false, true, "加载原始图片失败"}, Case{true, false, "加载SVG失败"}}) {
    SCOPED_TRACE(c.line);
    makeGame();
    usePicture("broken", 4, 4, [](int, int) { return kRed; });
    if (!c.colourMap) config().ImageUrl = engine::fileUrl(game->dataFolder() + "/none.png");
    if (!c.svg) config().svgUrl = engine::fileUrl(game->dataFolder() + "/none.svg");
    auto* pc = openPage();
    ASSERT_TRUE(pc);
    game->frame(5);
    const auto& lines = game->log().lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), c.line), lines.end());
    EXPECT_EQ(pc->loadHistory, c.colourMap);
    EXPECT_EQ(config().cacheToLocal().size(), 1u);  // only the file that arrived
    EXPECT_EQ(fs::exists(game->dataFolder() + "/fx_broken_color.png"), c.colourMap);
    EXPECT_EQ(fs::exists(game->dataFolder() + "/fx_broken_svg.text"), c.svg);
    EXPECT_EQ(game->engine().find("Canvas/Loading")->activeSelf(), !c.svg);  // the cover stays without line art
    // Without a colour map a tap fills nothing; without line art the cover takes the tap.
    tapCell(1, 1);
    EXPECT_EQ(pc->HistoryOperations.size(), 0u);
  }
}

TEST_F(Load, ACopyThatCannotBeWrittenIsNotListed) {
  makeGame();
  usePicture("blocked", 4, 4, [](int, int) { return kRed; });
  // A folder where the copies would go: neither file can be written.
  fs::create_directories(game->dataFolder() + "/fx_blocked_color.png/x");
  fs::create_directories(game->dataFolder() + "/fx_blocked_svg.text/x");
  auto* pc = openPage();
  ASSERT_TRUE(pc && pc->loadHistory);
  game->frame(3);
  EXPECT_TRUE(config().cacheToLocal().empty());  // the next opening fetches from the catalogue again
  EXPECT_FALSE(game->engine().find("Canvas/Loading")->activeSelf());  // the page itself carries on
}

// A copy damaged in the data folder would block its picture for good: it is dropped and read
// again from the catalogue, for a new colouring and for a reopened work alike.
TEST_F(Load, ADamagedCopyIsDroppedAndReadAgainFromTheCatalogue) {
  const std::string svg = emptySvg(8, 8);
  for (const bool reopenedWork : {false, true}) {
    SCOPED_TRACE(reopenedWork ? "reopened work" : "new colouring");
    makeGame();
    usePicture("damaged", 8, 8, [](int, int) { return kRed; }, svg);
    ASSERT_TRUE(openPage()->loadHistory);
    game->frame(3);
    const std::string colourCopy = game->dataFolder() + "/fx_damaged_color.png";
    const std::string svgCopy = game->dataFolder() + "/fx_damaged_svg.text";
    ASSERT_TRUE(engine::writeFileAtomic(colourCopy, std::string_view("\x89PNG\r\n\x1a\n and then nothing")));
    ASSERT_TRUE(engine::writeFileAtomic(svgCopy, std::string_view("<svg><path d=\"M 0 0 Q\"/>")));
    config().isNewTexture = !reopenedWork;
    config().historyIndex = 1;
    game->log().clear();
    auto* pc = openPage();
    ASSERT_TRUE(pc && pc->loadHistory);
    game->frame(3);
    EXPECT_TRUE(game->log().contains("the copy fx_damaged_color.png cannot be used"));
    EXPECT_TRUE(game->log().contains("the copy fx_damaged_svg.text cannot be used"));
    EXPECT_FALSE(game->log().contains("加载原始图片失败"));
    EXPECT_FALSE(game->log().contains("加载SVG失败"));
    EXPECT_FALSE(game->engine().find("Canvas/Loading")->activeSelf());
    // Both copies are whole again and listed, so the next opening reads them.
    auto bytes = engine::readFile(colourCopy);
    ASSERT_TRUE(bytes);
    EXPECT_TRUE(engine::decodePng(*bytes).ok);
    auto text = engine::readFile(svgCopy);
    ASSERT_TRUE(text);
    EXPECT_EQ(std::string(text->begin(), text->end()), svg);
    EXPECT_TRUE(listed(config().cacheToLocal(), "fx_damaged_color"));
    EXPECT_TRUE(listed(config().cacheToLocal(), "fx_damaged_svg"));
  }
}

TEST_F(Load, AColourMapFarFromAPicturesShapeIsRefused) {
  struct Case {
    int width, height;
    bool loads;
  };
  for (Case c : {Case{1, 64, false}, Case{64, 1, false}, Case{17, 4, false}, Case{16, 4, true}, Case{4, 16, true}}) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    makeGame();
    usePicture("strip", c.width, c.height, [](int, int) { return kRed; });
    auto* pc = openPage();
    ASSERT_TRUE(pc);
    EXPECT_EQ(pc->loadHistory, c.loads);
    EXPECT_EQ(game->log().contains("is not a picture (sides at most 4:1)"), !c.loads);
    EXPECT_EQ(fs::exists(game->dataFolder() + "/fx_strip_color.png"), c.loads);
  }
}

}  // namespace
}  // namespace painttest
