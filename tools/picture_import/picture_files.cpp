/*
 * Turns SVG text into a picture's files, all in memory. makePictureFiles parses the art, fits it
 * to the picture size, reads the fitted copy back and draws its lines into a mask from which the
 * regions come; the same triangles, drawn at another scale, make the line image. A failed step
 * returns early with error set and perhaps some fields filled, so callers test error first.
 * smallRegionWarnings then judges the finished regions.
 */
#include "picture_files.h"

#include "finger_limits.h"

#include "platform/io/image_codec.h"
#include "platform/svg/svg_importer.h"
#include "platform/svg/svg_limits.h"
#include "svg_fit.h"

namespace picture_import {

namespace {

// The importer's refusals, with the cap they hit, so an author knows how far to simplify.
std::string explained(const std::string& error) {
  using L = engine::SvgLimits;
  // start is matched as a prefix of the importer's message; a message that matches no entry passes
  // through unchanged.
  struct Cap {
    const char* start;
    size_t limit;
    const char* what;
  };
  // The triangle limit is kept in vertices, three to a triangle, hence the division.
  const Cap caps[] = {{"too many elements", L::kMaxElements, "elements"},
                      {"too many path commands", L::kMaxPathCommands, "path commands"},
                      {"too many path points", L::kMaxPoints, "path points"},
                      {"too many points after", L::kMaxPoints, "points once curves are flattened"},
                      {"fill has too many points", L::kMaxFillPoints, "points in one filled shape"},
                      {"too many triangles", L::kMaxTriangleVertices / 3, "triangles"},
                      {"fill crosses itself", L::kMaxCrossings, "crossings in one filled shape"}};
  for (const Cap& c : caps)
    if (error.starts_with(c.start))
      return error + " (the game draws at most " + std::to_string(c.limit) + " " + c.what + ")";
  return error;
}

// Used for the original and for the copy, so both are read at one scale.
engine::SvgOptions gameOptions() {
  engine::SvgOptions o;
  o.pixelsPerUnit = 1;
  o.stepDistance = 1;
  return o;
}

// Strokes of any colour count, but a fill only when it is exactly opaque black; an opaque dark
// grey fill becomes a suggested colour instead.
bool drawnByGame(const engine::Geometry& g) { return !g.fill || g.color == engine::Color{0, 0, 0, 1}; }

}  // namespace

PictureFiles makePictureFiles(std::string_view svgText, const std::function<void(const std::string&)>& progress) {
  auto say = [&](const std::string& line) {
    if (progress) progress(line);
  };
  PictureFiles out;
  auto parsed = engine::SvgImporter::parse(svgText, gameOptions());
  if (!parsed.ok()) {
    const bool notSvg = parsed.error.starts_with("XML error") || parsed.error.starts_with("the root element");
    out.error = notSvg ? "is not an SVG picture (" + parsed.error + ")" : "cannot be drawn: " + explained(parsed.error);
    return out;
  }
  FittedSvg fitted = fitSvg(svgText, parsed.value);
  if (!fitted.error.empty()) {
    out.error = fitted.error;
    return out;
  }
  // Looks at the text as given, not at the fitted copy.
  out.undrawn = undrawnElements(svgText);
  out.svgCopy = std::move(fitted.text);
  out.svgRewritten = fitted.rewritten;
  const int w = fitted.width, h = fitted.height;
  say("drawing the line art at " + std::to_string(w) + " × " + std::to_string(h) +
      (fitted.rewritten ? " (resized from its own units)" : ""));

  // The copy, read as the colouring page reads it: what it draws is what the regions are made of.
  auto geometries = engine::importSvg(out.svgCopy, gameOptions());
  if (!geometries.ok()) {
    out.error = "cannot be drawn: " + explained(geometries.error);
    return out;
  }
  Mask outline{w, h, std::vector<uint8_t>(size_t(w) * size_t(h), 0)};
  // Alpha 0 marks a pixel no coloured fill covers; the loop writes 255 for covered ones, and a
  // later fill replaces an earlier one.
  std::vector<engine::Color32> suggestion(outline.cells.size(), engine::Color32{0, 0, 0, 0});
  std::vector<engine::Vector2> lines;
  for (const engine::Geometry& g : geometries.value) {
    if (drawnByGame(g)) {
      rasterise(g.triangles, 1, outline);
      lines.insert(lines.end(), g.triangles.begin(), g.triangles.end());
    } else if (g.color.a >= 0.5f) {
      // A fill at least half opaque counts as solid; a fainter one is ignored.
      engine::Color32 c = g.color.to32();
      c.a = 255;
      coverCells(g.triangles, 1, w, h, [&](int x, int y) { suggestion[size_t(y) * size_t(w) + size_t(x)] = c; });
    }
  }
  if (lines.empty()) {
    out.error =
        "draws no lines: the game shows only strokes and solid black shapes, and regions are the areas they close";
    return out;
  }

  say("finding the regions its outlines close");
  out.regions = findRegions(outline, suggestion);
  int inner = 0;
  for (const Region& r : out.regions.regions) {
    inner += !r.background;
    out.suggestedColours += r.suggested;
  }
  if (inner == 0) {
    out.error = "has no closed shapes: every line is open, so there is nothing to fill but the background";
    return out;
  }

  say("encoding the colour map and the line image");
  // Flat colours compress well on the Sub filter: a third of level 9's time, files about a quarter larger.
  const engine::PngEncodeOptions small{6, engine::PngFilter::Sub, engine::ZlibStrategy::Default};
  auto colourMap = engine::encodePngRgba(out.regions.pixels, w, h, engine::RowOrder::TopFirst, small);
  // The thumbnail: the lines smoothed over 4 × 4 samples a pixel, black on transparency.
  const int factor = 4;
  // Fine samples per picture pixel. The height below is cut to a multiple of factor and kept at
  // one block or more, so boxReduce gets whole 4 × 4 blocks: 1027 rows become 1027 / 4 * 4 = 1024.
  const float cells = float(factor * kLineImageWidth) / float(w);
  Mask fine{factor * kLineImageWidth, std::max(factor, int(float(h) * cells) / factor * factor), {}};
  fine.cells.assign(size_t(fine.width) * size_t(fine.height), 0);
  rasterise(lines, cells, fine);
  const Mask thumb = boxReduce(fine, factor);
  std::vector<engine::Color32> linePixels(thumb.cells.size());
  // Coverage goes into alpha, so the smoothed edges fade out over whatever lies behind.
  for (size_t i = 0; i < linePixels.size(); ++i) linePixels[i] = {0, 0, 0, thumb.cells[i]};
  auto lineImage = engine::encodePngRgba(linePixels, thumb.width, thumb.height, engine::RowOrder::TopFirst, small);
  if (!colourMap.ok || !lineImage.ok) {
    out.error = "could not be encoded as PNG: " + (colourMap.ok ? lineImage.error : colourMap.error);
    return out;
  }
  out.colourMap = std::move(colourMap.bytes);
  out.lineImage = std::move(lineImage.bytes);
  return out;
}

std::vector<std::string> smallRegionWarnings(const RegionMap& map) {
  std::vector<std::string> lines;
  // At width 1024 the limits are 15 px and 700 pixels; at 512 they are round(7.5) = 8 and 175.
  const FingerLimits limits = fingerLimitsAt(map.width);
  const int minPixels = int(limits.pixels), minAcross = int(limits.across);
  for (const Region& r : map.regions) {
    // depth reaches from the middle to the edge, so it is doubled. At width 1024 a depth of 7
    // gives 14, under 15, and is warned about however many pixels the region has.
    const float across = 2 * r.depth;
    if (r.pixels >= minPixels && across >= float(minAcross)) continue;
    lines.push_back("the region at (" + std::to_string(r.centreX) + ", " + std::to_string(r.centreY) + ") is " +
                    std::to_string(r.pixels) + " pixels and " + std::to_string(int(across)) +
                    " px across; a child's finger needs at least " + std::to_string(minPixels) + " pixels and " +
                    std::to_string(minAcross) + " px across");
  }
  return lines;
}

}  // namespace picture_import
