// BoxCollider2D: an axis-aligned rectangle of the node's local space, centred on offset.
#pragma once

#include "platform/input/collider2d.h"

namespace engine {

class BoxCollider2D : public ComponentOf<BoxCollider2D, Collider2D> {
 public:
  const char* typeName() const override { return "BoxCollider2D"; }
  Vector2 size{1, 1};

  bool containsLocal(Vector2 localPoint) const override;
  void dump(nlohmann::json& out) const override;
};

}  // namespace engine
