// One picture's three catalogue files made from its SVG: the colour map, the line image and the
// SVG copy, all at the catalogue's size. Nothing is written here.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "region_map.h"

namespace picture_import {

// The grid shows line images this wide.
inline constexpr int kLineImageWidth = 512;

struct PictureFiles {
  std::string svgCopy;
  std::vector<uint8_t> colourMap, lineImage;  // PNG files
  RegionMap regions;
  bool svgRewritten = false;
  int suggestedColours = 0;
  std::vector<std::string> undrawn;  // elements of the art the game does not draw
  std::string error;  // set: the art cannot become a picture (the text says why)
};

// progress receives one short line per step of the work.
PictureFiles makePictureFiles(std::string_view svgText, const std::function<void(const std::string&)>& progress = {});

// The regions a child may find too small to tap, as lines to show the author.
std::vector<std::string> smallRegionWarnings(const RegionMap& map);

}  // namespace picture_import
