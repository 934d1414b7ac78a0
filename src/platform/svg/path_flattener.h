// Path → polylines: curves and arcs become segments about one step long in SVG pixels.
#pragma once

#include <string>
#include <vector>

#include "platform/svg/svg_limits.h"
#include "platform/svg/svg_scene.h"

namespace engine {

struct Polyline {
  std::vector<DPoint> points;  // user space
  bool closed = false;
  bool drawn = false;          // had a drawing command, so a zero-length one still gets caps
};

class PathFlattener {
 public:
  // Segment counts are chosen from lengths under the transform, so a scaled-up curve stays smooth.
  // False with error set when a point leaves the coordinate range or the point cap is crossed.
  static bool flatten(const PathData& path, const Affine2& transform, double step, SvgBudget& budget,
                      std::vector<Polyline>& out, std::string& error);
};

}  // namespace engine
