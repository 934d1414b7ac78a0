// The four brushes of the colouring page, drawn with their real images on the software renderer,
// told apart by pixel statistics: how much the coverage varies inside a stroke, how soft its
// edge is, whether it builds up where two strokes cross — and that no stroke builds up over itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>

#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/render/stroke_renderer.h"
#include "test_game.h"

namespace {
using namespace engine;

constexpr int kW = 400, kH = 200;
constexpr Color kInk{0.1f, 0.3f, 0.8f, 1};  // dark enough that coverage reads from the red channel
constexpr float kWidth = 40;

struct Look {
  double mean = 0, spread = 0;  // coverage inside the band, and its standard deviation
  double edge = 0;              // pixels from 10 % to 90 % of the band's coverage, across the edge
  double crossing = 0;          // coverage where a second stroke crosses ÷ a single stroke's
  double doubledBack = 0;       // coverage of a stroke drawn twice over itself ÷ drawn once
  int highlights = 0;           // pixels lighter than the ink itself (light laid over the colour)
};

class BrushLook : public ::testing::Test {
 protected:
  enginetest::TestGame game{options()};
  static enginetest::TestGameOptions options() {
    enginetest::TestGameOptions o;
    o.width = kW;
    o.height = kH;
    return o;
  }

  void SetUp() override {
    Node* cam = game.engine().createRoot("Main Camera");
    cam->setLocalPosition({kW / 2.0f, kH / 2.0f, 0});
    auto* c = cam->add<Camera>();
    c->worldWidth = kW;
    c->background = Color::white();
  }

  StrokeRenderer* stroke(const std::string& brush, std::vector<Vector3> points, int order) {
    auto* s = game.engine().createRoot("stroke")->add<StrokeRenderer>();
    s->useWorldSpace = false;
    s->material = Material(MaterialKind::Brush);
    s->material.setTexture("_MainTex", game.engine().resources().load<Texture>("brushes/" + brush));
    s->startWidth = s->endWidth = kWidth;
    s->startColor = s->endColor = kInk;
    s->setSortingOrder(order);
    // Points a few pixels apart, as the path's smoothing gives them.
    std::vector<Vector3> dense;
    for (size_t i = 0; i + 1 < points.size(); ++i)
      for (int k = 0; k < 40; ++k) dense.push_back(lerp(points[i], points[i + 1], float(k) / 40));
    dense.push_back(points.back());
    s->setPositions(dense);
    return s;
  }

  std::vector<Color32> frame() {
    game.frame();
    return game.game().renderer().screenshot();
  }
  static Color32 at(const std::vector<Color32>& shot, int x, int y) { return shot[size_t(kH - 1 - y) * kW + size_t(x)]; }
  static double coverage(Color32 c) { return std::clamp((255.0 - c.r) / (255.0 - 255.0 * double(kInk.r)), 0.0, 1.0); }

  // Mean coverage of a box (origin bottom left).
  static double meanIn(const std::vector<Color32>& shot, int x0, int y0, int x1, int y1) {
    double sum = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) sum += coverage(at(shot, x, y));
    return sum / double((x1 - x0) * (y1 - y0));
  }

  void clear() {
    for (Node* n = game.engine().find("stroke"); n; n = game.engine().find("stroke")) {
      n->destroy();
      game.engine().flushDestroyed();
    }
  }

