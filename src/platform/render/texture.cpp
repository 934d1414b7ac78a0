/*
 * Holds an image and records what changed in it, so that a renderer can bring its own copy up to
 * date. Edits to CPU pixels widen one dirty rectangle, which apply() publishes as applied_ while
 * raising version_. A device-only texture goes another way: its writes queue in pending_ and raise
 * the version at once, with no apply() needed.
 */
#include "platform/render/texture.h"

#include <algorithm>
#include <atomic>

#include "platform/render/device_copy.h"

namespace engine {

namespace {
// Gives the empty rectangle when nothing overlaps. For a width of 4, x = -2 with width 5 becomes x
// = 0 with width 3.
RectInt clipTo(RectInt r, int width, int height) {
  const int x0 = std::max(0, r.x), y0 = std::max(0, r.y);
  const int x1 = std::min(width, r.x + r.width), y1 = std::min(height, r.y + r.height);
  return x1 > x0 && y1 > y0 ? RectInt{x0, y0, x1 - x0, y1 - y0} : RectInt{};
}
bool inside(RectInt inner, RectInt outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
         inner.y + inner.height <= outer.y + outer.height;
}
}  // namespace

Texture::Texture(int width, int height, std::vector<Color32> pixels)
    : width_(std::max(0, width)), height_(std::max(0, height)), pixels_(std::move(pixels)) {
  // Atomic, so textures made on different threads still get different serials.
  static std::atomic<uint64_t> made{0};
  serial_ = ++made;
  const size_t n = size_t(width_) * size_t(height_);
  if (pixels_.size() != n) pixels_.assign(n, Color32{0, 0, 0, 0});
  applied_ = {0, 0, width_, height_};
}

Texture::~Texture() = default;

Color32 Texture::getPixel(int x, int y) const {
  if (deviceOnly_ || x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
  return pixels_[size_t(y) * size_t(width_) + size_t(x)];
}

void Texture::setPixel(int x, int y, Color32 c) {
  if (deviceOnly_ || x < 0 || y < 0 || x >= width_ || y >= height_) return;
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
  const RectInt c = clipTo(r, width_, height_);
  if (!c.empty() && !deviceOnly_) dirty_ = dirty_.unite(c);
}

void Texture::continues(const Texture& earlier, int dx, int dy) {
  serial_ = earlier.serial_;
  version_ = earlier.version_;
  originX_ = earlier.originX_ + dx;
  originY_ = earlier.originY_ + dy;
  // Changes marked before this call are forgotten; mark what differs from the earlier texture
  // after it.
  applied_ = {};
  dirty_ = {};
}

void Texture::apply() {
  // With nothing dirty the version stays, so an idle apply() causes no new upload.
  if (dirty_.empty()) return;
  applied_ = dirty_;
  dirty_ = {};
  ++version_;
}

std::shared_ptr<Texture> Texture::deviceOnly(int width, int height) {
  // Made at 0 × 0 so that no pixels are allocated; the real size is set afterwards.
  auto t = std::make_shared<Texture>(0, 0);
  t->width_ = std::max(0, width);
  t->height_ = std::max(0, height);
  t->applied_ = {0, 0, t->width_, t->height_};
  t->deviceOnly_ = true;
  return t;
}

void Texture::fillRuns(std::span<const PixelRun> runs, RectInt bounds, Color32 colour, std::shared_ptr<const void> keep) {
  if (!deviceOnly_ || runs.empty()) return;
  const RectInt r = clipTo(bounds, width_, height_);  // the renderer writes nothing outside it
  if (r.empty()) return;
  pending_.push_back({r, colour, runs, std::move(keep), {}});
  ++version_;
}

void Texture::clearRect(RectInt rect) {
  const RectInt r = clipTo(rect, width_, height_);
  if (!deviceOnly_ || r.empty()) return;
  // Only writes wholly inside are hidden by the clear. One that sticks out stays queued, and since
  // the queue runs oldest first the clear still wins where they overlap.
  std::erase_if(pending_, [&](const PendingWrite& w) { return inside(w.rect, r); });
  pending_.push_back({r, Color32{0, 0, 0, 0}, {}, nullptr, {}});
  ++version_;
}

void Texture::writePixels(RectInt rect, std::span<const Color32> pixels, std::span<const PixelRun> runs,
                          std::shared_ptr<const void> keep) {
  // The rectangle is refused rather than clipped: pixels has one entry per texel of rect, so a cut
  // rectangle would no longer match its rows.
  if (!deviceOnly_ || rect.empty() || clipTo(rect, width_, height_) != rect ||
      pixels.size() != size_t(rect.width) * size_t(rect.height))
    return;
  // A write along runs may leave gaps where older writes must still show, so only a full one drops
  // them.
  if (runs.empty()) std::erase_if(pending_, [&](const PendingWrite& w) { return inside(w.rect, rect); });
  pending_.push_back({rect, Color32{0, 0, 0, 0}, runs, std::move(keep), pixels});
  applied_ = rect;
  ++version_;
}

bool Texture::hasDeviceCopy() const {
  // An entry can outlast its renderer, so having entries is not enough: one device must still be
  // alive.
  return std::any_of(copies_.begin(), copies_.end(), [](const auto& c) { return !c->device.expired(); });
}

}  // namespace engine
