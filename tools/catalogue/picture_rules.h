// What a picture of the catalogue must be so that a child can colour it on a phone. Sizes are given
// for a picture 1024 px wide (the bundled ones) and scale with the picture's width: the colouring
// page shows any picture at the same width on screen.
#pragma once

#include <cstddef>

namespace catalogue_tool::rules {

inline constexpr int kReferenceWidth = 1024;
// Every region holds a round spot this wide: at the opening zoom on a phone that is about the
// size of a small fingertip's centre, so a tap meant for the region lands in it.
inline constexpr double kMinAcross = 15;
// And has at least this many pixels: smaller regions are a chore to find at all.
inline constexpr double kMinArea = 700;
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
