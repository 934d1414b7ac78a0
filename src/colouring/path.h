// A stroke's point path: the points given, smoothed into a polyline by a uniform Catmull-Rom spline
// sampled "ratio" times per segment. The last two points are not reached until more arrive.
#pragma once

#include <vector>

#include "platform/core/math.h"

namespace Pelanor {

class Path {
 public:
  // Samples as many points per segment as the shared configuration's InterpolationRatio says.
  Path();
  // Reads the ratio from here at every call; it must outlive the path.
  explicit Path(const int& interpolationRatio);

  void AddPoint(engine::Vector3 p);
  int GetPointsCount() const { return static_cast<int>(SmoothedPoints.size()); }
  std::vector<engine::Vector3> GetPositions() const { return SmoothedPoints; }

  // Only AddPoint grows these; read them, do not change them.
  std::vector<engine::Vector3> Point;           // the points in the order given
  std::vector<engine::Vector3> SmoothedPoints;  // the output polyline

 private:
  const int* ratio_;
};

}  // namespace Pelanor
