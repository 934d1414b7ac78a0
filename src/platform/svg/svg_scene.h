// The imported SVG before tessellation: shapes with absolute path data, a transform and resolved paint.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/svg/affine2.h"

namespace engine {

enum class PathVerb : uint8_t { MoveTo, LineTo, CubicTo, ArcTo, Close };

// Absolute user-space path. Arguments per verb: MoveTo/LineTo x y; CubicTo x1 y1 x2 y2 x y;
// ArcTo cx cy rx ry phi theta0 dtheta x y (centre form, radians); Close none.
struct PathData {
  std::vector<PathVerb> verbs;
  std::vector<double> args;
  bool empty() const { return verbs.empty(); }
};

enum class FillRule : uint8_t { NonZero, EvenOdd };
enum class LineJoin : uint8_t { Miter, Round, Bevel };
enum class LineCap : uint8_t { Butt, Round, Square };

struct StrokeStyle {
  double width = 1;
  LineJoin join = LineJoin::Miter;
  LineCap cap = LineCap::Butt;
  double miterLimit = 4;
};

// One drawable element. Colours carry every opacity that applies multiplied into alpha.
struct SvgShape {
  PathData path;
  Affine2 transform;  // user space → SVG pixels
  bool hasFill = false;
  Color fill;
  FillRule fillRule = FillRule::NonZero;
  bool hasStroke = false;
  Color stroke;
  StrokeStyle strokeStyle;
  std::string element;  // tag name, for error texts
};

struct SvgScene {
  std::vector<SvgShape> shapes;
  // Noted from the root element; import does not scale to them (1 pixel per user unit).
  double width = 0, height = 0;
  bool hasViewBox = false;
  double viewBox[4] = {0, 0, 0, 0};
};

}  // namespace engine
