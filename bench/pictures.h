// The catalogue's real pictures, read from the assets folder once: colour map, its PNG bytes and
// the SVG line art.
#pragma once

#include <string>
#include <vector>

#include "platform/core/math.h"

namespace bench {

struct Picture {
  std::string album, name;
  int width = 0, height = 0;
  std::vector<engine::Color32> map;  // bottom row first
  std::vector<uint8_t> colourPng;
  std::string svg;
};

const std::vector<Picture>& pictures();
std::string assetsFolder();

}  // namespace bench
