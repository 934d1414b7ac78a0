// Physics2D: point queries against the 2D hit areas of the live tree (active nodes, enabled
// colliders). Several hits are ordered topmost first: higher draw order, then later in tree order,
// the order the screen draws them.
#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/input/layer_mask.h"

namespace engine {

class Collider2D;
class Engine;

class Physics2D {
 public:
  // The topmost collider at the world point, or nullptr.
  static Collider2D* overlapPoint(const Engine& engine, Vector2 worldPoint, uint32_t layerMask = kAllLayers);
  static std::vector<Collider2D*> overlapPointAll(const Engine& engine, Vector2 worldPoint,
                                                  uint32_t layerMask = kAllLayers);
};

}  // namespace engine
