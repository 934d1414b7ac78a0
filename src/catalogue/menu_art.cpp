/*
 * Paints the browser's controls pixel by pixel, without image files. A shape is a function from a
 * pixel position to a signed distance, and a Layer pairs one with a colour. Each public painter
 * builds a list of layers from back to front and hands it to paint, which samples every shape at
 * every pixel centre, turns the distance into coverage and blends the colour over what is already
 * there. Sizes are fractions of the sprite's size, so a control keeps its proportions at any
 * resolution. spriteOr decides whether such a painter runs at all.
 */
#include "catalogue/menu_art.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <vector>

#include "platform/core/engine.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"

namespace Pelanor::menu_art {

using engine::Color32;
using engine::Vector2;

namespace {

// Signed distances in pixels (negative inside).
float circle(Vector2 p, Vector2 c, float r) { return Vector2::distance(p, c) - r; }

// Projects p onto the segment and clamps h to 0..1, so beyond an end the distance is to the end
// point and the stroke gets round caps. The 1e-6 floor keeps a segment with a equal to b from
// dividing by zero; it then acts as a circle. A half width of 0 gives the plain distance to the
// segment, which polygon uses.
float capsule(Vector2 p, Vector2 a, Vector2 b, float halfWidth) {
  const Vector2 pa = p - a, ba = b - a;
  const float h = std::clamp(pa.dot(ba) / std::max(ba.dot(ba), 1e-6f), 0.0f, 1.0f);
  return (pa - ba * h).length() - halfWidth;
}

// The half size includes the rounded corners: d is measured from an inner box smaller by the
// radius, and the radius is taken off at the end. With half {10, 10} and radius 2, a point 12 to
// the right of the centre gives d = {4, -8}, outside length 4 and a result of 2, its true distance
// from the edge.
float roundedBox(Vector2 p, Vector2 centre, Vector2 half, float radius) {
  const Vector2 d{std::abs(p.x - centre.x) - half.x + radius, std::abs(p.y - centre.y) - half.y + radius};
  const Vector2 outside{std::max(d.x, 0.0f), std::max(d.y, 0.0f)};
  return outside.length() + std::min(std::max(d.x, d.y), 0.0f) - radius;
}

// The size is the distance to the nearest edge and the sign comes from counting the edges crossed
// by a ray to the right. The outline closes itself, since j starts at the last vertex, and may be
// concave or wound either way. An empty list never enters the loop and returns 1e9, far outside.
float polygon(Vector2 p, const std::vector<Vector2>& v) {
  float best = 1e9f;
  bool inside = false;
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
    best = std::min(best, capsule(p, v[j], v[i], 0));
    // The first test holds only when the edge's ends lie on different sides of p.y, so horizontal
    // edges are skipped and the division never meets a zero height.
    if ((v[i].y > p.y) != (v[j].y > p.y) && p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
      inside = !inside;
  }
  return inside ? -best : best;
}

float coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

// Source-over of a colour with this much coverage.
void blend(Color32& dst, Color32 src, float amount) {
  // The layer's own alpha scales the coverage. Leaving when the product is zero also keeps outA
  // above zero for the division below.
  const float a = amount * static_cast<float>(src.a) / 255.0f;
  if (a <= 0) return;
  const float da = static_cast<float>(dst.a) / 255.0f;
  const float outA = a + da * (1 - a);
  const auto mix = [&](uint8_t s, uint8_t d) {
    // Colours are stored without their alpha multiplied in, so the weighted sum is divided by
    // outA. An opaque red at half coverage over an empty pixel has a = 0.5 and da = 0: it stays
    // full red and gets alpha 127.
    return static_cast<uint8_t>(std::clamp((static_cast<float>(s) * a + static_cast<float>(d) * da * (1 - a)) / outA, 0.0f, 255.0f));
  };
  dst = {mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), static_cast<uint8_t>(outA * 255.0f)};
}

using Shape = std::function<float(Vector2)>;
// Shapes take positions in pixels, not fractions, and a later layer in a list covers an earlier
// one.
struct Layer {
  Shape shape;
  Color32 colour;
};

// Pixels start with alpha 0, so the white they hold has no weight in the first blend. Rows follow
// the shapes' upward y, which makes the first row the bottom one.
std::shared_ptr<engine::Sprite> paint(int width, int height, const std::vector<Layer>& layers) {
  std::vector<Color32> pixels(static_cast<size_t>(width) * static_cast<size_t>(height), Color32{255, 255, 255, 0});
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Sampling at the centre keeps edges on pixel borders sharp: for an edge at x = 10, pixel 9
      // lies at distance -0.5 and is full, while pixel 10 lies at 0.5 and is empty.
      const Vector2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
      Color32& px = pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
      for (const Layer& layer : layers) blend(px, layer.colour, coverage(layer.shape(p)));
    }
  return engine::Sprite::of(std::make_shared<engine::Texture>(width, height, std::move(pixels)));
}

