/*
 * Turns a template, a path or a touch point into what the drawing controllers need. A stroke is
 * made by cloneStroke, gets its first position from startAt, and is then given the whole smoothed
 * path by showPath whenever the path grows.
 */
#include "drawing/stroke_kit.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/engine.h"
#include "platform/render/stroke_renderer.h"
#include "shell/pelanor_config.h"

namespace Pelanor {

engine::StrokeRenderer* cloneStroke(engine::Engine& engine, const engine::StrokeRenderer& templ, engine::Node* parent) {
  const engine::Node* node = templ.node();
  if (!node) return nullptr;
  if (!parent) parent = node->parent();
  if (!parent) return nullptr;
  engine::Node* copy = engine.instantiate(*node, parent);
  // The copy of an inactive template needs switching on before it can show.
  copy->setActive(true);
  return copy->get<engine::StrokeRenderer>();  // a clone's components are copies: the material too
}

void showPath(engine::StrokeRenderer& stroke, const Path& path) {
  stroke.setPositionCount(size_t(path.GetPointsCount()));
  stroke.setPositions(path.SmoothedPoints);
}

void startAt(engine::StrokeRenderer& stroke, engine::Vector2 point) {
  const engine::Vector3 first{point.x, point.y, 0};
  stroke.setPositions(std::span<const engine::Vector3>(&first, 1));
}

engine::Color randomPaletteColour(engine::Random& random) {
  const Palette& palette = Config::sharedConfig().ColorDict;
  if (palette.empty()) return engine::Color::white();
  const int count = int(palette.size());
  // With 12 entries the draw spans 0 to 11.99, which truncates to 0 to 11; the clamp keeps the
  // index inside the palette whatever the rounding does.
  const int index = std::clamp(int(random.rangeFloat(0.0f, float(count) - 0.01f)), 0, count - 1);
  return palette[size_t(index)].color;
}

std::string touchPointText(engine::Vector2 p) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "(%.1f, %.1f, 0.0)", double(p.x), double(p.y));
  return buf;
}

}  // namespace Pelanor
