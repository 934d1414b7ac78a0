/*
 * Turns SVG text into a flat list of painted shapes. The parse entry point applies size and
 * start-tag limits before pugixml builds a tree, then hands the root to a Walker. The Walker must
 * read the root's size and viewBox first, because percentage lengths need the viewport they give,
 * and then descends recursively. Style and matrix pass down as const references and are copied per
 * element, so siblings can't affect one another, while scene, budget and error text are shared. A
 * false return unwinds the whole walk, and shapes appended before it stay in the scene.
 */
#include "platform/svg/svg_parser.h"

#include <cmath>
#include <cstring>
#include <pugixml.hpp>

#include "platform/svg/path_builder.h"
#include "platform/svg/svg_path_parser.h"
#include "platform/svg/svg_scanner.h"
#include "platform/svg/svg_style.h"
#include "platform/svg/svg_transform.h"

namespace engine {

namespace {

// Strips only the exact prefix "svg:", so svg:rect becomes rect while x:rect keeps its prefix and
// matches no known element. The result points into the node's own name and must not outlive the
// document.
std::string_view localName(const pugi::xml_node& node) {
  std::string_view name = node.name();
  if (auto colon = name.find(':'); colon != std::string_view::npos && name.substr(0, colon) == "svg")
    name.remove_prefix(colon + 1);
  return name;
}

bool isContainer(std::string_view n) { return n == "svg" || n == "g" || n == "a"; }
bool isShape(std::string_view n) {
  return n == "path" || n == "rect" || n == "circle" || n == "ellipse" || n == "line" || n == "polyline" ||
         n == "polygon";
}

// These names must match the branches in SvgStyle::apply, which silently accepts a name it doesn't
// know. Their order is free, since each sets its own field and currentColor is looked up only when
// a paint is resolved.
constexpr const char* kStyleProperties[] = {
    "fill", "fill-opacity", "fill-rule", "stroke", "stroke-opacity", "stroke-width", "stroke-linejoin",
    "stroke-linecap", "stroke-miterlimit", "opacity", "color", "display", "visibility"};

// Counting start tags first keeps a document of millions of empty elements from being built at all.
size_t countStartTags(std::string_view text) {
  size_t count = 0;
  // Writing the bound as i + 1 < size keeps text[i + 1] in range and avoids wrapping below zero on
  // empty text. "<g><a/></g>" counts 2, because "</", "<!" and "<?" don't match. Tags inside
  // comments do count, so the result can exceed the number of elements.
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '<') continue;
    char c = text[i + 1];
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':') ++count;
  }
  return count;
}

class Walker {
 public:
  Walker(SvgScene& scene, SvgBudget& budget, std::string& error) : scene_(scene), budget_(budget), error_(error) {}

  // Fills in the scene's size and viewport_. A missing or bad width or height leaves the scene's
  // value alone and is no error, hence the throwaway string. The percent base is 0, so
  // width="100%" is noted as 0.
  void noteRoot(const pugi::xml_node& root) {
    std::string ignored;
    double v = 0;
    if (parseSvgLength(root.attribute("width").as_string(), 0, v, ignored)) scene_.width = v;
    if (parseSvgLength(root.attribute("height").as_string(), 0, v, ignored)) scene_.height = v;
    if (auto vb = root.attribute("viewBox")) {
      SvgScanner s(vb.as_string());
      bool ok = true;
      s.skipSpace();
      // Stops at the first bad number. Values read before it stay in scene_.viewBox, so readers
      // must test hasViewBox first.
      for (int i = 0; i < 4 && ok; ++i) {
        if (i > 0) s.skipCommaSpace();
        ok = s.number(scene_.viewBox[i]);
      }
      scene_.hasViewBox = ok && scene_.viewBox[2] > 0 && scene_.viewBox[3] > 0;
    }
    // Prefers the viewBox size so that percentages come out in user units: with viewBox="0 0 200
    // 100" and width="800", x="50%" is 100, not 400.
    viewport_ = scene_.hasViewBox ? SvgViewport{scene_.viewBox[2], scene_.viewBox[3]}
                                  : SvgViewport{scene_.width, scene_.height};
  }

