// Polylines → stroke outline triangles with joins (miter, round, bevel) and caps (butt, round, square).
#pragma once

#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/svg/path_flattener.h"
#include "platform/svg/svg_limits.h"

namespace engine {

class Stroker {
 public:
  // Strokes in user space and maps the triangles through the transform, so a non-uniform scale
  // stretches the outline as SVG does. Closed polylines join at their start; zero-length drawn
  // subpaths get round or square dots. Triangles may overlap. False with error set when the
  // width in pixels exceeds SvgLimits::kMaxStrokeWidth or the triangle cap is crossed.
  static bool stroke(const std::vector<Polyline>& lines, const StrokeStyle& style, const Affine2& transform,
                     double step, SvgBudget& budget, std::vector<Vector2>& out, std::string& error);
};

}  // namespace engine
