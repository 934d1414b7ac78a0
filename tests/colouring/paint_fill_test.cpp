// Region fill on a small colour map made in code: what a tap fills, which layer it goes into, and
// what the screen then shows.
#include <gtest/gtest.h>

#include "paint_page.h"
#include "platform/render/image.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"
#include "platform/render/stroke_renderer.h"

namespace painttest {
namespace {

constexpr engine::Color32 kFill{250, 200, 20, 255};
constexpr engine::Color32 kClear{0, 0, 0, 0};

// 8 × 8: red left of a black column, green right of it, a second red patch top right, one green
// pixel with alpha 200 and one transparent black pixel (which counts as outline). Taps keep off
// the picture's lower corners, where the zoom and save buttons float.
engine::Color32 regionsMap(int x, int y) {
  if (x == 5 && y == 7) return {kGreen.r, kGreen.g, kGreen.b, 200};
  if (x == 4 && y == 7) return {0, 0, 0, 50};
  if (x >= 6 && y >= 6) return kRed;
  if (x == 3) return kBlack;
  return x < 3 ? kRed : kGreen;
}

struct Fill : PaintPage {
  Pelanor::PaintController* pc = nullptr;
  void SetUp() override {
    makeGame();
    usePicture("regions", 8, 8, regionsMap);
    pc = openPage();
    ASSERT_TRUE(pc && pc->loadHistory);
    config().currentColor = kFill;
  }
  engine::Color32 layerPixel(int x, int y) { return pc->FillingColors[size_t(y) * 8 + size_t(x)]; }
};

TEST_F(Fill, TapThresholdIsFifteenUnits) {
  struct Case {
    float moved;
    bool fills;
  };
  for (Case c : {Case{14.9f, true}, Case{15.0f, false}}) {
    SCOPED_TRACE(c.moved);
    const size_t before = pc->HistoryOperations.size();
    const engine::Vector2 at = cellCentre(2, 4) - engine::Vector2{7.5f, 0};
    pressW(at);
    moveW(at + engine::Vector2{c.moved, 0});
    releaseW(at + engine::Vector2{c.moved, 0});
    EXPECT_EQ(pc->HistoryOperations.size() - before, c.fills ? 1u : 0u);
  }
}

TEST_F(Fill, FillsEveryPixelOfTheTappedColourAndNothingElse) {
  tapCell(1, 4);
  ASSERT_EQ(pc->HistoryOperations.size(), 1u);
  EXPECT_EQ(pc->currentOrder, 11);
  EXPECT_EQ(pc->nFillingColor, 1);
  EXPECT_EQ(clicks(), 1u);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      SCOPED_TRACE(testing::Message() << x << "," << y);
      const bool red = regionsMap(x, y) == kRed;
      EXPECT_EQ(layerPixel(x, y), red ? kFill : kClear);
    }
  // The separate red patch is filled by the same tap, and the screen shows exactly the colour.
  game->frame();
  EXPECT_EQ(shown(cellCentre(7, 7)), kFill);
  EXPECT_EQ(shown(cellCentre(1, 3)), kFill);
  EXPECT_EQ(shown(cellCentre(4, 4)), kWhite);
}

TEST_F(Fill, AlphaOnlyDifferenceIsAnotherRegion) {
  tapCell(4, 4);
  EXPECT_EQ(layerPixel(5, 6), kFill);
  EXPECT_EQ(layerPixel(5, 7), kClear);
  tapCell(5, 7);
  EXPECT_EQ(layerPixel(5, 7), kFill);
  EXPECT_EQ(pc->nFillingColor, 2);
}

TEST_F(Fill, BlackAndOutsideTapsMakeNothing) {
  tapCell(3, 4);  // the outline column
  tapCell(4, 7);  // transparent black counts as outline
  EXPECT_EQ(pc->HistoryOperations.size(), 0u);
  EXPECT_EQ(clicks(), 0u);
  size_t lines = 0;
  for (auto& l : game->log().lines()) lines += l == "你选中的颜色是黑色";
  EXPECT_EQ(lines, 2u);
  // Outside the picture: nothing, and no log line.
  game->log().clear();
  tapCell(-2, 3);
  tapCell(3, 8);
  EXPECT_EQ(pc->HistoryOperations.size(), 0u);
  EXPECT_TRUE(game->log().lines().empty());
  // A fraction of a pixel left of the picture truncates to column 0.
  game->tapWorld(cellCentre(0, 4) - engine::Vector2{0.8f * pc->scale, 0});
  EXPECT_EQ(pc->HistoryOperations.size(), 1u);
}

TEST_F(Fill, SixteenFillsShareALayerAndTheSeventeenthStartsOne) {
  for (int i = 0; i < 17; ++i) tapCell(i % 2 ? 1 : 5, 4);
  ASSERT_EQ(pc->HistoryOperations.size(), 2u);
  EXPECT_EQ(pc->nFillingColor, 1);
  EXPECT_EQ(pc->currentOrder, 12);
  EXPECT_EQ(pc->HistoryOperations[0]->drawOrder(), 10);
  EXPECT_EQ(pc->HistoryOperations[1]->drawOrder(), 11);
  // The new layer starts clear: only the green region of the 17th tap.
  EXPECT_EQ(layerPixel(5, 4), kFill);
  EXPECT_EQ(layerPixel(1, 4), kClear);
}

TEST_F(Fill, RefillInTheSameLayerOverwritesInPlace) {
  tapCell(1, 4);
  config().currentColor = kGreen;
  tapCell(1, 4);
  EXPECT_EQ(pc->HistoryOperations.size(), 1u);
  EXPECT_EQ(layerPixel(0, 0), kGreen);
  game->frame();
  EXPECT_EQ(shown(cellCentre(1, 5)), kGreen);
}

TEST_F(Fill, FillStrokeFillStackBySortingOrder) {
  tapCell(1, 4);
  config().Mode = Pelanor::GameMode::Free;
  dragThrough({cellCentre(1, 3), cellCentre(1, 6), cellCentre(2, 6), cellCentre(2, 3), cellCentre(1, 3)});
  config().Mode = Pelanor::GameMode::Fill;
  config().currentColor = kGreen;
  tapCell(2, 4);
  ASSERT_EQ(pc->HistoryOperations.size(), 3u);
  EXPECT_TRUE(pc->HistoryOperations[0]->get<engine::Image>());
  EXPECT_TRUE(pc->HistoryOperations[1]->get<engine::StrokeRenderer>());
  EXPECT_TRUE(pc->HistoryOperations[2]->get<engine::Image>());
  for (int i = 0; i < 3; ++i) EXPECT_EQ(pc->HistoryOperations[size_t(i)]->drawOrder(), 10 + i);
  EXPECT_EQ(pc->currentOrder, 13);
  // The later fill covers the stroke.
  game->frame();
  EXPECT_EQ(shown(cellCentre(1, 5)), kGreen);
}

TEST_F(Fill, AFillAfterTheLastLayerIsDestroyedMakesANewOne) {
  tapCell(1, 4);
  // Undo, as the undo button does it: the last node goes and its order is given back.
  pc->HistoryOperations.back()->destroy();
  pc->HistoryOperations.pop_back();
  --pc->currentOrder;
  game->frame();
  tapCell(5, 5);
  ASSERT_EQ(pc->HistoryOperations.size(), 1u);
  EXPECT_EQ(pc->nFillingColor, 1);
  EXPECT_EQ(pc->HistoryOperations[0]->drawOrder(), 10);
  EXPECT_EQ(layerPixel(1, 4), kClear);
  EXPECT_EQ(layerPixel(5, 5), kFill);
}

TEST_F(Fill, SecondFingerReleaseNeverFills) {
  const engine::Vector2 at = cellCentre(1, 4);
  pressW(at, 0);
  pressW(at, 1);
  releaseW(at, 1);
  releaseW(at, 0);
  EXPECT_EQ(pc->HistoryOperations.size(), 1u);  // only the first finger's tap
}

}  // namespace
}  // namespace painttest

