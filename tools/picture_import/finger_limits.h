// What a child's finger needs of a region: the importer that makes pictures and the check that
// judges them hold every region to the same limits. Sizes are given for a picture 1024 px wide and
// scale with the picture's width, since the colouring page shows any picture at the same width.
#pragma once

#include <algorithm>
#include <cmath>

namespace picture_import {

inline constexpr int kReferenceWidth = 1024;
// A round spot this wide: at the opening zoom on a phone about a small fingertip's centre, so a
// tap meant for the region lands in it.
inline constexpr double kMinRegionAcross = 15;
// And this many pixels in all: smaller regions are a chore to find at all.
inline constexpr double kMinRegionPixels = 700;

struct FingerLimits {
  double across, pixels;  // whole pixels, at the picture's width
};

inline FingerLimits fingerLimitsAt(int width) {
  const double scale = double(width) / kReferenceWidth;
  return {std::max(3.0, std::round(kMinRegionAcross * scale)), std::round(kMinRegionPixels * scale * scale)};
}

}  // namespace picture_import