  // True means carry on, including when the element is skipped; false ends the import. Skipped
  // elements still count towards the element budget, but their children are not visited.
  bool walk(const pugi::xml_node& node, const SvgStyle& parent, const Affine2& parentCtm, int depth) {
    if (depth > SvgLimits::kMaxDepth) return fail("elements nested deeper than 256");
    if (++budget_.elements > SvgLimits::kMaxElements) return fail("too many elements");
    std::string_view name = localName(node);
    if (!isContainer(name) && !isShape(name)) return true;
    SvgStyle style = parent;
    style.beginElement();
    // Presentation attributes go first and the style attribute after them, so that the latter
    // overwrites. Swapping the two steps would reverse that precedence.
    for (const char* property : kStyleProperties) {
      if (auto a = node.attribute(property); a && !style.apply(property, a.value(), viewport_, error_))
        return fail(where(node, property));
    }
    if (auto a = node.attribute("style"); a && !style.applyDeclarations(a.value(), viewport_, error_))
      return fail(where(node, "style"));
    // Drops the whole subtree. Visibility is tested later, in shape(), because a hidden group may
    // hold a child that sets itself visible again.
    if (!style.displayed) return true;
    // Has to wait until both sources of properties are read, since either may set ownOpacity. An
    // opacity of 0.5 inside a group of 0.5 gives 0.25.
    style.finishElement(parent.opacity);
    Affine2 ctm = parentCtm;
    if (auto a = node.attribute("transform")) {
      Affine2 local;
      if (!SvgTransform::parse(a.value(), local, error_)) return fail(where(node, "transform"));
      // Multiplying on the right applies the element's own transform to a point first and the
      // ancestors' after it.
      ctm = ctm * local;
    }
    // A nested svg only shifts its content. Its percentages still use the root's viewport_, which
    // the walk never changes. At depth 0 the root's x and y are ignored.
    if (name == "svg" && depth > 0) {
      double x = 0, y = 0;
      if (!length(node, "x", viewport_.width, x) || !length(node, "y", viewport_.height, y)) return false;
      ctm = ctm * Affine2{1, 0, 0, 1, x, y};
    }
    // Tested before descending, so children never start from a collapsed or non-finite matrix.
    // Even an empty group with scale(0) fails the import.
    if (!ctm.finite() || std::fabs(ctm.determinant()) < SvgLimits::kMinDeterminant)
      return fail("degenerate transform on <" + std::string(name) + ">");
    if (isShape(name)) return shape(node, name, style, ctm);
    for (const pugi::xml_node& child : node.children()) {
      if (child.type() == pugi::node_element && !walk(child, style, ctm, depth + 1)) return false;
    }
    return true;
  }

 private:
  bool fail(std::string message) {
    error_ = std::move(message);
    return false;
  }

  // Reads error_, so call it only after the failing step has set it. fail() then replaces error_
  // with the longer text.
  std::string where(const pugi::xml_node& node, const char* attribute) const {
    return error_ + " (in " + attribute + " of <" + node.name() + ">)";
  }

  // A missing attribute or "auto" leaves out as the caller set it, so the caller's initial value
  // is the default. An attribute that is present but empty is an error.
  bool length(const pugi::xml_node& node, const char* attr, double base, double& out) {
    auto a = node.attribute(attr);
    if (!a) return true;
    std::string_view v = a.value();
    if (v == "auto") return true;
    if (!parseSvgLength(v, base, out, error_)) return fail(where(node, attr));
    return true;
  }

  bool points(const pugi::xml_node& node, PathData& path, bool closed) {
    SvgScanner s(node.attribute("points").as_string());
    PathBuilder b(path);
    s.skipSpace();
    bool first = true;
    while (!s.atEnd()) {
      double x = 0, y = 0;
      if (!s.number(x)) return fail(s.error() + " (in points of <" + node.name() + ">)");
      s.skipCommaSpace();
      if (s.atEnd()) break;  // an odd coordinate is dropped, as renderers draw up to the fault
      if (!s.number(y)) return fail(s.error() + " (in points of <" + node.name() + ">)");
      s.skipCommaSpace();
      // One vertex costs one command and one point, from the same budget that path data uses.
      if (++budget_.commands > SvgLimits::kMaxPathCommands || ++budget_.points > SvgLimits::kMaxPoints)
        return fail("too many path points");
      if (first) b.moveTo({x, y});
      else b.lineTo({x, y});
      first = false;
    }
    if (closed) b.close();
    return true;
  }

