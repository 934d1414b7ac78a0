/*
 * Checks that buildMeshData joins a list of coloured triangle geometries, in order, into one mesh
 * with a colour for each vertex, first from hand-made triangles and then from an imported SVG.
 */
#include <gtest/gtest.h>

#include "platform/svg/mesh_data.h"

namespace engine {
namespace {

TEST(MeshData, ConcatenatesGeometriesWithTheirColours) {
  std::vector<Geometry> g = {
      {{{0, 0}, {10, 0}, {0, 10}}, true, Color::black()},
      {{{1, 1}, {2, 1}, {1, 2}, {5, 5}, {6, 5}, {5, 6}}, false, Color{1, 0, 0, 0.5f}},
  };
  MeshData m = buildMeshData(g);
  ASSERT_EQ(m.vertices.size(), 9u);
  ASSERT_EQ(m.colors.size(), 9u);
  ASSERT_EQ(m.indices.size(), 9u);
  EXPECT_EQ(m.vertices[1], (Vector3{10, 0, 0}));
  EXPECT_EQ(m.colors[0], (Color32{0, 0, 0, 255}));
  // Alpha 0.5 × 255 = 127.5 is cut to 127, not rounded up.
  EXPECT_EQ(m.colors[8], (Color32{255, 0, 0, 127}));
  for (uint32_t i = 0; i < 9; ++i) EXPECT_LT(m.indices[i], 9u);
  // Index 4 is past the first geometry's three vertices, so it must reach the second one's second
  // corner.
  EXPECT_EQ(m.vertices[m.indices[4]], (Vector3{2, 1, 0}));

  MeshData flipped = buildMeshData(g, {2, true});
  // Scale 2 and the flip turn (0, 10) into (0, -20).
  EXPECT_EQ(flipped.vertices[2], (Vector3{0, -20, 0}));
}

TEST(MeshData, FromAnImportedSvg) {
  auto r = importSvg("<svg><rect width='10' height='10' fill='#000' stroke='#fff'/></svg>");
  ASSERT_TRUE(r.ok()) << r.error;
  MeshData m = buildMeshData(r.value);
  EXPECT_EQ(m.vertices.size(), r.value[0].triangles.size() + r.value[1].triangles.size());
  EXPECT_EQ(m.colors.front(), (Color32{0, 0, 0, 255}));
  EXPECT_EQ(m.colors.back(), (Color32{255, 255, 255, 255}));
  EXPECT_TRUE(buildMeshData({}).indices.empty());
}

}  // namespace
}  // namespace engine
