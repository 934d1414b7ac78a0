// BoxCollider3D: a box of the node's local space (center, size) that 3D ray casts hit. A size of 0
// on an axis is a flat box, still hit.
#pragma once

#include <optional>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {

class BoxCollider3D : public ComponentOf<BoxCollider3D> {
 public:
  const char* typeName() const override { return "BoxCollider3D"; }
  Vector3 center;
  Vector3 size{1, 1, 1};

  // Distance along the world ray (direction of any length) to the box's surface, or nothing;
  // 0 when the origin lies inside.
  std::optional<float> intersect(Vector3 origin, Vector3 direction) const;
  void dump(nlohmann::json& out) const override;
};

}  // namespace engine
