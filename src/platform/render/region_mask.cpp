/*
 * Builds white, point-filtered masks in which alpha alone marks the region: each starts clear,
 * then gets opaque texels from runs or a colour match.
 */
#include "platform/render/region_mask.h"

#include <algorithm>
#include <vector>

#include "platform/render/texture.h"

namespace engine {

namespace {

constexpr Color32 kInside{255, 255, 255, 255};
constexpr Color32 kOutside{255, 255, 255, 0};

std::shared_ptr<Texture> blankMask(int width, int height) {
  // Clamped before the cast, which would turn -1 into a huge count.
  const size_t n = size_t(std::max(0, width)) * size_t(std::max(0, height));
  auto mask = std::make_shared<Texture>(width, height, std::vector<Color32>(n, kOutside));
  mask->filterMode = FilterMode::Point;
  return mask;
}

}  // namespace

std::shared_ptr<Texture> regionMask(int width, int height, std::span<const PixelRun> runs) {
  auto mask = blankMask(width, height);
  auto px = mask->pixels();
  const int w = mask->width(), h = mask->height();
  for (const PixelRun& run : runs) {
    if (run.y < 0 || run.y >= h) continue;
    // x1 is exclusive: at width 8, a run from -2 to 3 fills texels 0 to 2, while 9 to 12 clips to
    // 9 and 8 and is skipped.
    const int x0 = std::max(0, run.x0), x1 = std::min(w, run.x1);
    if (x0 < x1) std::fill(px.begin() + (size_t(run.y) * size_t(w) + size_t(x0)), px.begin() + (size_t(run.y) * size_t(w) + size_t(x1)), kInside);
  }
  return mask;
}

std::shared_ptr<Texture> regionMask(const Texture& map, Color32 region) {
  auto mask = blankMask(map.width(), map.height());
  auto src = map.pixels();
  auto dst = mask->pixels();
  // The mask has the map's size, so i is the same texel in both.
  for (size_t i = 0; i < src.size(); ++i)
    if (src[i] == region) dst[i] = kInside;
  return mask;
}

}  // namespace engine
