// Collider2D: an invisible 2D hit area on a node, in the node's local units; point queries
// (Physics2D) and pointer events find it. Edges count as inside.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {

class Collider2D : public Component {
 public:
  Vector2 offset;  // local units, added to every point of the shape

  // Whether a world point lies on the shape, through the node's world transform.
  bool overlapPoint(Vector2 worldPoint) const;
  // Whether a point in the node's local units lies on the shape.
  virtual bool containsLocal(Vector2 localPoint) const = 0;

  void dump(nlohmann::json& out) const override;
};

}  // namespace engine
