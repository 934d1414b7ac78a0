// Caps that keep hostile SVG bounded in time and memory; crossing any of them is an import error.
#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

struct SvgLimits {
  static constexpr size_t kMaxTextBytes = 64u << 20;
  static constexpr int kMaxDepth = 256;
  static constexpr size_t kMaxElements = 1'000'000;
  static constexpr size_t kMaxPathCommands = 10'000'000;
  // Path points before and after curve flattening, over the whole document.
  static constexpr size_t kMaxPoints = 1'000'000;
  // Points of one fill: triangulation time and memory grow fastest here.
  static constexpr size_t kMaxFillPoints = 200'000;
  // Output triangle corners over the whole document (three per triangle).
  static constexpr size_t kMaxTriangleVertices = 6'000'000;
  // Edge pairs examined and crossings found when checking fills before triangulation.
  static constexpr uint64_t kMaxEdgePairTests = 50'000'000;
  static constexpr size_t kMaxCrossings = 100'000;
  // Any number in the file, and any point once transformed, must stay within this.
  static constexpr double kMaxMagnitude = 1e9;
  static constexpr double kMaxDeviceCoordinate = 1e7;
  // Strokes wider than this many pixels are refused rather than clamped.
  static constexpr double kMaxStrokeWidth = 1e5;
  static constexpr double kMinDeterminant = 1e-12;
  // Segments of one round join, cap or dot, whatever its radius.
  static constexpr int kMaxArcSegments = 1024;
};

// What an import has used so far of the caps above.
struct SvgBudget {
  size_t elements = 0;
  size_t commands = 0;
  size_t points = 0;           // path points as written
  size_t flattenedPoints = 0;  // after curves became segments
  size_t triangleVertices = 0;
  uint64_t edgePairTests = 0;
};

}  // namespace engine