  Look measure(const std::string& brush) {
    Look look;
    // One stroke along y = 100 from x = 60 to 340.
    stroke(brush, {{60, 100}, {340, 100}}, 10);
    const auto once = frame();
    std::vector<double> inside;
    for (int y = 100 - 8; y < 100 + 8; ++y)
      for (int x = 120; x < 280; ++x) inside.push_back(coverage(at(once, x, y)));
    look.mean = std::accumulate(inside.begin(), inside.end(), 0.0) / double(inside.size());
    double var = 0;
    for (double v : inside) var += (v - look.mean) * (v - look.mean);
    look.spread = std::sqrt(var / double(inside.size()));
    // The edge: rows of the column-averaged profile between 10 % and 90 % of its peak, on the
    // crisper side (a highlight on one side is light, not softness).
    look.edge = 1e9;
    for (int dir : {1, -1}) {
      std::vector<double> profile;
      for (int k = 0; k < 30; ++k) profile.push_back(meanIn(once, 120, 100 + dir * k, 280, 100 + dir * k + 1));
      const double peak = *std::max_element(profile.begin(), profile.end());
      const auto soft = std::count_if(profile.begin(), profile.end(), [&](double v) { return v > 0.1 * peak && v < 0.9 * peak; });
      look.edge = std::min(look.edge, double(soft));
    }
    for (int y = 80; y < 120; ++y)
      for (int x = 120; x < 280; ++x) {
        const Color32 c = at(once, x, y);
        if (c.r < 120 && c.b > 20 + 255 * kInk.b) ++look.highlights;
      }
    clear();
    // The same stroke doubling back over itself: one stroke, drawn twice over the same pixels.
    stroke(brush, {{60, 100}, {340, 100}, {60, 101}}, 10);
    look.doubledBack = meanIn(frame(), 120, 92, 280, 108) / meanIn(once, 120, 92, 280, 108);
    clear();
    // A second stroke across the first.
    stroke(brush, {{60, 100}, {340, 100}}, 10);
    stroke(brush, {{200, 20}, {200, 180}}, 11);
    look.crossing = meanIn(frame(), 194, 94, 206, 106) / meanIn(once, 194, 94, 206, 106);
    clear();
    return look;
  }
};

TEST_F(BrushLook, FourBrushesLookLikeThemselves) {
  const Look solid = measure("solid"), crayon = measure("crayon"), water = measure("waterColor"),
             paint = measure("paint");
  for (auto [name, l] : {std::pair{"solid", solid}, {"crayon", crayon}, {"waterColor", water}, {"paint", paint}}) {
    SCOPED_TRACE(name);
    RecordProperty(name, ::testing::PrintToString(std::vector<double>{l.mean, l.spread, l.edge, l.crossing,
                                                                      l.doubledBack, double(l.highlights)}));
    // One coverage per stroke: drawn twice over itself it looks as drawn once (the way back
    // samples other grains of the image; building up would add a third to a half).
    EXPECT_NEAR(l.doubledBack, 1.0, 0.06);
  }
  // Solid: clean, opaque, a crisp edge; a crossing adds nothing.
  EXPECT_GT(solid.mean, 0.97);
  EXPECT_LT(solid.spread, 0.03);
  EXPECT_LE(solid.edge, 3);
  EXPECT_NEAR(solid.crossing, 1.0, 0.02);
  EXPECT_EQ(solid.highlights, 0);
  // Crayon: grainy, the paper showing through between the grains.
  EXPECT_GT(crayon.spread, 0.15);
  EXPECT_LT(crayon.mean, 0.85);
  // Watercolour: translucent, soft-edged, building up where strokes cross.
  EXPECT_LT(water.mean, 0.65);
  EXPECT_GE(water.edge, 6);
  EXPECT_GT(water.crossing, 1.3);
  EXPECT_LT(water.spread, crayon.spread);
  // Paint: thick and opaque, with a glossy highlight along it.
  EXPECT_GT(paint.mean, 0.85);
  EXPECT_GT(paint.highlights, 300);
  EXPECT_LT(paint.edge, water.edge);
}

TEST_F(BrushLook, NoRingAtTheStart) {
  // The start of a solid stroke is as solid as its middle: no translucent ring where the cap sits.
  stroke("solid", {{60, 100}, {340, 100}}, 10);
  const auto shot = frame();
  for (int y = 85; y < 115; ++y)
    for (int x = 50; x < 80; ++x) {
      const double dx = x + 0.5 - 60, dy = y + 0.5 - 100;
      if (std::sqrt(dx * dx + dy * dy) < double(kWidth) / 2 - 4) EXPECT_GT(coverage(at(shot, x, y)), 0.97) << x << "," << y;
    }
}

}  // namespace
