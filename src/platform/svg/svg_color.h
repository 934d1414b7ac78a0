// SVG colour and paint values: #rgb, #rrggbb, rgb()/rgba() with numbers or percentages, named colours, none.
#pragma once

#include <optional>
#include <string_view>

#include "platform/core/math.h"

namespace engine {

struct SvgPaint {
  enum class Kind { None, Color, CurrentColor } kind = Kind::None;
  Color color;
};

class SvgColor {
 public:
  // A colour value; nullopt when it is not one (callers then keep the inherited value).
  static std::optional<Color> parse(std::string_view text);
  // A paint: none, currentColor, a colour, or url(#id) with an optional fallback. Gradients and
  // patterns are not drawn, so a url without a fallback paints nothing.
  static std::optional<SvgPaint> parsePaint(std::string_view text);
  // The full SVG named-colour table, case-insensitive.
  static std::optional<Color32> named(std::string_view name);
};

}  // namespace engine
