// Physics3D: ray casts against the 3D box colliders of the live tree, in world space through the
// node transforms; and the ray of a screen point for a camera.
#pragma once

#include <optional>

#include "platform/core/math.h"
#include "platform/input/layer_mask.h"

namespace engine {

class BoxCollider3D;
class Camera;
class Engine;

struct Ray {
  Vector3 origin;
  Vector3 direction;  // unit length
};

struct RaycastHit3D {
  BoxCollider3D* collider = nullptr;
  Vector3 point;
  float distance = 0;
};

class Physics3D {
 public:
  // The nearest hit within maxDistance (ties: the later in tree order), or nothing.
  static std::optional<RaycastHit3D> raycast(const Engine& engine, Vector3 origin, Vector3 direction,
                                             float maxDistance, uint32_t layerMask = kAllLayers);
  static std::optional<RaycastHit3D> raycast(const Engine& engine, const Ray& ray, float maxDistance,
                                             uint32_t layerMask = kAllLayers) {
    return raycast(engine, ray.origin, ray.direction, maxDistance, layerMask);
  }
  // The camera is orthographic and looks along +z: the ray starts at the world point under the
  // screen point, at the camera's depth.
  static Ray screenPointToRay(const Camera& camera, Vector2 screenPoint);
};

}  // namespace engine
