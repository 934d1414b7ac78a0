// RenderCache: finished items are drawn once, the growing stroke stays live, changes rebuild,
// and a cached frame shows the same pixels as an uncached one.
#include <cstdlib>

#include "platform/render/rect_mask.h"
#include "platform/render/render_cache.h"
#include "platform/render/stroke_renderer.h"
#include "render_fixture.h"

namespace engine::test {
namespace {

class CacheTest : public RenderFixture {
 protected:
  Node* canvas = nullptr;
  std::vector<StrokeRenderer*> strokes;

  void SetUp() override {
    RenderFixture::SetUp();
    canvas = engine.createRoot("canvas");
    canvas->add<RenderCache>();
    image(canvas, "paper", {0, 0, kW, kH}, {0.9f, 0.9f, 0.8f, 1});
    for (int i = 0; i < 3; ++i) {
      auto* s = canvas->createChild("stroke")->add<StrokeRenderer>();
      s->startWidth = s->endWidth = 8;
      s->startColor = s->endColor = {float(i == 0), float(i == 1), float(i == 2), 1};
      s->setSortingOrder(10 + i);
      s->addPosition({20, 20 + 30.0f * float(i)});
      s->addPosition({60, 25 + 30.0f * float(i)});
      strokes.push_back(s);
    }
  }

  // Software blending rounds each pass over a translucent cache a little at soft edges (the
  // darkening this guards against is ~35 levels).
  static bool near(const std::vector<Color32>& a, const std::vector<Color32>& b) {
    if (a.size() != b.size()) return false;
    auto off = [](uint8_t x, uint8_t y) { return std::abs(int(x) - int(y)) > 3; };
    for (size_t i = 0; i < a.size(); ++i)
      if (off(a[i].r, b[i].r) || off(a[i].g, b[i].g) || off(a[i].b, b[i].b) || off(a[i].a, b[i].a)) return false;
    return true;
  }

