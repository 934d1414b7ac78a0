// A RenderCache baked in its own space: a pan or a zoom of its node pastes the bake instead of
// redrawing it, an undo near the end redraws from the nearest snapshot, and once settled every
// frame shows exactly what drawing everything shows.
#include "platform/render/render_cache.h"
#include "platform/render/stroke_renderer.h"
#include "render_fixture.h"

namespace engine::test {
namespace {

class OwnSpaceCache : public RenderFixture {
 protected:
  Node* picture = nullptr;
  std::vector<StrokeRenderer*> strokes;
  int count = 40;
  Vector3 start{30, 10, 0};

  void SetUp() override {
    RenderFixture::SetUp();
    picture = engine.createRoot("picture");
    picture->setLocalPosition(start);
    auto* cache = picture->add<RenderCache>();
    cache->clearColor = Color::white();
    cache->area = {0, 0, 140, 80};
    image(nullptr, "paper", {0, 0, kW, kH}, Color::white())->node()->setDrawOrder(-1);
    for (int i = 0; i < count; ++i) {
      auto* s = picture->createChild("stroke")->add<StrokeRenderer>();
      s->useWorldSpace = false;
      s->startWidth = s->endWidth = 3 + float(i % 4);
      s->startColor = s->endColor = {float(i % 3) / 2, float(i % 5) / 4, float(i % 7) / 6, i % 2 ? 1.0f : 0.6f};
      s->setSortingOrder(10 + i);
      for (int k = 0; k < 6; ++k) s->addPosition({8 + 2.5f * float(i % 44) + 4 * float(k), 8 + float((i * 13 + k * 7) % 60)});
      strokes.push_back(s);
    }
    draw();
    draw();  // everything held still: baked
  }

  // How many pixels differ, and where the first one is (for a readable failure).
  static std::string differences(const std::vector<Color32>& a, const std::vector<Color32>& b) {
    size_t n = 0, first = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
      if (!(a[i] == b[i]) && n++ == 0) first = i;
    if (n == 0) return "none";
    return std::to_string(n) + " pixels, the first at x " + std::to_string(first % kW) + " y " +
           std::to_string(kH - 1 - int(first / kW));
  }

  std::vector<Color32> uncached() {
    std::vector<Color32> cached = shot;
    renderer->setCachesEnabled(false);
    draw();
    renderer->setCachesEnabled(true);
    std::swap(cached, shot);
    return cached;
  }

  // Wide strokes outside the cache, under the paper, drawn every frame and weighing more than the
  // stroke surfaces' budget: without being held, the cache's own would go for them.
  void weighDown() {
    for (int i = 0; i < 80; ++i) {
      auto* s = engine.createRoot("ballast")->add<StrokeRenderer>();
      s->startWidth = s->endWidth = 120;
      s->setPositions(std::vector<Vector3>{{-10, 50, 0}, {210, 50 + 0.01f * float(i), 0}});
      s->node()->setDrawOrder(-2);
    }
  }

