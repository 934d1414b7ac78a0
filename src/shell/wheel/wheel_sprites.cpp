/*
 * Each picture is computed pixel by pixel into a row-major buffer, which is then moved into a new
 * texture wrapped by a named sprite. Shapes are measured from pixel centres, hence the added 0.5,
 * and distances to their outlines become soft edges or fades. Nothing is cached here, so every
 * call draws its picture again.
 */
#include "shell/wheel/wheel_sprites.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/sprite.h"
#include "platform/render/texture.h"

namespace wheel {

namespace {

using Pixels = std::vector<engine::Color32>;

std::shared_ptr<engine::Sprite> spriteOf(int w, int h, Pixels px, const char* name) {
  auto sprite = engine::Sprite::of(std::make_shared<engine::Texture>(w, h, std::move(px)));
  sprite->name = name;
  return sprite;
}

// Coverage of an edge at distance `inside` (positive inside), over a one-pixel ramp.
float edge(float inside) { return std::clamp(inside + 0.5f, 0.0f, 1.0f); }

// Clamps before converting, since a float outside the range of uint8_t has no defined conversion.
// The fraction is dropped: 0.78 becomes 198.
uint8_t byte(float v) { return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f); }

}  // namespace

std::shared_ptr<engine::Sprite> discSprite(int pixels) {
  const int n = std::clamp(pixels, 8, 512);
  Pixels px(size_t(n) * size_t(n));
  // The radius stops one pixel short of the border so that the soft edge fits inside the picture.
  // At 128 pixels the centre is 64, the outer radius 63 and the rim starts near 54.2.
  const float c = float(n) / 2, outer = c - 1, rim = outer * 0.86f;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const float d = std::hypot(float(x) + 0.5f - c, float(y) + 0.5f - c);
      const float shade = 0.78f + 0.22f * edge(rim - d);  // grey rim, white face
      px[size_t(y) * size_t(n) + size_t(x)] = {byte(shade), byte(shade), byte(shade), byte(edge(outer - d))};
    }
  return spriteOf(n, n, std::move(px), "wheelDisc");
}

std::shared_ptr<engine::Sprite> glossSprite(int pixels) {
  const int n = std::clamp(pixels, 8, 512);
  Pixels px(size_t(n) * size_t(n));
  const float cx = float(n) * 0.36f, cy = float(n) * 0.66f, rx = float(n) * 0.2f, ry = float(n) * 0.13f;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      // Dividing by the two radii turns the oval into a unit circle, so a distance of 1 is its
      // outline in every direction.
      const float dx = (float(x) + 0.5f - cx) / rx, dy = (float(y) + 0.5f - cy) / ry;
      const float a = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
      // Doubling and capping keeps the inner half of the oval at full strength, alpha 140; at
      // distance 0.75 the fade has fallen to half, alpha 70.
      px[size_t(y) * size_t(n) + size_t(x)] = {255, 255, 255, byte(std::min(1.0f, a * 2.0f) * 0.55f)};
    }
  return spriteOf(n, n, std::move(px), "wheelGloss");
}

std::shared_ptr<engine::Sprite> bandSprite(int width, int height, float radius, float centreBelow, float halfWidth) {
  const int w = std::clamp(width, 8, 2048), h = std::clamp(height, 8, 2048);
  Pixels px(size_t(w) * size_t(h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Coordinates relative to the circle's centre, with row 0 at the bottom. For radius 500 and
      // centreBelow 400, the middle of the band crosses the central column near row 100.
      const float lx = float(x) + 0.5f - float(w) / 2, ly = float(y) + 0.5f + centreBelow;
      const float off = std::fabs(std::hypot(lx, ly) - radius);
      const float ends = std::min(float(x) + 0.5f, float(w) - float(x) - 0.5f);  // distance to a side
      // Both sides fade over 24 pixels, and the factor 0.9 caps alpha at 229, so the band stays
      // slightly see-through.
      const float a = edge(halfWidth - off) * std::clamp(ends / 24.0f, 0.0f, 1.0f) * 0.9f;
      // Insetting this edge by 6 leaves the outermost 6 units of the band pale blue, about (198,
      // 224, 255).
      const float blue = edge(halfWidth - 6 - off);  // white inside, pale blue edge
      px[size_t(y) * size_t(w) + size_t(x)] = {byte(0.78f + 0.22f * blue), byte(0.88f + 0.12f * blue), 255, byte(a)};
    }
  return spriteOf(w, h, std::move(px), "wheelBand");
}

}  // namespace wheel
