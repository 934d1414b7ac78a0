// The transform attribute: a list of matrix, translate, scale, rotate (with optional centre), skewX, skewY.
#pragma once

#include <string>
#include <string_view>

#include "platform/svg/affine2.h"

namespace engine {

class SvgTransform {
 public:
  // The product of the list, left to right. False with error set on a syntax fault, a wrong
  // argument count or a bad number; degenerate results are the caller's check.
  static bool parse(std::string_view text, Affine2& out, std::string& error);
};

}  // namespace engine