// The white sign of a button, in a unit square scaled to s pixels (y up).
Shape glyphShape(Glyph glyph, float s) {
  // Both this helper and the shapes below capture by value, because the returned function outlives
  // this call and its locals.
  const auto at = [s](float x, float y) { return Vector2{x * s, y * s}; };
  // Half the stroke width: at s = 200 it is 11 pixels, so the stroke is 22 wide.
  const float line = 0.055f * s;
  switch (glyph) {
    case Glyph::Back:
      return [=](Vector2 p) {
        return std::min({capsule(p, at(0.68f, 0.5f), at(0.33f, 0.5f), line), capsule(p, at(0.33f, 0.5f), at(0.5f, 0.67f), line),
                         capsule(p, at(0.33f, 0.5f), at(0.5f, 0.33f), line)});
      };
    case Glyph::Home:
      return [=](Vector2 p) {
        const float roof = polygon(p, {at(0.22f, 0.5f), at(0.5f, 0.76f), at(0.78f, 0.5f)});
        const float body = roundedBox(p, at(0.5f, 0.39f), at(0.19f, 0.14f), 0.02f * s);
        const float door = roundedBox(p, at(0.5f, 0.33f), at(0.055f, 0.09f), 0.02f * s);
        // The minimum of two distances joins shapes, and the maximum with a negated one cuts it
        // out, so the disc's colour shows through the door.
        return std::max(std::min(roof, body), -door);
      };
    case Glyph::Close:
      return [=](Vector2 p) {
        return std::min(capsule(p, at(0.34f, 0.34f), at(0.66f, 0.66f), line), capsule(p, at(0.34f, 0.66f), at(0.66f, 0.34f), line));
      };
    case Glyph::Play:
      // Taking a constant off the distance grows the triangle by that much and rounds its corners.
      return [=](Vector2 p) { return polygon(p, {at(0.38f, 0.28f), at(0.38f, 0.72f), at(0.74f, 0.5f)}) - 0.02f * s; };
    case Glyph::Bin:
      return [=](Vector2 p) {
        const float lid = capsule(p, at(0.3f, 0.7f), at(0.7f, 0.7f), 0.035f * s);
        const float handle = capsule(p, at(0.43f, 0.76f), at(0.57f, 0.76f), 0.03f * s);
        const float body = polygon(p, {at(0.33f, 0.63f), at(0.67f, 0.63f), at(0.63f, 0.24f), at(0.37f, 0.24f)});
        float slits = 1e9f;
        for (float x : {0.43f, 0.5f, 0.57f}) slits = std::min(slits, capsule(p, at(x, 0.55f), at(x, 0.32f), 0.014f * s));
        return std::min({lid, handle, std::max(body, -slits)});
      };
    case Glyph::Star:
      return [=](Vector2 p) {
        std::vector<Vector2> v;
        for (int i = 0; i < 10; ++i) {
          // Ten vertices 36 degrees apart, beginning straight up; even ones lie on the outer
          // radius and odd ones on the inner, which makes five points.
          const float a = engine::kPi / 2 + static_cast<float>(i) * engine::kPi / 5;
          const float r = (i % 2 == 0 ? 0.34f : 0.15f);
          v.push_back(at(0.5f + r * std::cos(a), 0.49f + r * std::sin(a)));
        }
        return polygon(p, v) - 0.015f * s;
      };
    case Glyph::Pictures:
      return [=](Vector2 p) {
        // The inner box is cut from the outer one, leaving a frame 0.25 - 0.19 = 0.06 of the size
        // thick.
        const float frame = std::max(roundedBox(p, at(0.5f, 0.5f), at(0.25f, 0.2f), 0.04f * s),
                                     -roundedBox(p, at(0.5f, 0.5f), at(0.19f, 0.14f), 0.01f * s));
        const float hill = polygon(p, {at(0.33f, 0.38f), at(0.46f, 0.56f), at(0.56f, 0.44f), at(0.62f, 0.5f), at(0.67f, 0.38f)});
        return std::min({frame, hill, circle(p, at(0.6f, 0.58f), 0.04f * s)});
      };
    case Glyph::Works:
      return [=](Vector2 p) {
        // A paintbrush leaning on a heart: the child's own pictures.
        const float handle = capsule(p, at(0.36f, 0.3f), at(0.62f, 0.62f), 0.035f * s);
        const float tip = circle(p, at(0.66f, 0.67f), 0.075f * s);
        const float heart = std::min({circle(p, at(0.33f, 0.66f), 0.09f * s), circle(p, at(0.47f, 0.66f), 0.09f * s),
                                      polygon(p, {at(0.25f, 0.63f), at(0.55f, 0.63f), at(0.4f, 0.44f)})});
        return std::min({handle, tip, heart});
      };
    case Glyph::Spinner:
      return [=](Vector2 p) {
        float d = 1e9f;
        for (int i = 0; i < 8; ++i) {
          const float a = static_cast<float>(i) * engine::kPi / 4;
          // The dots grow from 0.035 to 0.091 of the size around the circle, so a turn of the
          // sprite can be seen.
          const float r = (0.035f + 0.008f * static_cast<float>(i)) * s;
          d = std::min(d, circle(p, at(0.5f + 0.3f * std::cos(a), 0.5f + 0.3f * std::sin(a)), r));
        }
        return d;
      };
  }
  // Reached only by a value outside the enum; the huge distance gives no coverage, so no sign is
  // painted.
  return [](Vector2) { return 1e9f; };
}

}  // namespace