  // Which of strokes [from, to) the last frame rasterised again instead of pasting their surfaces.
  std::string rasterisedAgain(size_t from, size_t to) const {
    std::string out;
    for (size_t i = from; i < to; ++i)
      if (strokes[i]->lastLaidOutPoints() > 0) out += (out.empty() ? "" : " ") + std::to_string(i);
    return out.empty() ? "none" : out;
  }
};

// The same picture first baked where it falls between pixels, as a centred picture mostly does.
class OwnSpaceCacheBetweenPixels : public OwnSpaceCache {
 protected:
  OwnSpaceCacheBetweenPixels() { start = {30.4f, 10.7f, 0}; }
};

// Thirty-two strokes: the last one made the snapshot after 32.
class OwnSpaceCacheJustPastASnapshot : public OwnSpaceCache {
 protected:
  OwnSpaceCacheJustPastASnapshot() { count = 32; }
};

// A long history: far more snapshots than are kept in textures.
class OwnSpaceCacheLongHistory : public OwnSpaceCache {
 protected:
  OwnSpaceCacheLongHistory() { count = 300; }
};

TEST_F(OwnSpaceCache, PanAndZoomPasteTheBakeAndSettleOnTheExactPicture) {
  ASSERT_EQ(renderer->stats().baked, 40);
  EXPECT_EQ(differences(shot, uncached()), "none");
  struct Case {
    const char* what;
    Vector3 at, scale;
  } cases[] = {
      {"pan by whole pixels", {37, 13, 0}, {1, 1, 1}},
      {"zoom in", {-40, -30, 0}, {2.5f, 2.5f, 1}},
      {"pan while zoomed", {-55, -20, 0}, {2.5f, 2.5f, 1}},
      {"zoom out past the start", {60, 30, 0}, {0.5f, 0.5f, 1}},
      {"back home", {30, 10, 0}, {1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    picture->setLocalPosition(c.at);
    picture->setLocalScale(c.scale);
    // As the colouring page does: widths in world units follow the zoom, so the look stays.
    for (size_t i = 0; i < strokes.size(); ++i) strokes[i]->startWidth = strokes[i]->endWidth = (3 + float(i % 4)) * c.scale.x;
    draw();
    EXPECT_EQ(renderer->stats().cacheRebuilds, 0);
    EXPECT_EQ(renderer->stats().cacheRewinds, 0);
    EXPECT_EQ(renderer->stats().drawnLive, 1);  // the paper beneath, outside the cache
    for (int i = 0; i < 10; ++i) draw();  // the exact screen bake (when one is needed) catches up
    EXPECT_EQ(differences(shot, uncached()), "none");
  }
}

TEST_F(OwnSpaceCache, UndoRedrawsOnlyFromTheNearestSnapshot) {
  weighDown();
  strokes.back()->node()->setActive(false);
  draw();
  EXPECT_EQ(renderer->stats().cacheRebuilds, 0);
  EXPECT_EQ(renderer->stats().cacheRewinds, 1);
  EXPECT_EQ(renderer->stats().baked, 39 - 32);  // from the snapshot after 32 items
  EXPECT_EQ(rasterisedAgain(32, 39), "none");     // their surfaces were kept for it
  EXPECT_EQ(differences(shot, uncached()), "none");
  // Below every snapshot: drawn again from the start.
  strokes[5]->node()->setActive(false);
  draw();
  EXPECT_EQ(renderer->stats().cacheRebuilds, 1);
  EXPECT_EQ(renderer->stats().baked, 38);
  EXPECT_EQ(differences(shot, uncached()), "none");
}

TEST_F(OwnSpaceCache, ATurnedNodeAndAGrowingStrokeStayRight) {
  picture->setLocalEulerAngles({0, 0, 20});
  draw();
  draw();
  EXPECT_EQ(differences(shot, uncached()), "none");
  picture->setLocalEulerAngles({0, 0, 0});
  auto* growing = picture->createChild("growing")->add<StrokeRenderer>();
  growing->useWorldSpace = false;
  growing->startWidth = growing->endWidth = 5;
  growing->setSortingOrder(99);
  for (int k = 0; k < 4; ++k) {
    growing->addPosition({10 + 20 * float(k), 40});
    draw();
    EXPECT_EQ(renderer->stats().drawnLive, 2);  // the paper and the stroke
    EXPECT_EQ(renderer->stats().cacheRebuilds, 0);
  }
  EXPECT_EQ(differences(shot, uncached()), "none");
}

// Its pixel grid stays where the picture first fell: at rest, and after an undo, the bake is
// pasted as it is and the exact picture shows at once (no screen-sized bake to catch up).
TEST_F(OwnSpaceCacheBetweenPixels, AtRestAndAfterAnUndoTheBakeIsTheExactPicture) {
  draw();
  EXPECT_EQ(renderer->stats().baked, 0) << "nothing to catch up at rest";
  EXPECT_EQ(differences(shot, uncached()), "none");
  weighDown();
  strokes.back()->node()->setActive(false);
  draw();
  EXPECT_EQ(renderer->stats().cacheRewinds, 1);
  EXPECT_EQ(renderer->stats().baked, 39 - 32) << "the undo alone, no screen-sized bake started again";
  EXPECT_EQ(rasterisedAgain(32, 39), "none");
  EXPECT_EQ(differences(shot, uncached()), "none");
  // A pan by whole pixels keeps it on the grid; by a fraction it settles on the exact picture.
  for (Vector3 at : {Vector3{33.4f, 8.7f, 0}, Vector3{31.1f, 9.2f, 0}}) {
    picture->setLocalPosition(at);
    for (int i = 0; i < 10; ++i) draw();
    EXPECT_EQ(differences(shot, uncached()), "none") << at.x;
  }
}

// An undo just past a snapshot goes back to the one before: the strokes between them were kept.
TEST_F(OwnSpaceCacheJustPastASnapshot, AnUndoJustPastASnapshotPastesTheStrokesBelowIt) {
  weighDown();
  strokes.back()->node()->setActive(false);
  draw();
  EXPECT_EQ(renderer->stats().cacheRewinds, 1);
  EXPECT_EQ(renderer->stats().baked, 31 - 16);
  EXPECT_EQ(rasterisedAgain(16, 31), "none");
  EXPECT_EQ(differences(shot, uncached()), "none");
}

// However deep an undo goes, it redraws at most the stretch above the nearest snapshot, and
// shows what drawing everything shows: one undo a frame (the kept snapshots follow it down), and
// many in one frame (the nearest is read back there and then).
TEST_F(OwnSpaceCacheLongHistory, ADeepUndoRedrawsOnlyAStretch) {
  struct Case {
    const char* what;
    int steps, undosAStep;
  } cases[] = {{"one undo a frame", 100, 1}, {"seventy undos at once", 2, 70}, {"clear all", 1, 300}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int step = 0; step < c.steps; ++step) {
      for (int u = 0; u < c.undosAStep && !strokes.empty(); ++u) {
        strokes.back()->node()->setActive(false);
        strokes.pop_back();
      }
      draw();
      SCOPED_TRACE("step " + std::to_string(step) + ", " + std::to_string(strokes.size()) + " strokes left");
      EXPECT_EQ(renderer->stats().cacheRebuilds, strokes.empty() ? 1 : 0);  // a blank page, for clear all
      EXPECT_LE(renderer->stats().baked, 16);
      ASSERT_EQ(differences(shot, uncached()), "none");
    }
    draw();
  }
  EXPECT_TRUE(strokes.empty());
}

}  // namespace
}  // namespace engine::test
