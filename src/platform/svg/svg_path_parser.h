// The path data grammar (the d attribute): every command, absolute and relative, with implicit repeats.
#pragma once

#include <string>
#include <string_view>

#include "platform/svg/svg_limits.h"
#include "platform/svg/svg_scene.h"

namespace engine {

class SvgPathParser {
 public:
  // Appends the path to out. False with error set on a syntax fault or when the budget's command or
  // point caps are crossed; the partial path is then not to be used.
  static bool parse(std::string_view d, PathData& out, SvgBudget& budget, std::string& error);
};

}  // namespace engine
