// The SVG's line art as the colouring page draws it, laid on the colour map's pixel grid.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/svg/svg_importer.h"

namespace catalogue_tool {

struct LineArt {
  std::string error;            // the importer's, when it refuses the file
  double width = 0, height = 0; // the drawing's size in pixels (its width and height, else its viewBox)
  std::vector<engine::Geometry> drawn;  // strokes and opaque black shapes: what the page shows
  std::vector<double> strokeWidths;     // every stroke's width in pixels, in document order
  std::vector<std::string> strokeElements;
};

// Imported with the options the colouring page uses.
LineArt importLineArt(const std::string& svgText);

// 1 where the centre of a pixel lies under the drawn line art (top row first).
std::vector<uint8_t> rasterise(const std::vector<engine::Geometry>& drawn, int width, int height);

}  // namespace catalogue_tool
