/*
 * Casts a ray by testing the live boxes one by one and keeping the best hit so far, and builds the
 * ray that belongs to a screen point.
 */
#include "platform/input/physics3d.h"

#include "platform/core/engine.h"
#include "platform/input/box_collider3d.h"
#include "platform/render/camera.h"

namespace engine {

std::optional<RaycastHit3D> Physics3D::raycast(const Engine& engine, Vector3 origin, Vector3 direction,
                                               float maxDistance, uint32_t layerMask) {
  const float len = direction.length();
  // Negated comparisons, so that a NaN length or distance also ends here, before the division.
  if (!(len > 0) || !(maxDistance >= 0)) return std::nullopt;
  // With a unit direction t is a distance and can be compared with maxDistance: (0, 0, 5) becomes
  // (0, 0, 1).
  const Vector3 dir = direction / len;
  std::optional<RaycastHit3D> best;
  for (BoxCollider3D* box : *engine.liveComponents<BoxCollider3D>()) {
    if (!box->enabled || !inLayerMask(box->node()->layer, layerMask)) continue;
    auto t = box->intersect(origin, dir);
    if (t && *t <= maxDistance && (!best || *t <= best->distance)) best = RaycastHit3D{box, origin + dir * *t, *t};
  }
  return best;
}

Ray Physics3D::screenPointToRay(const Camera& camera, Vector2 screenPoint) {
  const Vector2 w = camera.screenToWorld(screenPoint);
  const float z = camera.node() ? camera.node()->worldPosition().z : 0.0f;
  return {{w.x, w.y, z}, {0, 0, 1}};
}

}  // namespace engine