// At size 200 the white disc has radius 90 and the fill 80, which leaves a ring 10 pixels wide.
// The shadow has radius 92 and sits 6 pixels lower, so it shows mainly below.
std::shared_ptr<engine::Sprite> roundButton(int size, Color32 fill, Glyph glyph) {
  const float s = static_cast<float>(size);
  const Vector2 c{s / 2, s / 2};
  const Color32 white{255, 255, 255, 255};
  const Color32 shadow{40, 30, 60, 70};
  std::vector<Layer> layers;
  if (glyph != Glyph::Spinner) {
    layers.push_back({[=](Vector2 p) { return circle(p, {c.x, c.y - 0.03f * s}, 0.46f * s); }, shadow});
    layers.push_back({[=](Vector2 p) { return circle(p, c, 0.45f * s); }, white});
    layers.push_back({[=](Vector2 p) { return circle(p, c, 0.40f * s); }, fill});
  }
  // The spinner has no disc behind it, so its dots take the fill colour instead of white.
  layers.push_back({glyphShape(glyph, s), glyph == Glyph::Spinner ? fill : white});
  return paint(size, size, layers);
}

namespace {

// The ring and shadow every round entry sits in, around `inside`.
std::vector<Layer> roundEntry(float s, Color32 fill) {
  const Vector2 c{s / 2, s / 2};
  return {{[=](Vector2 p) { return circle(p, {c.x, c.y - 0.03f * s}, 0.46f * s); }, {40, 30, 60, 70}},
          {[=](Vector2 p) { return circle(p, c, 0.45f * s); }, {255, 255, 255, 255}},
          {[=](Vector2 p) { return circle(p, c, 0.40f * s); }, fill}};
}

}  // namespace

// Each of the six petals, 60 degrees apart, is a wide translucent stroke with a narrow opaque one
// of the same colour over it, which reads as a glow. The white dot goes on last to cover the place
// where all the strokes meet.
std::shared_ptr<engine::Sprite> glowEntry(int size) {
  const float s = static_cast<float>(size);
  const Vector2 c{s / 2, s / 2};
  std::vector<Layer> layers = roundEntry(s, {22, 18, 60, 255});
  const Color32 petals[] = {{255, 90, 170, 255}, {255, 200, 70, 255}, {90, 230, 255, 255},
                            {150, 255, 120, 255}, {190, 120, 255, 255}, {255, 140, 80, 255}};
  for (int i = 0; i < 6; ++i) {
    const float a = static_cast<float>(i) * engine::kPi / 3;
    const Vector2 tip{c.x + 0.26f * s * std::cos(a), c.y + 0.26f * s * std::sin(a)};
    Color32 halo = petals[i];
    halo.a = 90;
    layers.push_back({[=](Vector2 p) { return capsule(p, c, tip, 0.05f * s); }, halo});
    layers.push_back({[=](Vector2 p) { return capsule(p, c, tip, 0.022f * s); }, petals[i]});
  }
  layers.push_back({[=](Vector2 p) { return circle(p, c, 0.05f * s); }, {255, 255, 255, 255}});
  return paint(size, size, layers);
}

