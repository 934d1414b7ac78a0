/*
 * Takes a world point into the node's local units and leaves the shape test to the subclass's
 * containsLocal. With no node, or no local point to be had, the answer is false.
 */
#include "platform/input/collider2d.h"

#include <nlohmann/json.hpp>

#include "platform/core/node.h"

namespace engine {

bool Collider2D::overlapPoint(Vector2 worldPoint) const {
  const std::optional<Vector2> local = node() ? node()->localPointUnder(worldPoint) : std::nullopt;
  return local && containsLocal(*local);
}

void Collider2D::dump(nlohmann::json& out) const {
  Component::dump(out);
  out["offset"] = {offset.x, offset.y};
}

}  // namespace engine
