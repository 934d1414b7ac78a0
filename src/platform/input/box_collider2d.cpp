/*
 * Tests a local point against a rectangle by its distance from the centre on each axis, and adds
 * the size to the collider's dump.
 */
#include "platform/input/box_collider2d.h"

#include <cmath>

#include <nlohmann/json.hpp>

namespace engine {

bool BoxCollider2D::containsLocal(Vector2 p) const {
  const Vector2 d = p - offset;
  // Size (4, 2) at offset (1, 0) reaches x = 3 and y = 1, both included; fabs lets a negative size
  // cover the same area.
  return std::fabs(d.x) <= std::fabs(size.x) / 2 && std::fabs(d.y) <= std::fabs(size.y) / 2;
}

void BoxCollider2D::dump(nlohmann::json& out) const {
  Collider2D::dump(out);
  out["size"] = {size.x, size.y};
}

}  // namespace engine
