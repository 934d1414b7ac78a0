// A region's mask is the same whether it is built from an index's runs or by scanning the map:
// opaque white exactly on the region, clear white elsewhere, runs past the edges clipped.
#include <gtest/gtest.h>

#include "platform/render/region_mask.h"
#include "platform/render/texture.h"

namespace {

using namespace engine;

TEST(RegionMask, RunsAndScanGiveTheSameMask) {
  constexpr Color32 R{200, 10, 10, 255}, G{10, 200, 10, 255}, K{0, 0, 0, 255};
  // 4 × 3, bottom row first: R sits in two stretches of row 0 and one of row 2.
  Texture map(4, 3, {R, R, K, R,  //
                     G, G, K, G,  //
                     K, R, R, R});
  const PixelRun runs[] = {{0, 0, 2}, {0, 3, 9}, {2, 1, 4}, {-1, 0, 4}, {3, 0, 4}};  // the last three clip
  const auto fromRuns = regionMask(4, 3, runs);
  const auto scanned = regionMask(map, R);
  ASSERT_EQ(fromRuns->width(), 4);
  ASSERT_EQ(fromRuns->height(), 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) {
      const bool inside = map.getPixel(x, y) == R;
      const Color32 want = inside ? Color32{255, 255, 255, 255} : Color32{255, 255, 255, 0};
      EXPECT_EQ(fromRuns->getPixel(x, y), want) << x << "," << y;
      EXPECT_EQ(scanned->getPixel(x, y), want) << x << "," << y;
    }
  EXPECT_EQ(fromRuns->filterMode, FilterMode::Point);  // no blending across the region's edge
  EXPECT_EQ(regionMask(map, Color32{1, 2, 3, 255})->getPixel(0, 0).a, 0);
}

}  // namespace
