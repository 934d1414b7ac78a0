/*
 * Limits a wheel's touches to the arc its buttons ride on, using the first ArcShape component on
 * the same node, or the plain Graphic test if there is none.
 */
#include "shell/wheel/wheel_hit_area.h"

#include <cmath>

bool WheelHitArea::hitTest(engine::Vector2 p) const {
  const wheel::ArcShape* arc = nullptr;
  if (engine::Node* n = node())
    for (auto& c : n->components())
      if ((arc = dynamic_cast<const wheel::ArcShape*>(c.get()))) break;
  if (!arc) return Graphic::hitTest(p);
  if (!arc->arcHasButtons()) return false;
  const float r = float(arc->arcRadius());
  const float dx = p.x, dy = p.y + float(arc->arcCentreDepth());
  const float d = std::hypot(dx, dy);
  if (d < r - bandHalfWidth || d > r + bandHalfWidth || r <= 0) return false;
  const float fromTop = std::fabs(std::atan2(dx, dy)) * 180.0f / 3.1415927f;
  // Widens each end by the half-width as an angle: 58 on a radius of 580 adds about 5.7 degrees.
  return fromTop <= arc->arcHalfSpanDegrees() + bandHalfWidth / r * 180.0f / 3.1415927f;
}
