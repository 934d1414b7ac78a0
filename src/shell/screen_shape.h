// The screen-shape tests: height ÷ width, always formed in single precision, against a fixed limit
// compared in single or in double precision, as each screen states. An exact 16:10 screen
// (1920 ÷ 1200 gives 1.6f, which is 1.60000002) is at most 1.6 in single precision but above it
// in double precision. Both are false on a screen without width.
#pragma once

#include <algorithm>

#include "platform/core/math.h"

namespace Pelanor::screenShape {

inline float heightPerWidth(int width, int height) { return float(height) / float(width); }

inline bool heightPerWidthAtMostSingle(int width, int height, float limit) {
  return width > 0 && heightPerWidth(width, height) <= limit;
}

inline bool heightPerWidthAtMostDouble(int width, int height, double limit) {
  return width > 0 && double(heightPerWidth(width, height)) <= limit;
}

// What a camera shows when it holds at least the box `ref` (world units) on this screen: the box's
// width, or more on a screen wider than the box; the height follows the screen's shape.
inline engine::Vector2 viewHolding(int width, int height, engine::Vector2 ref) {
  const float aspect = height > 0 ? float(width) / float(height) : ref.x / ref.y;
  const float worldWidth = std::max(ref.x, ref.y * aspect);
  return {worldWidth, worldWidth / aspect};
}

}  // namespace Pelanor::screenShape
