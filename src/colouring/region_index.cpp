/*
 * Splits a picture into horizontal runs of equal packed colour and gathers them by colour into
 * regions. The constructor does all the scanning; find hands out a region, and contains and paint
 * then work on its runs alone. Runs are added row by row, left to right, and the binary search in
 * contains depends on that order.
 */
#include "colouring/region_index.h"

#include <algorithm>

namespace Pelanor {

RegionIndex::RegionIndex(std::span<const engine::Color32> pixels, int width, int height)
    : width_(width), height_(height) {
  // Bad sizes or a short buffer leave an empty index of size 0 × 0.
  if (width <= 0 || height <= 0 || pixels.size() < size_t(width) * size_t(height)) {
    width_ = height_ = 0;
    return;
  }
  // Consecutive runs mostly share a colour with the run before; remembering it skips most lookups.
  uint32_t lastKey = 0;
  // Stays valid while the map grows: unordered_map keeps its elements in place when it rehashes.
  Region* last = nullptr;
  for (int y = 0; y < height; ++y) {
    const engine::Color32* row = pixels.data() + size_t(y) * size_t(width);
    int x = 0;
    while (x < width) {
      const uint32_t key = row[x].packed();
      int end = x + 1;
      while (end < width && row[end].packed() == key) ++end;
      if (!last || key != lastKey) {
        auto [it, fresh] = regions_.try_emplace(key);
        last = &it->second;
        lastKey = key;
        if (fresh) last->bounds = {x, y, end - x, 1};
      }
      last->runs.push_back({y, x, end});
      last->bounds = last->bounds.unite({x, y, end - x, 1});
      x = end;
    }
  }
}

const RegionIndex::Region* RegionIndex::find(engine::Color32 colour) const {
  auto it = regions_.find(colour.packed());
  return it == regions_.end() ? nullptr : &it->second;
}

bool RegionIndex::contains(const Region& region, int x, int y) {
  // The first run that ends past (x, y) in scanning order.
  auto it = std::lower_bound(region.runs.begin(), region.runs.end(), std::pair{y, x},
                             [](const Run& r, std::pair<int, int> p) { return r.y < p.first || (r.y == p.first && r.x1 <= p.second); });
  // With a run [3, 6) on the row, x = 5 finds it and passes; x = 6 skips it.
  return it != region.runs.end() && it->y == y && it->x0 <= x;
}

void RegionIndex::paint(const Region& region, std::span<engine::Color32> pixels, engine::Color32 colour) const {
  if (pixels.size() < size_t(width_) * size_t(height_)) return;
  for (const Run& run : region.runs) {
    auto row = pixels.begin() + std::ptrdiff_t(size_t(run.y) * size_t(width_));
    std::fill(row + run.x0, row + run.x1, colour);
  }
}

}  // namespace Pelanor
