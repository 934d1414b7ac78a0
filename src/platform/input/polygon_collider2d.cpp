/*
 * Decides whether a point is inside by checking each edge for closeness and counting the edges a
 * ray from the point crosses.
 */
#include "platform/input/polygon_collider2d.h"

#include <nlohmann/json.hpp>

namespace engine {

namespace {

bool onSegment(Vector2 p, Vector2 a, Vector2 b, float tolerance) {
  const Vector2 ab = b - a, ap = p - a;
  const float len2 = ab.dot(ab);
  // The nearest point of the edge as a fraction from a to b; an edge of zero length uses a and
  // avoids the division.
  const float t = len2 > 0 ? std::clamp(ap.dot(ab) / len2, 0.0f, 1.0f) : 0.0f;
  return Vector2::distance(p, a + ab * t) <= tolerance;
}

}  // namespace

void PolygonCollider2D::setOutline(std::vector<Vector2> points) {
  paths.clear();
  paths.push_back(std::move(points));
}

void PolygonCollider2D::setPath(size_t index, std::vector<Vector2> points) {
  // Skipped indices become empty paths, which containsLocal passes over.
  if (paths.size() <= index) paths.resize(index + 1);
  paths[index] = std::move(points);
}

bool PolygonCollider2D::containsLocal(Vector2 local) const {
  const Vector2 p = local - offset;
  // One flag for all paths: a point within an outline and its hole flips it twice and ends
  // outside.
  bool inside = false;
  for (const auto& path : paths) {
    const size_t n = path.size();
    if (n < 2) continue;
    // j trails i and starts at the last point, so the closing edge is included.
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
      const Vector2 a = path[i], b = path[j];
      if (onSegment(p, a, b, kEdgeTolerance)) return true;
      // Crossing test of a ray towards +x; the half-open comparison counts a shared vertex once.
      if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
  }
  return inside;
}

void PolygonCollider2D::dump(nlohmann::json& out) const {
  Collider2D::dump(out);
  size_t points = 0;
  for (auto& p : paths) points += p.size();
  out["paths"] = paths.size();
  out["points"] = points;
}

}  // namespace engine
