/*
 * Keeps the paint state of one element and turns property text into it. The caller copies the
 * parent's style, calls beginElement, applies the properties, and then calls finishElement; only
 * after that do resolvedFill and resolvedStroke give the right alpha. Malformed numbers are
 * errors, whereas unknown keywords leave the current value in place.
 */
#include "platform/svg/svg_style.h"

#include <cctype>
#include <cmath>

#include "platform/svg/svg_scanner.h"

namespace engine {

namespace {

// The casts matter because std::isspace is undefined for negative values, which UTF-8 bytes can be
// where char is signed.
std::string_view trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// Converts to pixels at 96 to the inch, so 12pt is 16. No font size is tracked, so em and ex are
// fixed at 16 and 8. Unit names are case-sensitive.
double unitScale(std::string_view unit, bool& known) {
  known = true;
  if (unit.empty() || unit == "px") return 1;
  if (unit == "pt") return 96.0 / 72;
  if (unit == "pc") return 16;
  if (unit == "mm") return 96 / 25.4;
  if (unit == "cm") return 96 / 2.54;
  if (unit == "in") return 96;
  if (unit == "em") return 16;
  if (unit == "ex") return 8;
  known = false;
  return 0;
}

// opacity-like values: a number or a percentage, clamped to 0..1.
bool parseOpacity(std::string_view text, double& out, std::string& error) {
  // "50%" gives 0.5, while "1.5" is clamped to 1 instead of failing. A space before the percent
  // sign is an error.
  SvgScanner s(trim(text));
  double v = 0;
  if (!s.number(v)) {
    error = s.error();
    return false;
  }
  if (s.peek() == '%') {
    s.advance();
    v /= 100;
  }
  if (!s.atEnd()) {
    error = "malformed opacity: '" + std::string(text.substr(0, 16)) + "'";
    return false;
  }
  out = std::clamp(v, 0.0, 1.0);
  return true;
}

// Scales alpha alone; the colour channels are not premultiplied.
Color withAlpha(Color c, double alpha) {
  c.a = static_cast<float>(std::clamp(static_cast<double>(c.a) * alpha, 0.0, 1.0));
  return c;
}

}  // namespace

// The base for percentages that belong to neither axis, such as a circle's radius or a stroke
// width. For 300 by 400 it is about 353.6, and for a square it equals the side.
double SvgViewport::diagonal() const { return std::sqrt((width * width + height * height) / 2); }

// With a base of 200, "50%" gives 100. Negative lengths pass, so callers must judge the sign. On
// failure out is untouched, which lets callers keep a default in it.
bool parseSvgLength(std::string_view text, double percentBase, double& out, std::string& error) {
  text = trim(text);
  SvgScanner s(text);
  double v = 0;
  if (!s.number(v)) {
    error = s.error();
    return false;
  }
  std::string_view unit = s.rest();
  if (unit == "%") {
    out = v / 100 * percentBase;
    return true;
  }
  bool known = false;
  double scale = unitScale(unit, known);
  if (!known) {
    error = "unknown length unit: '" + std::string(unit.substr(0, 16)) + "'";
    return false;
  }
  out = v * scale;
  return true;
}

// Needed because the style starts as a copy of the parent's. Without the reset, a child with no
// opacity of its own in a 0.5 group would come out at 0.25.
void SvgStyle::beginElement() {
  ownOpacity = 1;
  displayed = true;
}

void SvgStyle::finishElement(double parentOpacity) { opacity = parentOpacity * ownOpacity; }

bool SvgStyle::apply(std::string_view name, std::string_view value, const SvgViewport& viewport,
                     std::string& error) {
  value = trim(value);
  // Cuts off "!important" without giving it any priority; among declarations the later one still
  // wins.
  if (auto important = value.find('!'); important != std::string_view::npos) value = trim(value.substr(0, important));
  if (value == "inherit" || value.empty()) return true;
  if (name == "fill") {
    // A paint that can't be parsed leaves the current one in place and doesn't fail the import.
    if (auto p = SvgColor::parsePaint(value)) fill = *p;
  } else if (name == "stroke") {
    if (auto p = SvgColor::parsePaint(value)) stroke = *p;
  } else if (name == "color") {
    if (auto c = SvgColor::parse(value)) color = *c;
  } else if (name == "fill-opacity") {
    return parseOpacity(value, fillOpacity, error);
  } else if (name == "stroke-opacity") {
    return parseOpacity(value, strokeOpacity, error);
  } else if (name == "opacity") {
    return parseOpacity(value, ownOpacity, error);
  } else if (name == "fill-rule") {
    if (value == "nonzero") fillRule = FillRule::NonZero;
    if (value == "evenodd") fillRule = FillRule::EvenOdd;
  } else if (name == "stroke-width") {
    double w = 0;
    if (!parseSvgLength(value, viewport.diagonal(), w, error)) return false;
    // Negative widths are ignored, but 0 is stored and makes resolvedStroke return a clear colour.
    if (w >= 0) strokeStyle.width = w;
  } else if (name == "stroke-linejoin") {
    // Both newer join keywords fall back to a plain miter.
    if (value == "miter" || value == "miter-clip" || value == "arcs") strokeStyle.join = LineJoin::Miter;
    if (value == "round") strokeStyle.join = LineJoin::Round;
    if (value == "bevel") strokeStyle.join = LineJoin::Bevel;
  } else if (name == "stroke-linecap") {
    if (value == "butt") strokeStyle.cap = LineCap::Butt;
    if (value == "round") strokeStyle.cap = LineCap::Round;
    if (value == "square") strokeStyle.cap = LineCap::Square;
  } else if (name == "stroke-miterlimit") {
    double m = 0;
    if (!parseSingleNumber(value, m, error)) return false;
    // Limits below 1 are ignored, keeping the current one.
    if (m >= 1) strokeStyle.miterLimit = m;
  } else if (name == "display") {
    displayed = value != "none";
  } else if (name == "visibility") {
    // Anything but "visible" hides the element, so "collapse" acts like "hidden".
    visible = value == "visible";
  }
  return true;
}

bool SvgStyle::applyDeclarations(std::string_view declarations, const SvgViewport& viewport, std::string& error) {
  while (!declarations.empty()) {
    size_t end = declarations.find(';');
    // With no semicolon left, end is npos and substr takes the rest, so the last declaration needs
    // no terminator.
    std::string_view decl = declarations.substr(0, end);
    declarations = end == std::string_view::npos ? std::string_view{} : declarations.substr(end + 1);
    size_t colon = decl.find(':');
    // Also passes over the blank piece left by a trailing "; ".
    if (colon == std::string_view::npos) continue;
    std::string name(trim(decl.substr(0, colon)));
    // Only the name is lowered, since apply compares exact lower-case names; values keep their
    // case.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (!apply(name, decl.substr(colon + 1), viewport, error)) return false;
  }
  return true;
}

// currentColor is looked up here, not when fill is set, so a child that changes color also changes
// a currentColor fill it inherited. A fill-opacity of 0.5 under an opacity of 0.5 gives half of
// half, 0.25 of the colour's alpha.
Color SvgStyle::resolvedFill() const {
  if (fill.kind == SvgPaint::Kind::None) return Color::clear();
  return withAlpha(fill.kind == SvgPaint::Kind::CurrentColor ? color : fill.color, fillOpacity * opacity);
}

Color SvgStyle::resolvedStroke() const {
  // A stroke without width counts as unpainted, which lets the caller drop the shape if it has no
  // fill either.
  if (stroke.kind == SvgPaint::Kind::None || strokeStyle.width <= 0) return Color::clear();
  return withAlpha(stroke.kind == SvgPaint::Kind::CurrentColor ? color : stroke.color, strokeOpacity * opacity);
}

}  // namespace engine
