// The screen-shape tests: height ÷ width, always formed in single precision, against a fixed limit
// compared in single or in double precision, as each screen states. An exact 16:10 screen
// (1920 ÷ 1200 gives 1.6f, which is 1.60000002) is at most 1.6 in single precision but above it
// in double precision. Both are false on a screen without width.
#pragma once

namespace Pelanor::screenShape {

inline float heightPerWidth(int width, int height) { return float(height) / float(width); }

inline bool heightPerWidthAtMostSingle(int width, int height, float limit) {
  return width > 0 && heightPerWidth(width, height) <= limit;
}

inline bool heightPerWidthAtMostDouble(int width, int height, double limit) {
  return width > 0 && double(heightPerWidth(width, height)) <= limit;
}

}  // namespace Pelanor::screenShape
