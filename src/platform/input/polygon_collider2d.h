// PolygonCollider2D: one or more closed outlines in local units. A point is inside by the even-odd
// rule over all outlines (so an outline inside another is a hole) or when it lies on an edge.
#pragma once

#include <vector>

#include "platform/input/collider2d.h"

namespace engine {

class PolygonCollider2D : public ComponentOf<PolygonCollider2D, Collider2D> {
 public:
  const char* typeName() const override { return "PolygonCollider2D"; }
  std::vector<std::vector<Vector2>> paths;

  // Replaces every outline with this one (the shape of a piece cut from a picture).
  void setOutline(std::vector<Vector2> points);
  void setPath(size_t index, std::vector<Vector2> points);
  size_t pathCount() const { return paths.size(); }

  bool containsLocal(Vector2 localPoint) const override;
  void dump(nlohmann::json& out) const override;

  // How close to an edge, in local units, still counts as on it.
  static constexpr float kEdgeTolerance = 1e-4f;
};

}  // namespace engine
