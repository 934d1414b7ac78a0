// The SVG copy a picture ships with. The game draws SVG user units as pixels from the top left and
// ignores the viewBox, so art drawn at another size or shape (millimetres in a drawing program, a
// 100-unit viewBox, a tall page) is rewritten to the catalogue's square: the root gets that size and
// its content one wrapping group with the transform that fits the old viewBox in it, centred.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/svg/svg_scene.h"

namespace picture_import {

// Every picture in the catalogue is a square this many pixels wide: the colouring page's zoom
// (512 ÷ width), its square picture area, the grid's square cells and the fill layers' sharpness
// are made for it.
inline constexpr int kPictureWidth = 1024;

struct FittedSvg {
  std::string text;       // the copy to ship
  int width = 0, height = 0;
  bool rewritten = false;  // false: the source as it stands
  std::string error;       // set when the art has no size
};

// What the art holds that the game does not draw (CSS <style> sheets, <use>, <text>, gradients,
// images, …), as "<name> × count" items in document order; empty when it draws everything.
std::vector<std::string> undrawnElements(std::string_view source);

// scene: the source as the game's importer read it (its size and viewBox).
FittedSvg fitSvg(std::string_view source, const engine::SvgScene& scene);

}  // namespace picture_import
