// Closed rings in SVG pixels → triangles covering their inside under the nonzero or evenodd rule.
#pragma once

#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/svg/svg_limits.h"
#include "platform/svg/svg_scene.h"

namespace engine {

class FillTessellator {
 public:
  // Appends three points per triangle to out. At most SvgLimits::kMaxFillPoints points; rings cross each other at most SvgLimits::kMaxCrossings
  // times (counted first, so a hostile scribble cannot make triangulation quadratic). False with
  // error set when a cap is crossed or the triangulator fails.
  static bool tessellate(const std::vector<std::vector<DPoint>>& rings, FillRule rule, SvgBudget& budget,
                         std::vector<Vector2>& out, std::string& error);
};

}  // namespace engine
