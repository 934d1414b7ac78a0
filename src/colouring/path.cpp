/*
 * Turns the points of a drag into a smooth line with a Catmull-Rom spline, or passes them through
 * unchanged at ratio 1. Each new point completes one segment between two earlier ones.
 */
#include "colouring/path.h"

#include "shell/pelanor_config.h"

namespace Pelanor {

Path::Path() : ratio_(&Config::sharedConfig().InterpolationRatio) {}

// Keeps the address, not the value, so the argument must outlive the path.
Path::Path(const int& interpolationRatio) : ratio_(&interpolationRatio) {}

void Path::AddPoint(engine::Vector3 p) {
  if (*ratio_ == 1) {
    Point.push_back(p);
    SmoothedPoints.push_back(p);
    return;
  }
  // A segment needs four points; until then only the first reaches the smoothed line.
  if (Point.size() < 3) {
    Point.push_back(p);
    if (Point.size() == 1) SmoothedPoints.push_back(p);
    return;
  }
  // With A, B, C stored and D arriving, the segment sampled is B to C.
  const engine::Vector3 p1 = Point[Point.size() - 2];
  const engine::Vector3 p2 = Point.back();
  Point.push_back(p);
  const engine::Vector3 p0 = Point[Point.size() - 4];
  const engine::Vector3 p3 = p;
  // Segment p1 → p2, from t = 0 up to but not including p2 (the next segment's first sample).
  for (int i = 0; i < *ratio_; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(*ratio_);
    auto spline = [t](float a0, float a1, float a2, float a3) {
      return 0.5f * ((2.0f * a1) + (-a0 + a2) * t + (2.0f * a0 - 5.0f * a1 + 4.0f * a2 - a3) * (t * t) +
                     (-a0 + 3.0f * a1 - 3.0f * a2 + a3) * (t * t * t));
    };
    SmoothedPoints.push_back({spline(p0.x, p1.x, p2.x, p3.x), spline(p0.y, p1.y, p2.y, p3.y),
                              spline(p0.z, p1.z, p2.z, p3.z)});
  }
}

}  // namespace Pelanor