std::shared_ptr<engine::Sprite> sketchEntry(int size) {
  const float s = static_cast<float>(size);
  const auto at = [s](float x, float y) { return Vector2{x * s, y * s}; };
  std::vector<Layer> layers = roundEntry(s, {255, 248, 232, 255});
  struct Line {
    Vector2 a, b;
    Color32 colour;
  };
  const Line lines[] = {{at(0.26f, 0.62f), at(0.72f, 0.7f), {240, 80, 80, 255}},
                        {at(0.3f, 0.34f), at(0.7f, 0.52f), {70, 130, 240, 255}},
                        {at(0.42f, 0.24f), at(0.56f, 0.78f), {250, 190, 40, 255}}};
  for (const Line& l : lines) layers.push_back({[=](Vector2 p) { return capsule(p, l.a, l.b, 0.035f * s); }, l.colour});
  return paint(size, size, layers);
}

// The border is a full box under the fill, not a ring, so a translucent fill lets the border
// colour show through it. The one-pixel inset leaves room for the smoothed edge inside the sprite.
std::shared_ptr<engine::Sprite> card(int width, int height, int radius, Color32 fill, Color32 border, int borderWidth) {
  const Vector2 c{static_cast<float>(width) / 2, static_cast<float>(height) / 2};
  const Vector2 half = c;
  const float r = static_cast<float>(radius), bw = static_cast<float>(borderWidth);
  std::vector<Layer> layers;
  if (borderWidth > 0) layers.push_back({[=](Vector2 p) { return roundedBox(p, c, half - Vector2{1, 1}, r); }, border});
  // The inner corner radius shrinks with the border so that both curves share a centre: radius 24
  // with a border of 6 gives 18. It never goes below 1.
  layers.push_back({[=](Vector2 p) { return roundedBox(p, c, half - Vector2{1 + bw, 1 + bw}, std::max(r - bw, 1.0f)); }, fill});
  return paint(width, height, layers);
}

// Positions scale with width and height separately, but radii and stroke widths follow the width
// alone, so the sun stays round in a sprite that is not square.
std::shared_ptr<engine::Sprite> emptyGallery(int width, int height) {
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  const auto at = [w, h](float x, float y) { return Vector2{x * w, y * h}; };
  const Color32 wood{196, 138, 92, 255}, frame{255, 205, 96, 255}, paper{255, 255, 255, 255};
  const Color32 sky{170, 220, 255, 255}, hill{120, 205, 120, 255}, sun{255, 214, 64, 255};
  return paint(width, height,
               {{[=](Vector2 p) { return capsule(p, at(0.5f, 0.3f), at(0.3f, 0.04f), 0.02f * w); }, wood},
                {[=](Vector2 p) { return capsule(p, at(0.5f, 0.3f), at(0.7f, 0.04f), 0.02f * w); }, wood},
                {[=](Vector2 p) { return roundedBox(p, at(0.5f, 0.6f), at(0.36f, 0.36f), 0.04f * w); }, frame},
                {[=](Vector2 p) { return roundedBox(p, at(0.5f, 0.6f), at(0.31f, 0.31f), 0.01f * w); }, paper},
                {[=](Vector2 p) { return roundedBox(p, at(0.5f, 0.6f), at(0.27f, 0.27f), 0.01f * w); }, sky},
                {[=](Vector2 p) {
                   // The maximum of the two distances keeps only what lies in both shapes. The
                   // hills end exactly at the sky's edges (0.6 - 0.27 = 0.33 at the foot), so this
                   // trims them to its rounded corners.
                   return std::max(polygon(p, {at(0.23f, 0.33f), at(0.4f, 0.55f), at(0.52f, 0.42f), at(0.62f, 0.52f),
                                               at(0.77f, 0.33f)}),
                                   roundedBox(p, at(0.5f, 0.6f), at(0.27f, 0.27f), 0.01f * w));
                 },
                 hill},
                {[=](Vector2 p) { return circle(p, at(0.66f, 0.72f), 0.06f * w); }, sun}});
}

std::shared_ptr<engine::Sprite> spriteOr(engine::Engine& engine, const std::string& path,
                                         const std::function<std::shared_ptr<engine::Sprite>()>& fallback) {
  // With an error code, a path that cannot be examined counts as absent instead of throwing.
  std::error_code ec;
  if (!std::filesystem::exists(engine.resources().file(path, ".png"), ec)) return fallback();
  auto sprite = engine.resources().load<engine::Sprite>(path);
  // A file that exists but does not load as a sprite still ends in the painted fallback.
  return sprite ? sprite : fallback();
}

}  // namespace Pelanor::menu_art
