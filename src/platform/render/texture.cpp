#include "platform/render/texture.h"

#include <algorithm>
#include <atomic>

#include "platform/render/device_copy.h"

namespace engine {

Texture::Texture(int width, int height, std::vector<Color32> pixels)
    : width_(std::max(0, width)), height_(std::max(0, height)), pixels_(std::move(pixels)) {
  static std::atomic<uint64_t> made{0};
  serial_ = ++made;
  const size_t n = size_t(width_) * size_t(height_);
  if (pixels_.size() != n) pixels_.assign(n, Color32{0, 0, 0, 0});
  applied_ = {0, 0, width_, height_};
}

Texture::~Texture() = default;

Color32 Texture::getPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
  return pixels_[size_t(y) * size_t(width_) + size_t(x)];
}

void Texture::setPixel(int x, int y, Color32 c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[size_t(y) * size_t(width_) + size_t(x)] = c;
  markDirty({x, y, 1, 1});
}

void Texture::setPixels(std::span<const Color32> p) {
  if (p.size() != pixels_.size()) return;
  std::copy(p.begin(), p.end(), pixels_.begin());
  markDirty({0, 0, width_, height_});
}

void Texture::fill(Color32 c) {
  std::fill(pixels_.begin(), pixels_.end(), c);
  markDirty({0, 0, width_, height_});
}

void Texture::markDirty(RectInt r) {
  const int x0 = std::max(0, r.x), y0 = std::max(0, r.y);
  const int x1 = std::min(width_, r.x + r.width), y1 = std::min(height_, r.y + r.height);
  if (x1 <= x0 || y1 <= y0) return;
  dirty_ = dirty_.unite({x0, y0, x1 - x0, y1 - y0});
}

void Texture::continues(const Texture& earlier, int dx, int dy) {
  serial_ = earlier.serial_;
  version_ = earlier.version_;
  originX_ = earlier.originX_ + dx;
  originY_ = earlier.originY_ + dy;
  applied_ = {};
  dirty_ = {};
}

void Texture::apply() {
  if (dirty_.empty()) return;
  applied_ = dirty_;
  dirty_ = {};
  ++version_;
}

}  // namespace engine
