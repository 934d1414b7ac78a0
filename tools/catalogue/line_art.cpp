/*
 * Turns SVG text into the triangles of its visible lines, and those triangles into a mask of
 * pixels. importLineArt also records the drawing's size and its stroke widths, which can be judged
 * without rasterising. The mask can be laid over a colour map pixel by pixel if rasterise is given
 * that map's width and height.
 */
#include "line_art.h"

#include <algorithm>
#include <cmath>

namespace catalogue_tool {

LineArt importLineArt(const std::string& svgText) {
  LineArt art;
  engine::SvgOptions options;
  options.pixelsPerUnit = 1;
  options.stepDistance = 1;
  auto scene = engine::SvgImporter::parse(svgText, options);
  if (!scene.ok()) {
    art.error = scene.error;
    return art;
  }
  const engine::SvgScene& s = scene.value;
  art.width = s.width > 0 ? s.width : (s.hasViewBox ? s.viewBox[2] : 0);
  art.height = s.height > 0 ? s.height : (s.hasViewBox ? s.viewBox[3] : 0);
  for (const engine::SvgShape& shape : s.shapes)
    if (shape.hasStroke && shape.stroke.a > 0) {
      // The square root of the determinant is the transform's mean scale: doubling both axes gives
      // a determinant of 4, so a stroke of width 3 counts as 6 pixels. The two lists grow
      // together, so an index means the same stroke in both.
      art.strokeWidths.push_back(shape.strokeStyle.width * std::sqrt(std::abs(shape.transform.determinant())));
      art.strokeElements.push_back(shape.element);
    }
  auto geometries = engine::SvgImporter::tessellate(s, options);
  if (!geometries.ok()) {
    art.error = geometries.error;
    return art;
  }
  const engine::Color opaqueBlack{0, 0, 0, 1};
  // Fills of another colour are left out, as only strokes and opaque black shapes count as lines.
  for (auto& g : geometries.value)
    if (!g.fill || g.color == opaqueBlack) art.drawn.push_back(std::move(g));
  return art;
}

std::vector<uint8_t> rasterise(const std::vector<engine::Geometry>& drawn, int width, int height) {
  std::vector<uint8_t> mask(size_t(width) * size_t(height), 0);
  for (const engine::Geometry& g : drawn)
    for (size_t t = 0; t + 2 < g.triangles.size(); t += 3) {
      const double ax = double(g.triangles[t].x), ay = double(g.triangles[t].y);
      const double bx = double(g.triangles[t + 1].x), by = double(g.triangles[t + 1].y);
      const double cx = double(g.triangles[t + 2].x), cy = double(g.triangles[t + 2].y);
      // Twice the signed area: zero means a triangle with no inside, and the sign tells which way
      // its corners run.
      const double area = (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
      if (area == 0) continue;
      const int x0 = std::max(0, int(std::floor(std::min({ax, bx, cx}))));
      const int x1 = std::min(width - 1, int(std::ceil(std::max({ax, bx, cx}))));
      const int y0 = std::max(0, int(std::floor(std::min({ay, by, cy}))));
      const int y1 = std::min(height - 1, int(std::ceil(std::max({ay, by, cy}))));
      const double sign = area > 0 ? 1 : -1;
      for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
          const double px = x + 0.5, py = y + 0.5;
          const double e0 = sign * ((bx - ax) * (py - ay) - (by - ay) * (px - ax));
          const double e1 = sign * ((cx - bx) * (py - by) - (cy - by) * (px - bx));
          const double e2 = sign * ((ax - cx) * (py - cy) - (ay - cy) * (px - cx));
          // Multiplying by the sign makes inside positive for either winding. For (0,0), (4,0),
          // (0,4) the pixel (1,1) gives 6, 4, 6 and is set; (2,2) gives -4 for the second edge and
          // is not. Zero counts as inside, so a centre on an edge shared by two triangles is not
          // lost.
          if (e0 >= 0 && e1 >= 0 && e2 >= 0) mask[size_t(y) * size_t(width) + size_t(x)] = 1;
        }
    }
  return mask;
}

}  // namespace catalogue_tool
