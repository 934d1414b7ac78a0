#include "platform/input/collider2d.h"

#include <nlohmann/json.hpp>

#include "platform/core/node.h"

namespace engine {

bool Collider2D::overlapPoint(Vector2 worldPoint) const {
  if (!node()) return false;
  return containsLocal(node()->toLocal(Vector3(worldPoint.x, worldPoint.y, node()->worldPosition().z)).xy());
}

void Collider2D::dump(nlohmann::json& out) const {
  Component::dump(out);
  out["offset"] = {offset.x, offset.y};
}

}  // namespace engine
