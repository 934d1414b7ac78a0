// Mesh: triangles with per-vertex positions, colours and (optionally) UVs.
// IMPORTANT: after editing the vectors in place, call markChanged() so caches redraw it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace engine {

struct Mesh {
  std::vector<Vector3> vertices;
  std::vector<Color32> colors;  // one per vertex, or empty (white)
  std::vector<Vector2> uv;      // one per vertex, or empty (untextured)
  std::vector<int> triangles;   // three indices a triangle
  uint64_t revision = 0;
  void markChanged() { ++revision; }
  void clear() { vertices.clear(); colors.clear(); uv.clear(); triangles.clear(); markChanged(); }
};

}  // namespace engine
