/*
 * Casts a world ray against a box by moving the ray into the node's local space, where the box is
 * axis-aligned, and narrowing the stretch of ray that lies between each pair of faces.
 */
#include "platform/input/box_collider3d.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/core/node.h"

namespace engine {

std::optional<float> BoxCollider3D::intersect(Vector3 origin, Vector3 direction) const {
  if (!node()) return std::nullopt;
  // An affine map keeps the ray's parameter, so the slab test runs in local space.
  const std::optional<Matrix4> inv = node()->worldMatrix().inverted();
  if (!inv) return std::nullopt;  // a box scaled to nothing
  const Vector3 o = inv->transformPoint(origin);
  const Vector3 d = inv->transformVector(direction);
  // Taking fabs of the size keeps lo <= hi when a size is negative.
  const float lo[3] = {center.x - std::fabs(size.x) / 2, center.y - std::fabs(size.y) / 2, center.z - std::fabs(size.z) / 2};
  const float hi[3] = {center.x + std::fabs(size.x) / 2, center.y + std::fabs(size.y) / 2, center.z + std::fabs(size.z) / 2};
  const float os[3] = {o.x, o.y, o.z}, ds[3] = {d.x, d.y, d.z};
  // Starting at 0 drops boxes behind the origin and gives 0 for an origin inside.
  float tmin = 0, tmax = std::numeric_limits<float>::infinity();
  for (int a = 0; a < 3; ++a) {
    // A ray parallel to this pair of faces never crosses them, so it misses or the axis sets no
    // limit; dividing here could give 0/0.
    if (std::fabs(ds[a]) < 1e-12f) {
      if (os[a] < lo[a] || os[a] > hi[a]) return std::nullopt;
      continue;
    }
    float t1 = (lo[a] - os[a]) / ds[a], t2 = (hi[a] - os[a]) / ds[a];
    if (t1 > t2) std::swap(t1, t2);
    tmin = std::max(tmin, t1);
    tmax = std::min(tmax, t2);
    // Strictly greater, so a flat box, where both faces give the same t, still counts.
    if (tmin > tmax) return std::nullopt;
  }
  // Counted in lengths of direction: from z = -5 along (0, 0, 2), a unit box at the origin gives
  // 4.5 / 2 = 2.25.
  return tmin;
}

void BoxCollider3D::dump(nlohmann::json& out) const {
  Component::dump(out);
  out["center"] = {center.x, center.y, center.z};
  out["size"] = {size.x, size.y, size.z};
}

}  // namespace engine
