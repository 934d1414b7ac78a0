// Texture: RGBA8 pixels kept on the CPU, bottom row first, and uploaded lazily by the renderer.
//
// Edit pixels (setPixel, pixels(), markDirty), then apply(): the next draw uploads only the
// rectangle changed since the previous apply, not the whole image.
// IMPORTANT: writes through pixels() are invisible until markDirty() names the rectangle.
//
// A device-only texture (Texture::deviceOnly) keeps no CPU pixels at all: it is changed by
// fillRuns and clearRect, which the renderer writes straight into its device copy at the next
// upload, one pass over the changed pixels (fill layers: a tap writes its region and nothing else).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/core/math.h"

namespace engine {

enum class FilterMode { Point, Bilinear, Trilinear };  // trilinear draws as bilinear (no mipmaps)

// Columns [x0, x1) of row y (bottom row first).
struct PixelRun {
  int32_t y, x0, x1;
};

class Texture {
 public:
  // Pixels bottom row first; a size that does not match gives a transparent image of that size.
  Texture(int width, int height, std::vector<Color32> pixels = {});
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  FilterMode filterMode = FilterMode::Bilinear;

  // Out-of-range reads give transparent black; out-of-range writes are ignored.
  Color32 getPixel(int x, int y) const;
  void setPixel(int x, int y, Color32 c);
  std::span<Color32> pixels() { return pixels_; }
  std::span<const Color32> pixels() const { return pixels_; }
  std::span<Color32> row(int y) { return {pixels_.data() + size_t(y) * size_t(width_), size_t(width_)}; }
  // Replaces every pixel (the whole image becomes dirty).
  void setPixels(std::span<const Color32> pixels);
  void fill(Color32 c);

  // Grows the changed rectangle (clipped to the image).
  void markDirty(RectInt r);
  RectInt dirtyRect() const { return dirty_; }
  // Makes the changes so far visible; the renderer uploads just their rectangle.
  void apply();
  // Bumped by every apply(); the renderer compares it with what it uploaded.
  uint64_t version() const { return version_; }
  RectInt lastAppliedRect() const { return applied_; }
  // Unique among all images ever made: tells a new texture from an old one at its address.
  uint64_t serial() const { return serial_; }
  // This texture is `earlier` grown or cut (its pixels copied in, texel (x, y) here showing
  // earlier's (x + dx, y + dy)): it takes earlier's serial and version, so its next apply() reads
  // as earlier's next, and placed at its origin it shows the same picture.
  void continues(const Texture& earlier, int dx, int dy);
  // Where texel (0, 0) lies among the texels of the first texture of its serial.
  int originX() const { return originX_; }
  int originY() const { return originY_; }

  // Transparent, with no CPU pixels: pixels() is empty and getPixel reads transparent black. One
  // renderer draws it (another device's copy would start clear and see only later writes).
  static std::shared_ptr<Texture> deviceOnly(int width, int height);
  bool isDeviceOnly() const { return deviceOnly_; }
  // Device-only textures: sets the runs (inside `bounds`) to colour. The runs are read at the next
  // upload; `keep` holds them alive until then.
  void fillRuns(std::span<const PixelRun> runs, RectInt bounds, Color32 colour, std::shared_ptr<const void> keep);
  // Device-only textures: the rectangle becomes transparent (writes queued inside it are dropped).
  void clearRect(RectInt r);
  // Device-only textures: the rectangle (inside the texture) takes these pixels, bottom row first,
  // one for each of its texels, along the runs (empty: all of it; then writes queued inside it are
  // dropped). They are read at the next upload; `keep` holds them alive until then.
  // lastAppliedRect() is the rectangle.
  void writePixels(RectInt rect, std::span<const Color32> pixels, std::span<const PixelRun> runs,
                   std::shared_ptr<const void> keep);
  struct PendingWrite {
    RectInt rect;                     // clipped to the texture
    Color32 colour;
    std::span<const PixelRun> runs;   // empty: all of rect
    std::shared_ptr<const void> keep;
    std::span<const Color32> pixels;  // not empty: rect's own pixels, bottom row first (colour unused)
  };
  // Whether a renderer that still lives holds a copy (a device-only texture without one starts
  // clear at its next upload: its owner must queue all of its pixels again).
  bool hasDeviceCopy() const;
  // What the renderer has still to write into the device copy, oldest first; it empties this.
  std::vector<PendingWrite>& pendingWrites() const { return pending_; }

  // Renderer-side copies of this texture (one per device); opaque to everyone else.
  struct DeviceCopy;
  std::vector<std::unique_ptr<DeviceCopy>>& deviceCopies() const { return copies_; }

 private:
  int width_, height_;
  std::vector<Color32> pixels_;
  RectInt dirty_{};
  RectInt applied_{};
  uint64_t version_ = 1;
  uint64_t serial_;
  int originX_ = 0, originY_ = 0;
  bool deviceOnly_ = false;
  mutable std::vector<PendingWrite> pending_;
  mutable std::vector<std::unique_ptr<DeviceCopy>> copies_;
};

}  // namespace engine