  // Returning true with an empty path means the element draws nothing, as with a zero-width rect;
  // shape() then drops it. False is kept for errors.
  bool buildPath(const pugi::xml_node& node, std::string_view name, PathData& path) {
    PathBuilder b(path);
    const double vw = viewport_.width, vh = viewport_.height, vd = viewport_.diagonal();
    if (name == "path") {
      if (!SvgPathParser::parse(node.attribute("d").as_string(), path, budget_, error_)) return fail(where(node, "d"));
    } else if (name == "rect") {
      // The -1 marks a radius that wasn't given, so that one radius can stand in for the other.
      double x = 0, y = 0, w = 0, h = 0, rx = -1, ry = -1;
      if (!length(node, "x", vw, x) || !length(node, "y", vh, y) || !length(node, "width", vw, w) ||
          !length(node, "height", vh, h) || !length(node, "rx", vw, rx) || !length(node, "ry", vh, ry))
        return false;
      // Must come before the clamps below, because std::clamp is undefined when its upper bound is
      // under its lower one, as a negative w / 2 would be.
      if (w <= 0 || h <= 0) return true;
      // With w 10, h 4 and only rx 6 given, ry becomes 6, and clamping leaves rx 5 and ry 2. With
      // neither given, both stay -1 and clamp to 0.
      if (rx < 0) rx = ry;
      if (ry < 0) ry = rx;
      rx = std::clamp(rx, 0.0, w / 2);
      ry = std::clamp(ry, 0.0, h / 2);
      // Starts on the top edge just past the left corner and runs clockwise with y pointing down.
      // With zero radii each arc ends at the point where it starts.
      b.moveTo({x + rx, y});
      b.lineTo({x + w - rx, y});
      b.arcTo(rx, ry, 0, false, true, {x + w, y + ry});
      b.lineTo({x + w, y + h - ry});
      b.arcTo(rx, ry, 0, false, true, {x + w - rx, y + h});
      b.lineTo({x + rx, y + h});
      b.arcTo(rx, ry, 0, false, true, {x, y + h - ry});
      b.lineTo({x, y + ry});
      b.arcTo(rx, ry, 0, false, true, {x + rx, y});
      b.close();
    } else if (name == "circle" || name == "ellipse") {
      double cx = 0, cy = 0, rx = -1, ry = -1;
      if (!length(node, "cx", vw, cx) || !length(node, "cy", vh, cy)) return false;
      if (name == "circle") {
        if (!length(node, "r", vd, rx)) return false;
        ry = rx;
      } else {
        if (!length(node, "rx", vw, rx) || !length(node, "ry", vh, ry)) return false;
        if (rx < 0) rx = ry;
        if (ry < 0) ry = rx;
      }
      // A radius that is missing on both axes is still -1 here, so it draws nothing, just like
      // zero.
      if (rx <= 0 || ry <= 0) return true;
      b.moveTo({cx + rx, cy});
      // Two half turns are needed because an arc given by its end points can't describe a full
      // circle: start and end would coincide.
      b.arcTo(rx, ry, 0, false, true, {cx - rx, cy});
      b.arcTo(rx, ry, 0, false, true, {cx + rx, cy});
      b.close();
    } else if (name == "line") {
      double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
      if (!length(node, "x1", vw, x1) || !length(node, "y1", vh, y1) || !length(node, "x2", vw, x2) ||
          !length(node, "y2", vh, y2))
        return false;
      b.moveTo({x1, y1});
      b.lineTo({x2, y2});
    } else {
      return points(node, path, name == "polygon");
    }
    return true;
  }

  bool shape(const pugi::xml_node& node, std::string_view name, const SvgStyle& style, const Affine2& ctm) {
    SvgShape shape;
    // Runs before the visibility test, so bad geometry in a hidden element still fails and its
    // path still uses up budget.
    if (!buildPath(node, name, shape.path)) return false;
    if (shape.path.empty() || !style.visible) return true;
    shape.transform = ctm;
    shape.element = std::string(name);
    Color fill = style.resolvedFill(), stroke = style.resolvedStroke();
    // A line has no interior, so it gets no fill even though the default fill is black. A shape
    // left with neither fill nor stroke isn't stored.
    shape.hasFill = fill.a > 0 && name != "line";
    shape.fill = fill;
    shape.fillRule = style.fillRule;
    shape.hasStroke = stroke.a > 0;
    shape.stroke = stroke;
    shape.strokeStyle = style.strokeStyle;
    if (shape.hasFill || shape.hasStroke) scene_.shapes.push_back(std::move(shape));
    return true;
  }

  SvgScene& scene_;
  SvgBudget& budget_;
  std::string& error_;
  SvgViewport viewport_;
};

}  // namespace

bool SvgParser::parse(std::string_view text, double pixelsPerUnit, SvgScene& out, SvgBudget& budget,
                      std::string& error) {
  if (text.size() > SvgLimits::kMaxTextBytes) {
    error = "SVG text larger than 64 MiB";
    return false;
  }
  if (countStartTags(text) > SvgLimits::kMaxElements) {
    error = "too many elements";
    return false;
  }
  pugi::xml_document doc;
  pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!parsed) {
    error = std::string("XML error: ") + parsed.description() + " at offset " + std::to_string(parsed.offset);
    return false;
  }
  pugi::xml_node root = doc.document_element();
  if (localName(root) != "svg") {
    error = "the root element is not <svg>";
    return false;
  }
  if (!std::isfinite(pixelsPerUnit) || pixelsPerUnit <= 0) {
    error = "pixels per unit must be positive";
    return false;
  }
  Walker walker(out, budget, error);
  walker.noteRoot(root);
  SvgStyle initial;
  // The starting matrix carries only the pixel scale: with pixelsPerUnit 2, a point at 10 lands on
  // 20. The viewBox origin and size don't enter into it.
  return walker.walk(root, initial, Affine2{pixelsPerUnit, 0, 0, pixelsPerUnit, 0, 0}, 0);
}

}  // namespace engine
