#include "platform/render/scaled_copy.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {
// Destination pixel k of d along an axis of n texels. Linear: SDL's walk in 16.16 fixed point from
// the first pixel's centre (half a step, rounded), weights of 7 bits, the texels outside clamped to
// the edge ones.
AxisTap linearTap(int n, int d, int k) {
  const int64_t step = (int64_t(n) << 16) / d;
  const int64_t start = (((step << 15) + (1 << 15)) >> 16) - (1 << 15);
  const int64_t fp = start + int64_t(k) * step;
  if (fp < 0) return {0, 0, 0};
  const int64_t i = fp >> 16;
  if (i > n - 2) return {n - 1, n - 1, 0};
  return {int32_t(i), int32_t(i + 1), uint32_t(fp >> 9) & 127u};
}

// Nearest: the texel under the pixel's centre, in the same fixed point.
int32_t nearestTexel(int n, int d, int k) {
  const int64_t inc = (int64_t(n) << 16) / d;
  return int32_t(std::min<int64_t>(n - 1, (inc / 2 + int64_t(k) * inc) >> 16));
}

// SDL weighs the two rows and then the two columns and rounds down once, at the end. Down the
// columns the four channels of a pixel sit in lanes of 16 bits (each sum stays under 128 × 255);
// across, two channels in lanes of 32 bits.
uint64_t spread(uint32_t p) {
  const uint64_t v = p;
  return (v & 0xFFu) | (v & 0xFF00u) << 8 | (v & 0xFF0000u) << 16 | (v & 0xFF000000u) << 24;
}
uint64_t down(uint32_t above, uint32_t below, uint32_t f) { return (128u - f) * spread(above) + f * spread(below); }
uint32_t across(uint64_t left, uint64_t right, uint32_t f) {
  constexpr uint64_t kTwo = 0x0000FFFF0000FFFFull, kBytes = 0x000000FF000000FFull;
  const uint64_t br = (((128u - f) * (left & kTwo) + f * (right & kTwo)) >> 14) & kBytes;
  const uint64_t ga = (((128u - f) * (left >> 16 & kTwo) + f * (right >> 16 & kTwo)) >> 14) & kBytes;
  return uint32_t((br & 0xFFu) | (ga & 0xFFu) << 8 | (br >> 32) << 16 | (ga >> 32) << 24);
}

const uint32_t* rowOf(const uint32_t* src, int pitch, int y) {
  return reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(src) + size_t(y) * size_t(pitch));
}
}  // namespace

void scaleCopy(const ScaledCopy& c, const uint32_t* src, int srcPitch, const SDL_Rect& part, uint32_t* out,
               int outPitch, ScaleScratch& s) {
  if (c.srcWidth <= 0 || c.srcHeight <= 0 || c.width <= 0 || c.height <= 0 || part.w <= 0 || part.h <= 0) return;
  auto at = [&](int whole, int k, bool flip) { return flip ? whole - 1 - k : k; };
  auto outRow = [&](int j) {
    return reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(out) + size_t(j) * size_t(outPitch));
  };
  s.columns.resize(size_t(part.w));
  int lo = c.srcWidth, hi = 0;
  for (int i = 0; i < part.w; ++i) {
    const int k = at(c.width, part.x + i, c.flipX);
    AxisTap t = c.linear ? linearTap(c.srcWidth, c.width, k) : AxisTap{0, 0, 0};
    if (!c.linear) t.i0 = t.i1 = nearestTexel(c.srcWidth, c.width, k);
    s.columns[size_t(i)] = t;
    lo = std::min(lo, t.i0), hi = std::max(hi, t.i1);
  }
  AxisTap last{-1, -1, 0};
  for (int j = 0; j < part.h; ++j) {
    const int k = at(c.height, part.y + j, c.flipY);
    AxisTap r = c.linear ? linearTap(c.srcHeight, c.height, k) : AxisTap{0, 0, 0};
    if (!c.linear) r.i0 = r.i1 = nearestTexel(c.srcHeight, c.height, k);
    uint32_t* line = outRow(j);
    if (j > 0 && r.i0 == last.i0 && r.i1 == last.i1 && r.f == last.f) {  // the row above again
      std::memcpy(line, outRow(j - 1), size_t(part.w) * 4);
      continue;
    }
    last = r;
    const uint32_t* a = rowOf(src, srcPitch, r.i0);
    if (!c.linear) {
      for (int i = 0; i < part.w; ++i) line[i] = a[s.columns[size_t(i)].i0];
      continue;
    }
    // Down the columns once for each texel the row reads, then across for each pixel.
    const uint32_t* b = rowOf(src, srcPitch, r.i1);
    s.row.resize(size_t(hi - lo + 1));
    for (int x = lo; x <= hi; ++x) s.row[size_t(x - lo)] = down(a[x], b[x], r.f);
    const uint64_t* v = s.row.data() - lo;
    for (int i = 0; i < part.w; ++i) {
      const AxisTap& t = s.columns[size_t(i)];
      line[i] = across(v[t.i0], v[t.i1], t.f);
    }
  }
}

}  // namespace engine
