// Fuzzes the SVG importer end to end: any text must give geometries or an error, never a fault.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/svg/mesh_data.h"
#include "platform/svg/svg_importer.h"
#include "platform/svg/svg_limits.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto result = engine::importSvg(text);
  if (!result.ok()) {
    if (!result.value.empty()) __builtin_trap();  // an error never comes with partial output
    return 0;
  }
  size_t vertices = 0;
  for (const engine::Geometry& g : result.value) {
    if (g.triangles.size() % 3 != 0 || g.triangles.empty()) __builtin_trap();
    for (engine::Vector2 p : g.triangles)
      if (!std::isfinite(p.x) || !std::isfinite(p.y)) __builtin_trap();
    if (!(g.color.a > 0) || g.color.a > 1) __builtin_trap();
    vertices += g.triangles.size();
  }
  if (vertices > engine::SvgLimits::kMaxTriangleVertices) __builtin_trap();
  engine::MeshData mesh = engine::buildMeshData(result.value);
  if (mesh.indices.size() != vertices) __builtin_trap();
  return 0;
}
