// Fill and stroke properties of one element: inherited from its parent, then set from presentation
// attributes, then from style="…" (which wins).
#pragma once

#include <string>
#include <string_view>

#include "platform/svg/svg_color.h"
#include "platform/svg/svg_scene.h"

namespace engine {

// Reference sizes for percentage lengths.
struct SvgViewport {
  double width = 0, height = 0;
  double diagonal() const;
};

// A length with an optional unit (px, pt, pc, mm, cm, in, em, ex, %). False with error on bad text.
bool parseSvgLength(std::string_view text, double percentBase, double& out, std::string& error);

struct SvgStyle {
  SvgPaint fill{SvgPaint::Kind::Color, Color::black()};
  double fillOpacity = 1;
  FillRule fillRule = FillRule::NonZero;
  SvgPaint stroke{SvgPaint::Kind::None, {}};
  double strokeOpacity = 1;
  StrokeStyle strokeStyle;
  Color color = Color::black();
  bool visible = true;
  // Not inherited: reset for each element by beginElement().
  double ownOpacity = 1;
  bool displayed = true;
  // Product of the opacities of the ancestors and this element, once finishElement() ran.
  double opacity = 1;

  void beginElement();
  void finishElement(double parentOpacity);
  // One property by name; unknown names and unknown keywords are ignored (the inherited value
  // stays). False with error set when a numeric value is malformed or out of range.
  bool apply(std::string_view name, std::string_view value, const SvgViewport& viewport, std::string& error);
  // Every "name: value" of a style attribute.
  bool applyDeclarations(std::string_view declarations, const SvgViewport& viewport, std::string& error);
  // The paint resolved to a colour with every opacity in its alpha; alpha 0 when nothing is painted.
  Color resolvedFill() const;
  Color resolvedStroke() const;
};

}  // namespace engine
