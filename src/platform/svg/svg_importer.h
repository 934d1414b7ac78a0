// SVG line art → geometries {triangles, fill flag, colour}: parse to a scene, then tessellate it.
//
// Units: 1 SVG user unit is pixelsPerUnit pixels, y points down as in SVG, the viewBox is noted but
// not applied, nothing is clipped. Each shape gives its fill geometry, then its stroke geometry;
// a paint that is none, fully transparent or covers nothing gives no geometry.
// IMPORTANT: hostile input fails with an error text within bounded work (see SvgLimits); stroke
// widths beyond SvgLimits::kMaxStrokeWidth pixels are refused, not clamped.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/svg/svg_scene.h"

namespace engine {

struct Geometry {
  std::vector<Vector2> triangles;  // every three points one triangle, in SVG pixels
  bool fill = true;                // false: the outline of a stroke
  Color color;                     // fill-/stroke-opacity and every group opacity multiplied into alpha
};

struct SvgOptions {
  double pixelsPerUnit = 1;
  double stepDistance = 1;  // target segment length in pixels when flattening curves and arcs
};

template <class T>
struct SvgResult {
  T value{};
  std::string error;  // empty on success
  bool ok() const { return error.empty(); }
};

class SvgImporter {
 public:
  static SvgResult<SvgScene> parse(std::string_view text, const SvgOptions& options = {});
  static SvgResult<std::vector<Geometry>> tessellate(const SvgScene& scene, const SvgOptions& options = {});
};

// Both steps with one shared budget.
SvgResult<std::vector<Geometry>> importSvg(std::string_view text, const SvgOptions& options = {});

}  // namespace engine
