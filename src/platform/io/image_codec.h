// PNG decode and encode on libpng. Decoding is hardened for outside input: the signature and the
// header's size are checked before libpng sees the data, benign errors are errors, every libpng
// allocation goes through a capped allocator and chunks are capped, so a small hostile file can
// never make it allocate what it claims.
//
// IMPORTANT: pixels are stored bottom row first, as the game's textures are. The encoders take a
// RowOrder for callers that hold top-row-first data (screen read-back, for instance).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace engine {

struct DecodedImage {
  int width = 0, height = 0;
  std::vector<Color32> pixels;  // width * height, bottom row first
};

struct PngLimits {
  int maxWidth = 8192, maxHeight = 8192;
  uint64_t maxPixels = 16'777'216;           // 4096², about 16.7 million
  size_t maxChunkBytes = 1024 * 1024;        // any one chunk libpng buffers
  size_t maxLibpngBytes = 8 * 1024 * 1024;   // everything libpng holds at once
  double maxSeconds = 3.0;                   // the whole decode; a 4096² picture takes well under 1 s
};

struct PngDecoded {
  bool ok = false;
  DecodedImage image;
  std::string error;             // set when !ok
  size_t libpngPeakBytes = 0;    // the most libpng held at once (diagnostics)
  size_t bytesRead = 0;          // how far into the file libpng was fed (diagnostics)
};

// Any bit depth and colour type becomes RGBA8; grey and palette expand, tRNS becomes alpha.
// Decoding stops as soon as the last row is complete: nothing after the rows is inflated, so a
// stream that goes on inflating past them (a decompression bomb) costs no more than the rows,
// at most height × width × 4 bytes. Safe to call from any thread.
PngDecoded decodePng(std::span<const uint8_t> bytes, const PngLimits& limits = {});

enum class RowOrder { BottomFirst, TopFirst };

enum class PngFilter { Adaptive, None, Sub, Up, Paeth };  // Adaptive: libpng tries them all per row
enum class ZlibStrategy { Default, Filtered, Rle };

// The default is what the game writes: chosen by measuring saved works (bench/, "save" rows)
// against libpng's own defaults (kLibpngDefaults).
struct PngEncodeOptions {
  int compressionLevel = 1;  // zlib level; -1 is zlib's default
  PngFilter filter = PngFilter::None;
  ZlibStrategy strategy = ZlibStrategy::Default;
};
inline constexpr PngEncodeOptions kLibpngDefaults{-1, PngFilter::Adaptive, ZlibStrategy::Default};

// RGBA → RGB in one pass (a work image has no alpha).
std::vector<uint8_t> rgbOf(std::span<const Color32> pixels);

struct PngEncoded {
  bool ok = false;
  std::vector<uint8_t> bytes;
  std::string error;
};

// RGBA8 pixels (width * height).
PngEncoded encodePngRgba(std::span<const Color32> pixels, int width, int height,
                         RowOrder order = RowOrder::BottomFirst, const PngEncodeOptions& options = {});
// RGB8 bytes (width * height * 3); the file has no alpha channel.
PngEncoded encodePngRgb(std::span<const uint8_t> rgb, int width, int height,
                        RowOrder order = RowOrder::BottomFirst, const PngEncodeOptions& options = {});

}  // namespace engine
