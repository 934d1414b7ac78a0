// Zoom and pan: the zoom buttons within their limits, the clamp that springs a pan back, stroke
// widths that follow the zoom, the pinch about the first finger, and one-finger pans in Fill only.
#include <gtest/gtest.h>

#include "paint_page.h"
#include "platform/render/renderer.h"
#include "platform/render/stroke_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/control_lookup.h"

namespace painttest {
namespace {

// A 16-pixel picture: minScale 32, so the picture is 512 units wide at the starting zoom.
engine::Color32 plain(int, int) { return kRed; }

struct ZoomPan : PaintPage {
  Pelanor::PaintController* pc = nullptr;
  engine::Node* scaler = nullptr;
  void SetUp() override {
    makeGame();
    usePicture("plain", 16, 16, plain);
    pc = openPage();
    ASSERT_TRUE(pc && pc->loadHistory);
    scaler = game->engine().find("Canvas/ImageScaler");
  }
  engine::Vector2 at() { return scaler->localPosition().xy(); }
  engine::Vector2 moved() { return at() - pc->originalPos; }  // from the picture's home
  // The picture point (in picture-area units) under a world point.
  engine::Vector2 pictureUnder(engine::Vector2 world) { return (world - at()) / pc->scale; }
};

TEST_F(ZoomPan, TheButtonsZoomWithinTheirLimits) {
  EXPECT_FLOAT_EQ(pc->minScale, 32);
  EXPECT_FLOAT_EQ(pc->maxScale, 12 * 32);
  pc->Zoom(false);
  EXPECT_FLOAT_EQ(pc->scale, pc->minScale);
  EXPECT_EQ(at(), pc->originalPos);
  for (int i = 0; i < 4; ++i) pc->Zoom(true);
  EXPECT_FLOAT_EQ(pc->scale, 12 * pc->minScale);
  EXPECT_FLOAT_EQ(pc->originalScale, 8 * pc->minScale);  // the last step, 8 to 16, was clamped
  EXPECT_EQ(scaler->localScale(), (engine::Vector3{pc->scale, pc->scale, pc->scale}));
  pc->Zoom(false);
  EXPECT_FLOAT_EQ(pc->scale, 6 * pc->minScale);
  // The page's own buttons call the same operation.
  engine::Node* zoomIn = game->engine().find("Canvas/PictureControls/ZoomInBtn");
  ASSERT_TRUE(zoomIn);
  EXPECT_GE(zoomIn->rectSize().x, 83.0f);  // a finger's width on a phone 540 units wide
  ASSERT_TRUE(engine::clickControl(game->engine(), *zoomIn->get<engine::Button>()));
  EXPECT_FLOAT_EQ(pc->scale, 12 * pc->minScale);
}

TEST_F(ZoomPan, APanPastTheLimitSpringsBackWhenTheFingerLifts) {
  pc->Zoom(true);  // half-range 16 × 64 / 2 − 16 × 32 / 2 = 256
  // The pan counts from where the drag begins: the first move.
  pressW({0, 0});
  moveW({20, 0});
  moveW({420, 100});
  game->frame();
  EXPECT_EQ(moved(), (engine::Vector2{400, 100}));  // no clamp while dragging
  releaseW({420, 100});
  game->frame();
  EXPECT_EQ(moved(), (engine::Vector2{256, 100}));
  EXPECT_TRUE(pc->HistoryOperations.empty());  // a pan is not a tap
  // The sticker layer sits on the picture and takes its zoom.
  const engine::Vector3 holder = pc->stickersHolder->worldPosition();
  EXPECT_NEAR(holder.x, scaler->worldPosition().x, 1e-3);
  EXPECT_NEAR(holder.y, scaler->worldPosition().y, 1e-3);
  EXPECT_FLOAT_EQ(pc->stickersHolder->localScale().x, pc->scale / (512.0f / 16));
  // Back at the starting zoom the picture goes home.
  pc->Zoom(false);
  EXPECT_EQ(at(), pc->originalPos);
}

TEST_F(ZoomPan, StrokeWidthsFollowTheZoom) {
  pc->OnSelectMode("Free");
  dragThrough({{-100, 0}, {-50, 10}, {0, 20}, {50, 30}, {100, 40}});
  game->frame();
  ASSERT_EQ(pc->HistoryOperations.size(), 1u);
  auto* stroke = pc->HistoryOperations[0]->get<engine::StrokeRenderer>();
  EXPECT_FLOAT_EQ(stroke->startWidth, 15);
  pc->Zoom(true);
  EXPECT_FLOAT_EQ(stroke->startWidth, 30);
  EXPECT_FLOAT_EQ(stroke->endWidth, 30);
  pc->Zoom(false);
  EXPECT_FLOAT_EQ(stroke->startWidth, 15);
  // New strokes start from the templates' width.
  EXPECT_FLOAT_EQ(pc->FreeLineTemplate->startWidth, 15);
}

TEST_F(ZoomPan, APinchKeepsThePicturePointUnderTheFirstFinger) {
  pc->OnSelectMode("Magic");
  const engine::Vector2 a{-60, 20}, b{60, 20};
  pressW(a);
  game->frame();
  pressW(b, 1);
  game->frame();
  EXPECT_TRUE(pc->twoFingerDrag);
  const engine::Vector2 under = pictureUnder(a);
  moveW({180, 20}, 1);  // twice the distance
  game->frame(2);
  EXPECT_NEAR(pc->scale, 2 * pc->minScale, 1e-3);
  EXPECT_NEAR(pictureUnder(a).x, under.x, 1e-3);
  EXPECT_NEAR(pictureUnder(a).y, under.y, 1e-3);
  EXPECT_FALSE(pc->oneFingerDrag);
  // The picture follows the first finger.
  const engine::Vector2 a2{-20, 60};
  moveW(a2);
  moveW({220, 60}, 1);
  game->frame(2);
  EXPECT_NEAR(pictureUnder(a2).x, under.x, 1e-2);
  EXPECT_NEAR(pictureUnder(a2).y, under.y, 1e-2);
  // Lifting the second finger ends the pinch and clamps outside Fill mode.
  releaseW({220, 60}, 1);
  game->frame();
  EXPECT_FALSE(pc->twoFingerDrag);
  const float half = 16 * pc->scale * 0.5f - 16 * pc->minScale * 0.5f;
  EXPECT_LE(std::abs(at().x - pc->originalPos.x), half + 1e-3f);
  EXPECT_LE(std::abs(at().y - pc->originalPos.y), half + 1e-3f);
  releaseW(a2);
  game->frame();
  EXPECT_TRUE(pc->HistoryOperations.empty());
}

TEST_F(ZoomPan, APinchDuringAStrokeCommitsItAndTheFirstFingerDrawsNoMore) {
  pc->OnSelectMode("Free");
  pressW({-100, 0});
  moveW({-50, 10});
  moveW({0, 20});
  game->frame();
  ASSERT_TRUE(pc->currentLineRenderer);
  auto* stroke = pc->currentLineRenderer.get();
  pressW({100, 100}, 1);
  game->frame();
  EXPECT_EQ(pc->HistoryOperations.size(), 1u);
  EXPECT_FALSE(pc->currentLineRenderer);
  EXPECT_EQ(pc->currentOrder, 11);
  const size_t points = stroke->positionCount();
  moveW({50, 30});
  moveW({100, 40});
  game->frame(2);
  releaseW({100, 40});
  releaseW({100, 100}, 1);
  game->frame(2);
  EXPECT_EQ(stroke->positionCount(), points);
  EXPECT_EQ(pc->HistoryOperations.size(), 1u);
}

TEST_F(ZoomPan, OnlyFillModePansWithOneFinger) {
  for (const char* mode : {"Free", "Magic", "Assisted", "Sticker"}) {
    SCOPED_TRACE(mode);
    pc->OnSelectMode(mode);
    pc->Zoom(true);
    const engine::Vector2 before = at();
    dragThrough({{-100, -100}, {-20, -60}, {60, -20}, {140, 20}});
    game->frame();
    EXPECT_EQ(at(), before);
    pc->ClearAll();
    pc->Zoom(false);
  }
  pc->OnSelectMode("Fill");
  pc->Zoom(true);
  dragThrough({{-100, -100}, {-20, -60}, {60, -20}});
  game->frame();
  EXPECT_EQ(moved(), (engine::Vector2{80, 40}));  // from the drag's beginning, the first move
}

}  // namespace
}  // namespace painttest

