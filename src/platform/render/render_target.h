// RenderTarget: an offscreen RGBA surface a camera can render into; its pixels can be read back.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace engine {

class RenderTarget {
 public:
  RenderTarget(int width, int height) : width_(width), height_(height), pixels_(size_t(width) * size_t(height)) {}
  virtual ~RenderTarget() = default;
  int width() const { return width_; }
  int height() const { return height_; }
  // Pixels bottom row first, as textures store them.
  std::vector<Color32>& pixels() { return pixels_; }
  const std::vector<Color32>& pixels() const { return pixels_; }

 private:
  int width_, height_;
  std::vector<Color32> pixels_;
};

}  // namespace engine
