// Geometries → one indexed triangle mesh with a colour per vertex, ready for the renderer's mesh.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/svg/svg_importer.h"

namespace engine {

struct MeshData {
  std::vector<Vector3> vertices;
  std::vector<Color32> colors;
  std::vector<uint32_t> indices;  // three per triangle
};

struct MeshDataOptions {
  float unitsPerPixel = 1;
  bool flipY = false;  // false keeps SVG's downward y
};

// Geometries in order, so later ones draw over earlier ones; z is 0.
MeshData buildMeshData(const std::vector<Geometry>& geometries, const MeshDataOptions& options = {});

}  // namespace engine
