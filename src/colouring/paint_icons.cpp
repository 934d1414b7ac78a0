#include "colouring/paint_icons.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <utility>
#include <numbers>
#include <vector>

#include "platform/render/sprite.h"
#include "platform/render/texture.h"

namespace Pelanor {

namespace {

// coverage(x, y) on the unit square (0..1, y up) gives the shape's distance inside (> 0) in units;
// a soft edge of about one pixel keeps the icon smooth at any size.
std::shared_ptr<engine::Sprite> draw(int n, const std::function<float(float, float)>& inside) {
  std::vector<engine::Color32> px(size_t(n) * size_t(n));
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const float u = (float(x) + 0.5f) / float(n), v = (float(y) + 0.5f) / float(n);
      const float a = std::clamp(inside(u, v) * float(n) + 0.5f, 0.0f, 1.0f);
      px[size_t(y) * size_t(n) + size_t(x)] = {255, 255, 255, static_cast<uint8_t>(a * 255.0f)};
    }
  return engine::Sprite::of(std::make_shared<engine::Texture>(n, n, std::move(px)));
}

float box(float u, float v, float x0, float y0, float x1, float y1) {
  return std::min({u - x0, x1 - u, v - y0, y1 - v});
}

float ring(float u, float v, float cx, float cy, float r, float half) {
  return half - std::fabs(std::hypot(u - cx, v - cy) - r);
}

// Inside a convex polygon given counter-clockwise: one distance field, so no seam where two
// shapes would meet.
float convex(float u, float v, std::initializer_list<std::pair<float, float>> corners) {
  const std::vector<std::pair<float, float>> c(corners);
  float inside = 1e9f;
  for (size_t i = 0; i < c.size(); ++i) {
    const auto [x0, y0] = c[i];
    const auto [x1, y1] = c[(i + 1) % c.size()];
    const float dx = x1 - x0, dy = y1 - y0, len = std::hypot(dx, dy);
    inside = std::min(inside, ((u - x0) * dy - (v - y0) * dx) / -len);
  }
  return inside;
}

float triangle(float u, float v, float ax, float ay, float bx, float by, float cx, float cy) {
  return convex(u, v, {{ax, ay}, {bx, by}, {cx, cy}});
}

}  // namespace

std::shared_ptr<engine::Sprite> houseIcon(int n) {
  return draw(n, [](float u, float v) {
    const float roof = triangle(u, v, 0.1f, 0.52f, 0.9f, 0.52f, 0.5f, 0.9f);
    const float walls = box(u, v, 0.22f, 0.12f, 0.78f, 0.54f);
    const float door = box(u, v, 0.42f, 0.12f, 0.58f, 0.36f);
    return std::max(roof, std::min(walls, -door));
  });
}

std::shared_ptr<engine::Sprite> undoIcon(int n) {
  return draw(n, [](float u, float v) {
    // Three quarters of a ring, open at the lower left, with an arrow head at its upper left end.
    float arc = ring(u, v, 0.55f, 0.45f, 0.27f, 0.065f);
    const float angle = std::atan2(v - 0.45f, u - 0.55f);
    if (angle > 2.3f || angle < -2.4f) arc = -1;
    const float head = triangle(u, v, 0.2f, 0.5f, 0.48f, 0.53f, 0.27f, 0.78f);
    return std::max(arc, head);
  });
}

std::shared_ptr<engine::Sprite> binIcon(int n) {
  return draw(n, [](float u, float v) {
    const float body = convex(u, v, {{0.24f, 0.7f}, {0.32f, 0.1f}, {0.68f, 0.1f}, {0.76f, 0.7f}});
    const float lid = box(u, v, 0.16f, 0.74f, 0.84f, 0.82f);
    const float handle = box(u, v, 0.4f, 0.82f, 0.6f, 0.9f);
    const float slots = std::max({box(u, v, 0.36f, 0.2f, 0.42f, 0.6f), box(u, v, 0.58f, 0.2f, 0.64f, 0.6f)});
    return std::max({std::min(body, -slots), lid, handle});
  });
}

std::shared_ptr<engine::Sprite> eyeIcon(int n) {
  return draw(n, [](float u, float v) {
    // An almond (where two large discs overlap), hollow, with the pupil in the middle.
    auto lens = [&](float grow) {
      return std::min(0.62f + grow - std::hypot(u - 0.5f, v + 0.4f - 0.5f),
                      0.62f + grow - std::hypot(u - 0.5f, v - 0.4f - 0.5f));
    };
    const float outline = std::min(lens(0), -lens(-0.07f));
    const float pupil = 0.13f - std::hypot(u - 0.5f, v - 0.5f);
    return std::max(outline, pupil);
  });
}

std::shared_ptr<engine::Sprite> discIcon(int n) {
  return draw(n, [](float u, float v) { return 0.5f - std::hypot(u - 0.5f, v - 0.5f); });
}

std::shared_ptr<engine::Sprite> triangleIcon(int n) {
  return draw(n, [](float u, float v) { return triangle(u, v, 0.1f, 0.85f, 0.5f, 0.15f, 0.9f, 0.85f); });
}

}  // namespace Pelanor
