// The keep-this-drawing button: the canvas without the controls, as a PNG under a new number in the
// pictures folder, with a short confirmation; a folder that cannot be written shows the cross.
#include <gtest/gtest.h>

#include <filesystem>

#include "drawing/keep_drawing.h"
#include "drawing_game.h"
#include "platform/io/data_files.h"
#include "platform/io/image_codec.h"

namespace drawingtest {
namespace {

namespace fs = std::filesystem;

struct Keep : DrawingGame {
  Glimmerby::KeepDrawing* keeper() {
    engine::Node* n = nullptr;
    game->engine().forEachNode([&](engine::Node& node) {
      if (!n && node.get<Glimmerby::KeepDrawing>()) n = &node;
    });
    return n ? n->get<Glimmerby::KeepDrawing>() : nullptr;
  }
  std::string pictures() { return game->engine().paths().pictures; }
  engine::DecodedImage read(const std::string& path) {
    auto bytes = engine::readFile(path);
    EXPECT_TRUE(bytes) << path;
    auto png = engine::decodePng(bytes ? *bytes : std::vector<uint8_t>{});
    EXPECT_TRUE(png.ok) << png.error;
    return png.image;
  }
  // Pixels are bottom row first.
  static engine::Color32 at(const engine::DecodedImage& image, int x, int y) {
    return image.pixels[size_t(y) * size_t(image.width) + size_t(x)];
  }
};

TEST_F(Keep, TheFreeDrawingCanvasIsKeptUnderANewNumberWithoutTheControls) {
  open("FreeDraw");
  // A thick red band across the middle of the canvas.
  stroke({{-200, 100}, {-150, 100}, {-100, 100}, {-50, 100}, {0, 100}, {50, 100}, {100, 100}, {150, 100}, {200, 100}});
  Glimmerby::KeepDrawing* keep = keeper();
  ASSERT_TRUE(keep);
  click("KeepThisDrawing");
  game->frame(2);
  const std::string first = pictures() + "/drawing-001.png";
  ASSERT_TRUE(fs::exists(first));
  EXPECT_EQ(logged("Kept the drawing as " + first), 1u);
  EXPECT_TRUE(keep->kept->activeSelf());
  EXPECT_FALSE(keep->notKept->activeSelf());
  game->runFor(1.6);
  EXPECT_FALSE(keep->kept->activeSelf());

  const engine::DecodedImage image = read(first);
  // The canvas between the tool bar and the pens: 540 × 540 units at 2 pixels a unit.
  ASSERT_EQ(image.width, 1080);
  ASSERT_EQ(image.height, 1080);
  // World (0, 100) lies 10 units below the canvas's middle, which is 110 units above the screen's.
  const engine::Color32 band = at(image, 540, 540 - 20);
  EXPECT_EQ(band.a, 255);
  EXPECT_GT(band.r, 230);
  EXPECT_LT(band.g, 40);
  for (const auto& corner : {at(image, 2, 2), at(image, 1077, 1077)})
    EXPECT_EQ(corner, (engine::Color32{255, 255, 255, 255})) << "paper, not a bar";

  click("KeepThisDrawing");
  game->frame(2);
  EXPECT_TRUE(fs::exists(pictures() + "/drawing-002.png"));
  EXPECT_TRUE(fs::exists(first)) << "never replaced";
}

TEST_F(Keep, TheGlowCanvasIsKeptWholeAndAFolderThatCannotBeWrittenShowsTheCross) {
  open("GlowDraw");
  stroke({{50, 50}, {80, 80}, {110, 110}, {140, 140}, {170, 170}, {200, 200}});
  click("KeepThisDrawing");
  game->frame(2);
  const engine::DecodedImage image = read(pictures() + "/drawing-001.png");
  EXPECT_EQ(image.width, 1080);
  EXPECT_EQ(image.height, 1920);
  // The clear button's place shows the night sky: controls are not part of the drawing.
  EXPECT_LT(int(at(image, 960, 1780).r) + at(image, 960, 1780).g, 40);

  game->runFor(1.6);
  ASSERT_TRUE(engine::writeFileAtomic(pictures() + "/taken", std::string_view("a file, not a folder")));
  game->engine().paths().pictures = pictures() + "/taken";
  click("KeepThisDrawing");
  game->frame(2);
  Glimmerby::KeepDrawing* keep = keeper();
  EXPECT_TRUE(keep->notKept->activeSelf());
  EXPECT_FALSE(keep->kept->activeSelf());
  bool said = false;
  for (const auto& line : game->log().lines()) said |= line.rfind("Could not keep the drawing: ", 0) == 0;
  EXPECT_TRUE(said);
}

}  // namespace
}  // namespace drawingtest
