// SVG text → scene: walks the XML of the elements line art uses, resolving styles and transforms.
#pragma once

#include <string>
#include <string_view>

#include "platform/svg/svg_limits.h"
#include "platform/svg/svg_scene.h"

namespace engine {

class SvgParser {
 public:
  // Drawn: svg, g, a, path, rect, circle, ellipse, line, polyline, polygon. Not drawn (with their
  // content): defs, symbol, clipPath, mask, pattern, marker, gradients, text, image, use and any
  // unknown element. False with error set on malformed XML, bad numbers, degenerate transforms,
  // or when a cap of SvgLimits is crossed.
  static bool parse(std::string_view text, double pixelsPerUnit, SvgScene& out, SvgBudget& budget,
                    std::string& error);
};

}  // namespace engine
