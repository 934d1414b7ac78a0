/*
 * Maps each output pixel to a block of source pixels and averages that block, giving colour and
 * alpha separate divisors.
 */
#include "platform/io/image_shrink.h"

#include <algorithm>

namespace engine {

DecodedImage shrinkImage(const DecodedImage& image, int maxSide) {
  const int w = image.width, h = image.height;
  // The pixel count is checked too, so the indexing below stays inside the source.
  if (w <= 0 || h <= 0 || maxSide <= 0 || (w <= maxSide && h <= maxSide) ||
      image.pixels.size() != size_t(w) * size_t(h))
    return image;
  const double factor = double(maxSide) / double(std::max(w, h));
  DecodedImage out;
  out.width = std::max(1, int(w * factor + 0.5));
  // A 1000 × 2 image with maxSide 100 would round to a height of 0, hence the minimum of 1.
  out.height = std::max(1, int(h * factor + 0.5));
  out.pixels.resize(size_t(out.width) * size_t(out.height));
  for (int y = 0; y < out.height; ++y) {
    // Ten rows shrunk to four give the spans 0–2, 2–5, 5–7 and 7–10, without gap or overlap. The
    // 64-bit product avoids overflow.
    const int y0 = int(int64_t(y) * h / out.height), y1 = std::max(y0 + 1, int(int64_t(y + 1) * h / out.height));
    for (int x = 0; x < out.width; ++x) {
      const int x0 = int(int64_t(x) * w / out.width), x1 = std::max(x0 + 1, int(int64_t(x + 1) * w / out.width));
      uint64_t r = 0, g = 0, b = 0, a = 0;
      for (int sy = y0; sy < y1; ++sy)
        for (int sx = x0; sx < x1; ++sx) {
          const Color32& p = image.pixels[size_t(sy) * size_t(w) + size_t(sx)];
          // Weighted by alpha, so transparent pixels lend no colour to the edges of a line image.
          r += uint64_t(p.r) * p.a;
          g += uint64_t(p.g) * p.a;
          b += uint64_t(p.b) * p.a;
          a += p.a;
        }
      const uint64_t n = uint64_t(x1 - x0) * uint64_t(y1 - y0);
      Color32& o = out.pixels[size_t(y) * size_t(out.width) + size_t(x)];
      o.a = uint8_t((a + n / 2) / n);
      // A fully transparent block has no weight to divide by, so its colour is left as resize made
      // it.
      if (a > 0) {
        o.r = uint8_t((r + a / 2) / a);
        o.g = uint8_t((g + a / 2) / a);
        o.b = uint8_t((b + a / 2) / a);
      }
    }
  }
  return out;
}

}  // namespace engine
