// Stroke pixels: width, round caps and joins, incremental layout, and the colour-map materials.
#include <cmath>

#include "platform/render/region_mask.h"
#include "platform/render/stroke_renderer.h"
#include "platform/render/stroke_surface.h"
#include "render_fixture.h"

namespace engine::test {
namespace {

class StrokeTest : public RenderFixture {
 protected:
  StrokeRenderer* stroke(std::initializer_list<Vector3> points, float width, Color c) {
    auto* s = engine.createRoot("stroke")->add<StrokeRenderer>();
    s->startWidth = s->endWidth = width;
    s->startColor = s->endColor = c;
    s->setPositions(std::vector<Vector3>(points));
    return s;
  }
};

TEST_F(StrokeTest, BandHasItsWidthAndRoundCaps) {
  stroke({{50, 50}, {150, 50}}, 20, kRedF);
  draw();
  EXPECT_EQ(pixel(100, 50), kRed);
  EXPECT_EQ(pixel(100, 58), kRed);
  EXPECT_EQ(pixel(100, 41), kRed);
  EXPECT_EQ(pixel(100, 62), kBlack);
  EXPECT_EQ(pixel(100, 37), kBlack);
  EXPECT_EQ(pixel(42, 50), kRed);    // inside the cap's half disc
  EXPECT_EQ(pixel(42, 58), kBlack);  // the square corner a butt cap would fill
  EXPECT_EQ(pixel(36, 50), kBlack);
  EXPECT_EQ(pixel(158, 50), kRed);
}

TEST_F(StrokeTest, RoundJoinFillsTheOuterCorner) {
  stroke({{50, 20}, {100, 20}, {100, 80}}, 20, kRedF);
  draw();
  EXPECT_EQ(pixel(106, 14), kRed);  // outside both bands, inside the joint's disc
  EXPECT_EQ(pixel(109, 11), kBlack);
}

TEST_F(StrokeTest, WidthAndColourRunAlongTheLength) {
  auto* s = stroke({{20, 50}, {180, 50}}, 0, kRedF);
  s->startWidth = 4;
  s->endWidth = 40;
  s->endColor = kBlueF;
  draw();
  EXPECT_EQ(pixel(30, 56), kBlack);
  EXPECT_NE(pixel(170, 65), kBlack);
  EXPECT_GT(pixel(30, 50).r, 200);
  EXPECT_GT(pixel(170, 50).b, 200);
}

TEST_F(StrokeTest, AppendingLaysOutOnlyTheNewPoint) {
  auto* s = stroke({}, 10, kRedF);
  for (int i = 0; i < 100; ++i) s->addPosition({float(i), 50});
  draw();
  EXPECT_EQ(s->lastLaidOutPoints(), 100u);
  s->addPosition({100, 60});
  draw();
  EXPECT_EQ(s->lastLaidOutPoints(), 1u);
  draw();
  EXPECT_EQ(s->lastLaidOutPoints(), 0u);
  s->setPosition(98, {98, 40});
  draw();
  EXPECT_EQ(s->lastLaidOutPoints(), 101u);  // a moved point redraws the surface whole
  EXPECT_EQ(pixel(100, 60), kRed);
  EXPECT_EQ(pixel(98, 40), kRed);
}

// A striped brush image made here: the along coordinate shows in the pixels.
std::shared_ptr<Texture> stripes() {
  auto t = std::make_shared<Texture>(16, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x) t->setPixel(x, y, {255, 255, 255, uint8_t(x < 8 ? 255 : 90)});
  t->apply();
  return t;
}

TEST_F(StrokeTest, GrownPointByPointLooksAsDrawnAtOnce) {
  // A zigzag that leaves its surface's room to grow several times over, then comes back across
  // itself long after it left (over tiles that no longer keep what growing needs).
  std::vector<Vector3> points;
  for (int i = 0; i < 120; ++i) points.push_back({5.0f + 1.6f * float(i), 50 + 40 * std::sin(float(i) * 0.15f)});
  for (int i = 0; i < 90; ++i) points.push_back({195.0f - 2.0f * float(i), 50 + 30 * std::cos(float(i) * 0.2f)});
  for (MaterialKind kind : {MaterialKind::Plain, MaterialKind::Brush}) {
    SCOPED_TRACE(materialKindName(kind));
    auto make = [&] {
      auto* s = stroke({}, 12, {0.2f, 0.6f, 1, 0.8f});
      s->material = Material(kind);
      s->material.setTexture("_MainTex", stripes());
      return s;
    };
    auto* grown = make();
    for (const Vector3& p : points) {
      grown->addPosition(p);
      draw();
      EXPECT_LE(grown->lastLaidOutPoints(), 1u);
    }
    const auto byPoints = shot;
    grown->node()->destroy();
    engine.flushDestroyed();
    auto* whole = make();
    whole->setPositions(points);
    draw();
    EXPECT_EQ(whole->lastLaidOutPoints(), points.size());
    EXPECT_EQ(shot, byPoints);
    whole->node()->destroy();
    engine.flushDestroyed();
  }
}

TEST_F(StrokeTest, AStrokeOverItselfDoesNotDarken) {
  // Out and back along the same line: every pixel is covered once, however often the points pass.
  auto* once = stroke({{20, 30}, {180, 30}}, 16, {1, 0, 0, 0.5f});
  auto* twice = stroke({{20, 70}, {180, 70}, {20, 70}, {180, 70}}, 16, {1, 0, 0, 0.5f});
  draw();
  for (int x = 20; x <= 180; x += 8)
    for (int dy : {-6, 0, 6}) EXPECT_EQ(pixel(x, 70 + dy), pixel(x, 30 + dy)) << x << " " << dy;
  (void)once, (void)twice;
}

TEST_F(StrokeTest, APanMovesTheFinishedSurface) {
  auto* s = stroke({{40, 50}, {120, 60}}, 10, kRedF);
  s->useWorldSpace = false;
  draw();
  const auto before = shot;
  s->node()->setLocalPosition({13, -7, 0});
  draw();
  EXPECT_EQ(s->lastLaidOutPoints(), 0u);  // pasted where it now is, not drawn again
  for (int y = 10; y < 90; ++y)
    for (int x = 20; x < 180; ++x)
      EXPECT_EQ(pixel(x, y), before[size_t(kH - 1 - (y + 7)) * kW + size_t(x - 13)]) << x << "," << y;
}

// A stroke's pixels live on the device alone: a renderer that starts a new one (a resize) lays them again.
TEST_F(StrokeTest, AStrokeStaysWhenTheRendererStartsANewDevice) {
  stroke({{40, 50}, {120, 60}}, 10, kRedF);
  draw();
  ASSERT_EQ(pixel(80, 55), kRed);
  const auto before = shot;
  ASSERT_TRUE(renderer->resize(kW, kH));
  draw();
  EXPECT_EQ(shot, before);
}

TEST_F(StrokeTest, SinglePointIsADotAndLocalSpaceFollowsTheNode) {
  auto* s = stroke({{0, 0}}, 20, kRedF);
  s->useWorldSpace = false;
  s->node()->setLocalPosition({100, 50, 0});
  draw();
  EXPECT_EQ(pixel(100, 50), kRed);
  EXPECT_EQ(pixel(100, 58), kRed);
  EXPECT_EQ(pixel(108, 58), kBlack);
}

// A 40×10 colour map over the whole view: red, green, blue, yellow bands of 50 units. (The software
// renderer's triangle sampler maps UVs over one texel less than the width; bands keep probes clear.)
std::shared_ptr<Texture> colourMap() {
  const Color32 bands[4] = {kRed, kGreen, kBlue, {255, 255, 0, 255}};
  auto t = std::make_shared<Texture>(40, 10);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 40; ++x) t->setPixel(x, y, bands[x / 10]);
  t->apply();
  t->filterMode = FilterMode::Point;
  return t;
}

TEST_F(StrokeTest, MagicShowsTheColourMapUnderTheStroke) {
  auto* s = stroke({{0, 50}, {200, 50}}, 20, Color::white());
  s->material = Material(MaterialKind::Magic);
  s->material.setTexture("_MainTex", colourMap());
  s->material.setRect("_TexRect", {0, 0, 200, 100});
  draw();
  EXPECT_EQ(pixel(25, 50), kRed);
  EXPECT_EQ(pixel(75, 55), kGreen);
  EXPECT_EQ(pixel(125, 45), kBlue);
  EXPECT_EQ(pixel(175, 50), (Color32{255, 255, 0, 255}));
  EXPECT_EQ(pixel(100, 70), kBlack);
}

TEST_F(StrokeTest, AssistedPaintsOnlyInsideTheStartRegion) {
  for (bool explicitMask : {true, false}) {
    SCOPED_TRACE(explicitMask ? "_MaskTex" : "_MainTex + _Color");
    auto map = colourMap();
    auto* s = stroke({{0, 50}, {200, 50}}, 20, Color::white());
    s->material = Material(MaterialKind::Assisted);
    s->material.setRect("_TexRect", {0, 0, 200, 100});
    s->material.setColor("_NewColor", {1, 0, 1, 1});
    if (explicitMask) {
      s->material.setTexture("_MaskTex", regionMask(*map, kGreen));
    } else {
      s->material.setTexture("_MainTex", map);
      s->material.setColor("_Color", kGreen.toColor());
    }
    draw();
    EXPECT_EQ(pixel(75, 50), (Color32{255, 0, 255, 255}));
    EXPECT_EQ(pixel(25, 50), kBlack);
    EXPECT_EQ(pixel(125, 50), kBlack);
    s->node()->destroy();
    engine.flushDestroyed();
  }
}

TEST_F(StrokeTest, GlowAddsAndEraserReplaces) {
  image(nullptr, "blue", {0, 0, 200, 100}, kBlueF);
  auto* glow = stroke({{20, 30}, {180, 30}}, 10, kRedF);
  glow->material = Material(MaterialKind::Glow);
  auto* eraser = stroke({{20, 70}, {180, 70}}, 10, {0, 1, 0, 0.5f});
  eraser->material = Material(MaterialKind::Eraser);
  draw();
  EXPECT_EQ(pixel(100, 30), (Color32{255, 0, 255, 255}));
  EXPECT_EQ(pixel(100, 70).g, 255);
  EXPECT_EQ(pixel(100, 70).b, 0);  // replaced, not blended: no blue left under it
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

std::unique_ptr<StrokeSurface> plainSurface() {
  static const Material plain(MaterialKind::Plain);
  static const std::vector<Vector3> points{{10, 10}, {90, 10}};
  static const std::vector<float> lengths{0, 80};
  StrokeLook look{&plain, Color::white(), Color::white(), 4, 4, 80, {}};
  auto s = std::make_unique<StrokeSurface>(1, Affine2{}, look);
  s->extend(points, lengths, RectInt{0, 0, 100, 20});
  return s;
}

// A rebuild pastes many finished strokes in one frame: past the budget those go, while a stroke
// that is still growing stays whatever it weighs (it would be rasterised again from its start).
TEST(StrokeSurfacesBudget, FinishedSurfacesGoPastTheBudgetGrowingOnesStay) {
  const size_t one = plainSurface()->bytes();
  ASSERT_GT(one, 0u);
  StrokeSurfaces surfaces(3 * one);
  surfaces.replace(100, plainSurface());
  surfaces.touch(100, true);  // growing
  for (uint64_t id = 1; id <= 20; ++id) {  // a rebuild: twenty finished strokes in one frame
    surfaces.replace(id, plainSurface());
    surfaces.touch(id, false);
    EXPECT_NE(surfaces.find(id), nullptr) << "the surface being drawn stays";
  }
  EXPECT_LE(surfaces.count(), 4u);
  EXPECT_NE(surfaces.find(100), nullptr);
  surfaces.nextFrame();
  surfaces.nextFrame();
  for (uint64_t id = 21; id <= 30; ++id) {
    surfaces.replace(id, plainSurface());
    surfaces.touch(id, false);
  }
  EXPECT_EQ(surfaces.find(100), nullptr) << "two frames without growing: the oldest goes too";
}

// Sixteen copies of a stroke just lifted are drawn live every frame until a cache takes them:
// past the budget they stay (dropped, each would be rasterised whole again at its next draw,
// every frame), within an allowance; once no longer drawn they go as before.
TEST(StrokeSurfacesBudget, SurfacesDrawnEveryFrameStayWithinTheirAllowance) {
  const size_t one = plainSurface()->bytes();
  StrokeSurfaces surfaces(2 * one, 32 * one, 4 * one);
  int misses = 0;
  auto frame = [&](uint64_t from, uint64_t to, bool grew) {
    for (uint64_t id = from; id <= to; ++id) {
      if (!surfaces.find(id)) surfaces.replace(id, plainSurface()), ++misses;
      surfaces.touch(id, grew);
    }
    surfaces.nextFrame();
  };
  frame(1, 5, true);  // growing: they stay whatever they weigh
  frame(1, 5, true);
  misses = 0;
  for (int f = 0; f < 5; ++f) frame(1, 5, false);  // lifted, drawn live
  EXPECT_EQ(misses, 0) << "drawn every frame, none is rasterised again";
  frame(6, 6, false);
  frame(6, 6, false);
  EXPECT_LE(surfaces.count(), 3u) << "no longer drawn, they keep to the budget";
  frame(11, 18, true);  // eight on the screen: past the allowance the oldest go
  frame(11, 18, true);
  misses = 0;
  frame(11, 18, false);
  frame(11, 18, false);
  EXPECT_GT(misses, 0);
  EXPECT_LE(surfaces.bytes(), 7 * one);
}

// What a cache holds for an undo stays past the budget, within a budget of its own, until let go.
TEST(StrokeSurfacesBudget, HeldSurfacesStayUntilLetGoWithinTheirOwnBudget) {
  const size_t one = plainSurface()->bytes();
  StrokeSurfaces surfaces(2 * one, 4 * one);
  const int holder = 0;
  auto draw = [&](uint64_t from, uint64_t to) {
    for (uint64_t id = from; id <= to; ++id) {
      surfaces.replace(id, plainSurface());
      surfaces.touch(id, false);
    }
  };
  auto kept = [&] {
    std::string out;
    for (uint64_t id = 1; id <= 12; ++id)
      if (surfaces.find(id)) out += (out.empty() ? "" : " ") + std::to_string(id);
    return out;
  };
  surfaces.holdFor(&holder, 0);
  draw(1, 3);
  surfaces.holdFor(&holder, 1);
  draw(4, 6);
  surfaces.holdFor(nullptr);
  EXPECT_EQ(kept(), "3 4 5 6") << "past their own budget the oldest held go";
  draw(7, 10);
  EXPECT_EQ(kept(), "3 4 5 6 9 10") << "the others keep to the budget around them";
  surfaces.letGo(&holder, 1);  // those marked before 1
  draw(11, 11);
  EXPECT_EQ(kept(), "4 5 6 10 11");
  surfaces.letGo(&holder);
  draw(12, 12);
  EXPECT_EQ(kept(), "11 12");
}

// A finished surface weighs its pixels alone: what growing needed is given back, not just emptied.
TEST(StrokeSurfacesBudget, AFinishedSurfaceWeighsItsPixelsAlone) {
  auto s = plainSurface();
  // Its tiles' pixels on the device (nowhere else), with what the device and the tile keep for each.
  const size_t pixels =
      size_t(s->rect().width) * size_t(s->rect().height) * 4 + s->tileCount() * (StrokeSurface::kDeviceTexture + 512);
  EXPECT_GT(s->bytes(), pixels);
  s->finish();
  EXPECT_LE(s->bytes(), pixels);
}

// A ring grown point by point over a large window (as each kaleidoscope copy of a spiral is): its
// surface holds the pixels near the ring, not the ring's whole box.
TEST(StrokeSurfaceTiles, AGrowingStrokeCostsWhatItCovers) {
  const Material glow(MaterialKind::Glow);
  StrokeLook look{&glow, Color::white(), Color::white(), 10, 10, 0, {}};
  StrokeSurface surface(1, Affine2{}, look);
  std::vector<Vector3> points;
  std::vector<float> lengths;
  for (int i = 0; i <= 200; ++i) {
    const float a = float(i) * 6.2832f / 200;
    points.push_back({500 + 400 * std::cos(a), 500 + 400 * std::sin(a)});
    lengths.push_back(i == 0 ? 0 : lengths.back() + Vector2::distance(points[size_t(i) - 1].xy(), points.back().xy()));
    ASSERT_TRUE(surface.extend(points, lengths, RectInt{0, 0, 1000, 1000}));
  }
  const size_t box = 820 * 820;               // the ring's box, in pixels
  const size_t ring = size_t(2513 * 22);      // its length × its reach across
  // At most 12 bytes a pixel while growing: the pixels (on the device) and the nearest-segment record.
  EXPECT_LT(surface.bytes(), ring * 12 * 4);
  EXPECT_LT(surface.bytes() * 3, box * 12);
  // Tiles the tip left long ago have given back their record: little more than the pixels.
  const size_t growing = surface.bytes();
  surface.finish();
  EXPECT_LT(surface.bytes(), ring * 5 * 4) << "finished: only the pixels (and each tile's device texture)";
  EXPECT_LT(growing, surface.bytes() * 3 / 2) << "growing: the record only near the tip";
}

}  // namespace
}  // namespace engine::test