  // The frame drawn again without caches; `shot` keeps the cached one, so the two can be compared.
  std::vector<Color32> uncached() {
    std::vector<Color32> cached = shot;
    renderer->setCachesEnabled(false);
    draw();
    renderer->setCachesEnabled(true);
    std::swap(cached, shot);
    return cached;
  }
};

TEST_F(CacheTest, GrowingTheLastStrokeRedrawsOnlyIt) {
  draw();  // first sight: nothing has held still yet
  EXPECT_EQ(renderer->stats().drawnLive, 4);
  draw();
  EXPECT_EQ(renderer->stats().baked, 4);
  EXPECT_EQ(renderer->stats().drawnLive, 0);
  auto* growing = canvas->createChild("new stroke")->add<StrokeRenderer>();
  growing->startWidth = growing->endWidth = 6;
  growing->setSortingOrder(13);
  for (int f = 0; f < 5; ++f) {
    growing->addPosition({70.0f + 10 * float(f), 90});
    draw();
    EXPECT_EQ(renderer->stats().cacheRebuilds, 0);
    EXPECT_EQ(renderer->stats().baked, 0);
    EXPECT_EQ(renderer->stats().drawnLive, 1);
  }
  EXPECT_TRUE(near(shot, uncached()));
  draw();  // held still: joins the texture without a rebuild
  EXPECT_EQ(renderer->stats().cacheRebuilds, 0);
  EXPECT_EQ(renderer->stats().baked, 1);
  EXPECT_EQ(renderer->stats().drawnLive, 0);
  EXPECT_TRUE(near(shot, uncached()));
}

TEST_F(CacheTest, ChangesInsideTheBakedRunRebuild) {
  draw();
  draw();
  struct Case {
    const char* what;
    std::function<void()> change;
  } cases[] = {
      {"edit an early stroke", [&] { strokes[0]->startColor = strokes[0]->endColor = kBlueF; }},
      {"hide a stroke", [&] { strokes[1]->node()->setActive(false); }},
      {"move the canvas", [&] { canvas->setLocalPosition({5, 0, 0}); }},
      {"new stroke beneath", [&] {
         auto* s = canvas->createChild("under")->add<StrokeRenderer>();
         s->setSortingOrder(0);
         s->addPosition({150, 50});
         s->startWidth = s->endWidth = 20;
       }},
      {"invalidate", [&] { canvas->get<RenderCache>()->invalidate(); }},
      {"camera moves", [&] { camera->node()->setLocalPosition({90, 50, 0}); }},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.change();
    draw();
    EXPECT_EQ(renderer->stats().cacheRebuilds, 1);
    EXPECT_TRUE(near(shot, uncached()));
    draw();
    draw();
  }
}

TEST_F(CacheTest, CachedLayerSitsAtItsNodesDrawOrder) {
  canvas->setDrawOrder(5);
  image(nullptr, "above", {0, 0, 10, 10}, kRedF)->node()->setDrawOrder(6);
  image(nullptr, "below", {10, 0, 10, 10}, kBlueF)->node()->setDrawOrder(4);
  draw();
  draw();
  EXPECT_EQ(pixel(5, 5), kRed);
  EXPECT_NE(pixel(15, 5), kBlue);
}

TEST_F(CacheTest, OpaqueCacheUnderAMaskShowsOnlyInsideIt) {
  Node* frame = engine.createRoot("frame");
  frame->add<RectMask>();
  RectTransform& t = frame->rect();
  t.anchorMin = t.anchorMax = t.pivot = {0, 0};
  t.sizeDelta = {100, 50};
  canvas->setParent(frame, false);
  canvas->get<RenderCache>()->clearColor = Color::white();
  for (int i = 0; i <= RenderCache::kOpaqueSettleFrames; ++i) draw();  // shown, then held still that long
  EXPECT_EQ(renderer->stats().baked, 4);
  EXPECT_EQ(pixel(150, 80), kBlack);  // the camera's background, outside the mask
  EXPECT_TRUE(near(shot, uncached()));
}

// A transparent layer (controls over a picture): translucent items over it and over each other
// must not come out darker than drawn live, after a rebuild or after a late item joins it.
TEST_F(CacheTest, TranslucentItemsOnATransparentCacheMatchUncached) {
  Node* layer = engine.createRoot("controls");
  layer->add<RenderCache>();
  layer->setDrawOrder(100);
  image(layer, "veil", {10, 10, 80, 60}, {1, 1, 1, 0.85f});
  image(layer, "tint", {50, 30, 100, 50}, {0.2f, 0.4f, 1, 0.4f});
  auto* soft = layer->createChild("soft")->add<StrokeRenderer>();
  soft->startWidth = soft->endWidth = 12;
  soft->startColor = soft->endColor = {1, 0.3f, 0.1f, 0.5f};
  soft->addPosition({30, 80});
  soft->addPosition({170, 15});
  draw();
  draw();
  EXPECT_EQ(renderer->stats().baked, 7);
  EXPECT_TRUE(near(shot, uncached()));
  image(layer, "late", {120, 40, 60, 50}, {0, 0.8f, 0.3f, 0.6f})->node()->setDrawOrder(101);
  draw();
  draw();  // held still: baked over the layer's straight pixels
  EXPECT_EQ(renderer->stats().cacheRebuilds, 0);
  EXPECT_EQ(renderer->stats().baked, 1);
  EXPECT_TRUE(near(shot, uncached()));
  soft->startColor = soft->endColor = {0.1f, 0.3f, 1, 0.3f};
  draw();
  EXPECT_EQ(renderer->stats().cacheRebuilds, 1);
  draw();
  EXPECT_TRUE(near(shot, uncached()));
}


// Strokes growing over an opaque cache are redrawn only where they change, in a layer kept between
// frames: every frame must still be exactly the one drawn whole, through pauses, surfaces that
// grow, and a stroke taken away mid-way.
TEST_F(CacheTest, StrokesGrowingOverAnOpaqueCacheMatchEverythingRedrawn) {
  canvas->get<RenderCache>()->clearColor = {0.1f, 0.1f, 0.2f, 1};
  for (StrokeRenderer* s : strokes) s->material.kind = MaterialKind::Glow;  // additive: order and overlap show
  for (int i = 0; i < RenderCache::kOpaqueSettleFrames; ++i) draw();
  std::vector<StrokeRenderer*> growing;
  for (int k = 0; k < 3; ++k) {
    auto* g = canvas->createChild("growing")->add<StrokeRenderer>();
    g->startWidth = g->endWidth = 5;
    g->startColor = g->endColor = {0.3f, 0.6f * float(k), 0.9f, 1};
    g->material.kind = MaterialKind::Glow;
    g->setSortingOrder(20 + k);
    g->addPosition({30.0f + 50 * float(k), 10});
    growing.push_back(g);
  }
  for (int f = 0; f < 24; ++f) {
    if (f % 5 != 4)  // every fifth frame the finger pauses
      for (size_t k = 0; k < growing.size(); ++k)
        growing[k]->addPosition({30.0f + 50 * float(k) + 6 * float(f), 10 + 3.5f * float(f)});
    if (f == 12) {  // an undo mid-stroke
      growing[1]->node()->setActive(false);
      growing.erase(growing.begin() + 1);
    }
    draw();
    EXPECT_EQ(renderer->stats().cacheRebuilds, 0) << "frame " << f;
    ASSERT_EQ(shot, uncached()) << "frame " << f;
  }
}

}  // namespace
}  // namespace engine::test
