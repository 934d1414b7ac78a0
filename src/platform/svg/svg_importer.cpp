/*
 * Chains parsing, flattening, filling and stroking into the import calls. The budget is passed by
 * reference: parse and tessellate each start a fresh one, while importSvg sends one through both
 * stages so that the caps cover the whole import. Failure travels as error text, with the value
 * emptied.
 */
#include "platform/svg/svg_importer.h"

#include "platform/svg/fill_tessellator.h"
#include "platform/svg/path_flattener.h"
#include "platform/svg/stroker.h"
#include "platform/svg/svg_parser.h"

namespace engine {

namespace {

SvgResult<SvgScene> parseWith(std::string_view text, const SvgOptions& options, SvgBudget& budget) {
  SvgResult<SvgScene> r;
  // The parser writes straight into r.value, so a failure must discard the partial scene.
  if (!SvgParser::parse(text, options.pixelsPerUnit, r.value, budget, r.error)) r.value = {};
  return r;
}

bool tessellateShape(const SvgShape& shape, double step, SvgBudget& budget, std::vector<Geometry>& out,
                     std::string& error) {
  std::vector<Polyline> lines;
  // Flattened once, as fill and stroke share the same polylines.
  if (!PathFlattener::flatten(shape.path, shape.transform, step, budget, lines, error)) return false;
  if (shape.hasFill) {
    std::vector<std::vector<DPoint>> rings;
    for (const Polyline& l : lines) {
      // Fewer than three points enclose no area. The closed flag is not consulted, so open
      // subpaths are filled too.
      if (l.points.size() < 3) continue;
      auto& ring = rings.emplace_back();
      ring.reserve(l.points.size());
      // Rings are needed in pixels, so the transform is applied here; the stroker takes user-space
      // lines and applies it itself.
      for (DPoint p : l.points) ring.push_back(shape.transform.apply(p));
    }
    Geometry g{{}, true, shape.fill};
    if (!FillTessellator::tessellate(rings, shape.fillRule, budget, g.triangles, error)) return false;
    if (!g.triangles.empty()) out.push_back(std::move(g));
  }
  if (shape.hasStroke) {
    Geometry g{{}, false, shape.stroke};
    if (!Stroker::stroke(lines, shape.strokeStyle, shape.transform, step, budget, g.triangles, error)) return false;
    if (!g.triangles.empty()) out.push_back(std::move(g));
  }
  return true;
}

SvgResult<std::vector<Geometry>> tessellateWith(const SvgScene& scene, const SvgOptions& options, SvgBudget& budget) {
  SvgResult<std::vector<Geometry>> r;
  for (const SvgShape& shape : scene.shapes) {
    if (!tessellateShape(shape, options.stepDistance, budget, r.value, r.error)) {
      // One failing shape fails the whole call: its element is named and geometry from earlier
      // shapes is dropped.
      r.error += " (in <" + shape.element + ">)";
      r.value.clear();
      break;
    }
  }
  return r;
}

}  // namespace

SvgResult<SvgScene> SvgImporter::parse(std::string_view text, const SvgOptions& options) {
  SvgBudget budget;
  return parseWith(text, options, budget);
}

SvgResult<std::vector<Geometry>> SvgImporter::tessellate(const SvgScene& scene, const SvgOptions& options) {
  SvgBudget budget;
  return tessellateWith(scene, options, budget);
}

SvgResult<std::vector<Geometry>> importSvg(std::string_view text, const SvgOptions& options) {
  SvgBudget budget;
  SvgResult<SvgScene> scene = parseWith(text, options, budget);
  if (!scene.ok()) return {{}, scene.error};
  return tessellateWith(scene.value, options, budget);
}

}  // namespace engine
