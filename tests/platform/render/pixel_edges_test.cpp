// Shapes whose edges fall between pixels: a clip, a filled rectangle, a copied texture and two
// triangles with the same edges cover the same pixels (those whose centres lie inside), so a bake
// pasted through a mask shows exactly what drawing its items through it shows.
#include <functional>

#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/rect_mask.h"
#include "platform/render/render_cache.h"
#include "platform/render/sprite.h"
#include "platform/render/stroke_renderer.h"
#include "render_fixture.h"

namespace engine::test {
namespace {

using PixelEdges = RenderFixture;

// The bottom left corner's fraction, and the far corner's (the size adds 0.4 more).
const float kFractions[] = {0.0f, 0.3f, 0.5f, 0.7f};

Rect shapeAt(float f) { return {20 + f, 10 + f, 150.4f, 70.4f}; }

// Rows and columns of red pixels, as "x0..x1 × y0..y1" (inclusive, origin bottom left); "none".
std::string redSpan(const std::vector<Color32>& shot, int w, int h) {
  int x0 = w, x1 = -1, y0 = h, y1 = -1;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (shot[size_t(h - 1 - y) * size_t(w) + size_t(x)].r > 128) {
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
  if (x1 < 0) return "none";
  return std::to_string(x0) + ".." + std::to_string(x1) + " x " + std::to_string(y0) + ".." + std::to_string(y1);
}

TEST_F(PixelEdges, AClipAFillACopyAndTrianglesWithTheSameEdgesCoverThePixelsWhoseCentresLieInside) {
  auto white = std::make_shared<Texture>(8, 8, std::vector<Color32>(64, Color32{255, 255, 255, 255}));
  for (float f : kFractions) {
    const Rect r = shapeAt(f);
    // Centres at i + 0.5 inside [edge, far edge); on the screen's rows, counted from the top, a
    // centre on the top edge is in and one on the bottom edge out.
    auto first = [](float e) { return int(std::ceil(e - 0.5f)); };
    const int left = first(r.x), right = first(r.x + r.width) - 1;
    const int top = kH - first(float(kH) - r.y - r.height), bottom = kH - first(float(kH) - r.y);
    const std::string expected = std::to_string(left) + ".." + std::to_string(right) + " x " + std::to_string(bottom) +
                                 ".." + std::to_string(top - 1);
    struct Way {
      const char* name;
      std::function<Node*()> make;
    } ways[] = {
        {"a mask's clip",
         [&] {
           Image* frame = image(nullptr, "frame", r, Color::clear());
           frame->node()->add<RectMask>();
           image(frame->node(), "inside", {-50, -50, kW + 100, kH + 100}, kRedF);
           return frame->node();
         }},
        {"a filled rectangle", [&] { return image(nullptr, "fill", r, kRedF)->node(); }},
        {"a copied texture",
         [&] {
           Image* img = image(nullptr, "copy", r, kRedF);
           img->sprite = Sprite::of(white);
           return img->node();
         }},
        {"two triangles",
         [&] {
           Node* n = engine.createRoot("mesh");
           auto* m = n->add<MeshRenderer>();
           m->mesh = std::make_shared<Mesh>();
           m->mesh->vertices = {{r.x, r.y, 0}, {r.x + r.width, r.y, 0}, {r.x + r.width, r.y + r.height, 0}, {r.x, r.y + r.height, 0}};
           m->mesh->colors = {{255, 0, 0, 255}, {254, 0, 0, 255}, {255, 0, 0, 255}, {253, 0, 0, 255}};  // not a plain rect
           m->mesh->triangles = {0, 1, 2, 0, 2, 3};
           return n;
         }},
    };
    for (const Way& way : ways) {
      SCOPED_TRACE(std::string(way.name) + " at fraction " + std::to_string(f));
      Node* n = way.make();
      draw();
      EXPECT_EQ(redSpan(shot, kW, kH), expected);
      n->setActive(false);
    }
  }
}

// A line thinner than a pixel that misses every pixel centre still shows, one pixel wide.
TEST_F(PixelEdges, AFillThinnerThanAPixelStillShowsOnePixelWide) {
  image(nullptr, "column", {30.6f, 10, 0.4f, 50}, kRedF);
  image(nullptr, "row", {100, 40.6f, 50, 0.4f}, kRedF);
  draw();
  EXPECT_EQ(pixel(30, 30), kRed);
  EXPECT_EQ(pixel(29, 30), kBlack);
  EXPECT_EQ(pixel(31, 30), kBlack);
  EXPECT_EQ(pixel(120, 40), kRed);
  EXPECT_EQ(pixel(120, 39), kBlack);
  EXPECT_EQ(pixel(120, 41), kBlack);
}

// The colouring page in small: white paper under a history baked in its own space (paper-white
// clear, an area wider than the paper), both cut by a frame with the paper's own edges, on a dark
// page. Cached or drawn directly, the paper's last partly covered column and row look the same.
TEST_F(PixelEdges, ABakeCutByAMaskAtFractionalEdgesShowsWhatDrawingItThroughTheMaskShows) {
  for (float f : kFractions) {
    SCOPED_TRACE("fraction " + std::to_string(f));
    const Rect r = shapeAt(f);
    Image* frame = image(nullptr, "frame", r, Color::clear());
    Node* scaler = engine.createRoot("scaler");
    scaler->add<RectMask>()->area = frame->node();
    image(scaler, "paper", r, Color::white());
    Node* history = scaler->createChild("history");
    history->setLocalPosition({r.x, r.y, 0});
    history->setDrawOrder(1);
    auto* cache = history->add<RenderCache>();
    cache->clearColor = Color::white();
    cache->area = {-1, -1, r.width + 2, r.height + 2};
    auto* s = history->createChild("stroke")->add<StrokeRenderer>();
    s->useWorldSpace = false;
    s->startWidth = s->endWidth = 6;
    s->startColor = s->endColor = kBlueF;
    s->setPositions(std::vector<Vector3>{{10, 10, 0}, {r.width - 10, r.height - 10, 0}});
    for (int i = 0; i < 3; ++i) draw();
    const std::vector<Color32> cached = shot;
    renderer->setCachesEnabled(false);
    draw();
    renderer->setCachesEnabled(true);
    size_t differ = 0;
    for (size_t i = 0; i < shot.size(); ++i) differ += !(shot[i] == cached[i]);
    EXPECT_EQ(differ, 0u);
    frame->node()->setActive(false);
    scaler->setActive(false);
  }
}

}  // namespace
}  // namespace engine::test