namespace painttest {
namespace {

// Fill layers keep their fills and draw through a shared texture: with more layers than
// textures, an undo that redraws the history must show every layer's own colours, not another's.
TEST_F(Fill, LayersRepaintFromTheirFillsAfterUndo) {
  const engine::Color32 colours[] = {{200, 30, 30, 255}, {30, 200, 30, 255}, {30, 30, 200, 255}, {200, 200, 30, 255}};
  for (int i = 0; i < 4; ++i) {
    config().Mode = Pelanor::GameMode::Fill;
    config().currentColor = colours[i];
    tapCell(i % 2 ? 5 : 1, 5);
    config().Mode = Pelanor::GameMode::Free;
    dragThrough({cellCentre(4, 2), cellCentre(5, 2), cellCentre(6, 2), cellCentre(6, 3)});
  }
  config().Mode = Pelanor::GameMode::Fill;
  ASSERT_EQ(pc->HistoryOperations.size(), 8u);
  const auto* first = pc->HistoryOperations[0]->get<Pelanor::FillLayer>();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->fills().size(), 1u);
  game->frame(2);
  EXPECT_EQ(shown(cellCentre(1, 5)), colours[2]);
  EXPECT_EQ(shown(cellCentre(5, 5)), colours[3]);
  struct Step {
    int undos;
    engine::Color32 red, green;
  };
  for (Step s : {Step{2, colours[2], colours[1]}, Step{2, colours[0], colours[1]}, Step{2, colours[0], kWhite}}) {
    for (int u = 0; u < s.undos; ++u) pc->ClearLastOne();
    game->frame(2);
    EXPECT_EQ(shown(cellCentre(1, 5)), s.red);
    EXPECT_EQ(shown(cellCentre(5, 5)), s.green);
  }
}

// A layer's pixels live only in the renderer's copy: a new device (a resized offscreen target)
// starts that copy clear, and the layer writes its fills into it again.
TEST_F(Fill, FillsShowAgainOnANewDevice) {
  config().Mode = Pelanor::GameMode::Fill;
  tapCell(1, 5);
  game->frame(2);
  ASSERT_EQ(shown(cellCentre(1, 5)), kFill);
  ASSERT_TRUE(game->game().renderer().resize(1080, 1920));
  game->frame(2);
  EXPECT_EQ(shown(cellCentre(1, 5)), kFill);
  EXPECT_EQ(shown(cellCentre(5, 5)), kWhite);
}

}  // namespace
}  // namespace painttest
