// RegionIndex: every colour of a colour map with the pixel runs that hold it, built once when a
// picture loads, so a fill touches only its own region instead of scanning the whole picture.
#pragma once

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/region_mask.h"

namespace Pelanor {

class RegionIndex {
 public:
  // One horizontal stretch of equal pixels: columns [x0, x1) of row y.
  using Run = engine::PixelRun;
  struct Region {
    std::vector<Run> runs;  // bottom row first, left to right
    engine::RectInt bounds;  // pixel grid rectangle holding every run
  };

  RegionIndex() = default;
  // pixels: width × height, bottom row first (the pixel grid); equality is on all four channels.
  RegionIndex(std::span<const engine::Color32> pixels, int width, int height);

  // Null when no pixel has this colour.
  const Region* find(engine::Color32 colour) const;
  // Sets every pixel of the region to colour in a buffer laid out as the indexed pixels.
  void paint(const Region& region, std::span<engine::Color32> pixels, engine::Color32 colour) const;
  // Whether (x, y) of the pixel grid lies in the region.
  static bool contains(const Region& region, int x, int y);
  size_t regionCount() const { return regions_.size(); }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  int width_ = 0, height_ = 0;
  std::unordered_map<uint32_t, Region> regions_;
};

}  // namespace Pelanor
