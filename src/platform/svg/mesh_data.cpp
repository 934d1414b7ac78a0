/*
 * Merges geometries into one mesh, giving each triangle corner its own vertex, colour and index,
 * so the three arrays keep equal lengths.
 */
#include "platform/svg/mesh_data.h"

namespace engine {

MeshData buildMeshData(const std::vector<Geometry>& geometries, const MeshDataOptions& options) {
  MeshData mesh;
  size_t total = 0;
  // Rounding down drops a trailing partial triangle: 7 points count as 6.
  for (const Geometry& g : geometries) total += g.triangles.size() / 3 * 3;
  mesh.vertices.reserve(total);
  mesh.colors.reserve(total);
  mesh.indices.reserve(total);
  float ySign = options.flipY ? -1.0f : 1.0f;
  for (const Geometry& g : geometries) {
    Color32 c = g.color.to32();
    size_t n = g.triangles.size() / 3 * 3;
    for (size_t i = 0; i < n; ++i) {
      Vector2 p = g.triangles[i];
      mesh.indices.push_back(static_cast<uint32_t>(mesh.vertices.size()));
      mesh.vertices.push_back({p.x * options.unitsPerPixel, p.y * options.unitsPerPixel * ySign, 0});
      mesh.colors.push_back(c);
    }
  }
  return mesh;
}

}  // namespace engine
