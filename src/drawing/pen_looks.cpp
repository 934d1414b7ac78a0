/*
 * Makes the materials that give each pen its look. The colour, watercolour and sketch pens load a
 * brush texture by name through one helper, the magic and glow pens paint their textures pixel by
 * pixel, and the eraser needs only a colour. Every call returns a new material, and the painted
 * textures are also computed anew each time, so callers should keep the result instead of asking
 * once per stroke.
 */
#include "drawing/pen_looks.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/core/resources.h"
#include "platform/render/texture.h"

namespace Pelanor::pens {

namespace {

// Clamps before scaling, as a value outside 0 to 1 would not fit in eight bits.
uint8_t byte(float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Expects h from 0 to 1. Each channel is a clipped ramp: h = 0 gives 2, 0 and -2, clamped to pure
// red, and h = 0.5 gives -1, 1 and 1, which is cyan.
engine::Color hue(float h) {
  const float r = std::fabs(h * 6 - 3) - 1, g = 2 - std::fabs(h * 6 - 2), b = 2 - std::fabs(h * 6 - 4);
  return {std::clamp(r, 0.0f, 1.0f), std::clamp(g, 0.0f, 1.0f), std::clamp(b, 0.0f, 1.0f), 1};
}

// Soft diagonal rainbow bands, a little lighter than pure hues, strewn with small four-point stars.
std::shared_ptr<engine::Texture> rainbow() {
  constexpr int W = 256, H = 512;
  auto t = std::make_shared<engine::Texture>(W, H);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      // The hue repeats every 170 pixels across and every 340 down; at (85, 170) the sum reaches 1
      // and wraps to red.
      const float h = std::fmod(float(x) / 170.0f + float(y) / 340.0f, 1.0f);
      const engine::Color c = hue(h);
      // Lifts an empty channel to 0.15, so pure red is stored as (255, 38, 38).
      t->setPixel(x, y, {byte(0.15f + 0.85f * c.r), byte(0.15f + 0.85f * c.g), byte(0.15f + 0.85f * c.b), 255});
    }
  // The fixed seed puts the stars in the same places every time. The shift discards the low bits,
  // which are the least random ones in this kind of generator.
  uint32_t seed = 7;
  auto next = [&seed] { return (seed = seed * 1664525u + 1013904223u) >> 8; };
  for (int s = 0; s < 90; ++s) {
    const int cx = int(next() % W), cy = int(next() % H), arm = 3 + int(next() % 4);
    for (int d = -arm; d <= arm; ++d) {
      // Full white at the centre, fading along the arm but not to zero: with an arm of 3 the tip
      // still has 0.25.
      const float k = 1.0f - float(std::abs(d)) / float(arm + 1);
      for (auto [x, y] : {std::pair{cx + d, cy}, std::pair{cx, cy + d}}) {
        // Arms that cross an edge continue on the opposite side. The size is added first because %
        // keeps the sign of a negative number: -2 becomes 254.
        const int px = (x + W) % W, py = (y + H) % H;
        const engine::Color32 o = t->getPixel(px, py);
        auto mix = [k](uint8_t v) { return uint8_t(std::lround(float(v) + (255.0f - float(v)) * k)); };
        t->setPixel(px, py, {mix(o.r), mix(o.g), mix(o.b), 255});
      }
    }
  }
  t->filterMode = engine::FilterMode::Bilinear;
  t->markDirty({0, 0, W, H});
  t->apply();
  return t;
}

// Across the stroke: a white core a third of the width, then a halo fading to nothing at the rim.
std::shared_ptr<engine::Texture> glowProfile() {
  constexpr int W = 4, H = 64;
  auto t = std::make_shared<engine::Texture>(W, H);
  for (int y = 0; y < H; ++y) {
    const float across = std::fabs((float(y) + 0.5f) / float(H) * 2 - 1);  // 0 centre, 1 rim
    // Opaque up to 0.3, then a bell-shaped fall that starts at 1 and so leaves no visible step; at
    // 0.62 it is down to about 0.37.
    const float core = across < 0.3f ? 1.0f : std::exp(-std::pow((across - 0.3f) / 0.32f, 2.0f));
    const float halo = 0.55f * (1 - across) * (1 - across);
    const float a = std::max(core, halo);
    // All columns are alike, and the shape lies in alpha alone. White leaves the colour to _Color,
    // which GlowController sets for each stroke.
    for (int x = 0; x < W; ++x) t->setPixel(x, y, {255, 255, 255, byte(a)});
  }
  t->filterMode = engine::FilterMode::Bilinear;
  t->markDirty({0, 0, W, H});
  t->apply();
  return t;
}

engine::Material brush(engine::Resources& resources, const char* texture) {
  engine::Material m(engine::MaterialKind::Brush);
  m.setTexture("_MainTex", resources.load<engine::Texture>(texture));
  return m;
}

}  // namespace

engine::Material colourPen(engine::Resources& resources) {
  engine::Material m = brush(resources, "brushes/solid");
  m.name = "colour pen";
  return m;
}

engine::Material watercolourPen(engine::Resources& resources) {
  engine::Material m = brush(resources, "brushes/waterColor");
  m.name = "watercolour pen";
  // White leaves the brush's own colour unchanged, so only the opacity is lowered.
  m.setColor("_Color", {1, 1, 1, kWatercolourAlpha});
  return m;
}

engine::Material magicPen(engine::Rect canvas) {
  engine::Material m(engine::MaterialKind::Magic);
  m.name = "magic pen";
  m.setTexture("_MainTex", rainbow());
  m.setRect("_TexRect", canvas);
  return m;
}

engine::Material eraserPen(engine::Color paper) {
  engine::Material m(engine::MaterialKind::Eraser);
  m.name = "eraser";
  m.setColor("_Color", paper);
  return m;
}

engine::Material glowPen() {
  engine::Material m(engine::MaterialKind::Glow);
  m.name = "glow pen";
  m.setTexture("_MainTex", glowProfile());
  return m;
}

engine::Material sketchPen(engine::Resources& resources) {
  engine::Material m = brush(resources, "brushes/crayon");
  m.name = "sketch pen";
  return m;
}

}  // namespace Pelanor::pens
