// Point-coverage checks over importer output.
#pragma once

#include <string>
#include <vector>

#include "platform/svg/svg_importer.h"

namespace engine::svgtest {

// The three cross products tell on which side of each edge p lies. Only mixed signs mean outside,
// so either winding works and points on an edge count as covered.
inline bool inTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
  auto side = [](Vector2 o, Vector2 u, Vector2 v) { return (u.x - o.x) * (v.y - o.y) - (u.y - o.y) * (v.x - o.x); };
  float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
  bool anyNeg = d1 < 0 || d2 < 0 || d3 < 0, anyPos = d1 > 0 || d2 > 0 || d3 > 0;
  return !(anyNeg && anyPos);
}

inline bool covers(const Geometry& g, Vector2 p) {
  // Adding 2 to i avoids the unsigned wrap that size() - 2 would give on an empty list.
  for (size_t i = 0; i + 2 < g.triangles.size(); i += 3)
    if (inTriangle(p, g.triangles[i], g.triangles[i + 1], g.triangles[i + 2])) return true;
  return false;
}

inline std::string svg(const std::string& body) {
  return "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='200'>" + body + "</svg>";
}

// Imports, expecting success.
inline std::vector<Geometry> geometries(const std::string& body) {
  auto r = importSvg(svg(body));
  // The failure is not fatal and the value is still returned, so callers check the size before
  // indexing.
  if (!r.ok()) ADD_FAILURE() << r.error << "\n  for: " << body;
  return r.value;
}

}  // namespace engine::svgtest
