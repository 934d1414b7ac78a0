// What a picture of the catalogue must be so that a child can colour it on a phone. Sizes are given
// for a picture 1024 px wide (the bundled ones) and scale with the picture's width: the colouring
// page shows any picture at the same width on screen.
#pragma once

#include <cstddef>

#include "finger_limits.h"

namespace catalogue_tool::rules {

// Regions are held to the importer's finger limits (finger_limits.h).
inline constexpr int kReferenceWidth = picture_import::kReferenceWidth;
// Lines thinner than this break up when the picture is shown small.
inline constexpr double kMinStroke = 7;
// More colours than this is an antialiased export, not flat regions.
inline constexpr size_t kMaxColours = 255;
// Colour-map pixels that may differ from the SVG's line art before the two are said to disagree,
// as a share of the outline pixels (curves are flattened a little differently on each side).
inline constexpr double kOutlineTolerance = 0.002;
// What one picture may cost to download, in bytes.
inline constexpr size_t kMaxColourMapBytes = 150'000;
inline constexpr size_t kMaxLineImageBytes = 150'000;
inline constexpr size_t kMaxSvgBytes = 200'000;
// Faults of one kind quoted for one picture before the rest are only counted.
inline constexpr size_t kQuoted = 8;

}  // namespace catalogue_tool::rules