namespace painttest {
namespace {

// The finished fills and strokes are baked in the picture's own pixels: a zoom or a pan pastes
// them, and once settled the page shows what drawing everything shows.
TEST_F(ZoomPan, ZoomAndPanPasteTheHistoryAndSettleOnTheSamePicture) {
  game->tapWorld(cellCentre(8, 9));
  config().Mode = Pelanor::GameMode::Free;
  for (int i = 0; i < 3; ++i) dragThrough({cellCentre(3, 4 + i), cellCentre(7, 5 + i), cellCentre(11, 4 + i)});
  config().Mode = Pelanor::GameMode::Fill;
  game->frame(2);
  engine::Renderer& renderer = game->game().renderer();
  // The picture frame on the screen (the picture's place at the starting zoom), a pixel inside;
  // the controls around it have caches of their own.
  const engine::Vector2 lo = game->toScreen(cellCentre(0, 0)), hi = game->toScreen(cellCentre(15, 15));
  const float half = (hi.x - lo.x) / 30;
  const int x0 = int(lo.x - half) + 1, x1 = int(hi.x + half) - 1, y0 = int(lo.y - half) + 1, y1 = int(hi.y + half) - 1;
  auto uncached = [&] {
    renderer.setCachesEnabled(false);
    game->frame();
    auto shot = renderer.screenshot();
    renderer.setCachesEnabled(true);
    game->frame(2);
    return shot;
  };
  struct Step {
    const char* what;
    std::function<void()> act;
  } steps[] = {
      {"zoom in", [&] { pc->Zoom(true); }},
      {"pan", [&] {
         scaler->setLocalPosition({at().x + 37, at().y - 21, 0});
         pc->onPositionUpdated();  // as a pan step does
       }},
      {"zoom out", [&] { pc->Zoom(false); }},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.act();
    game->frame();
    // The step itself pastes the bake: nothing baked is redrawn for it (a brush stroke given a
    // value it does not read once redrew the whole history here).
    EXPECT_EQ(renderer.stats().cacheRebuilds, 0);
    EXPECT_EQ(renderer.stats().baked, 0);
    game->frame(2);
    const auto cached = renderer.screenshot();
    const auto everything = uncached();
    ASSERT_EQ(cached.size(), everything.size());
    size_t off = 0;
    int worst = 0;
    const int W = renderer.width(), H = renderer.height();
    for (int y = std::max(0, y0); y < std::min(H, y1); ++y)
      for (int x = std::max(0, x0); x < std::min(W, x1); ++x) {
        const size_t i = size_t(H - 1 - y) * size_t(W) + size_t(x);
      const int d = std::max({std::abs(cached[i].r - everything[i].r), std::abs(cached[i].g - everything[i].g),
                              std::abs(cached[i].b - everything[i].b)});
      off += d > 0;
      worst = std::max(worst, d);
      }
    // The zoom and save buttons float over the picture in a translucent cache of their own, whose
    // blending rounds by a level or two; a wrong or stale bake is off by far more.
    EXPECT_LE(worst, 3) << off << " pixels differ";
  }
}

}  // namespace
}  // namespace painttest
