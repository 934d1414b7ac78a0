/*
 * Lists the elements of an SVG whose names are outside a fixed set, and fits SVG text to the
 * catalogue's square. The two functions share no state and each parses the source for itself. The
 * fit takes its numbers from the scene already read and edits the XML only when size, scale or
 * position differ, so art that fits keeps its exact bytes.
 */
#include "svg_fit.h"

#include <cmath>
#include <cstdio>
#include <pugixml.hpp>
#include <set>
#include <sstream>

namespace picture_import {

namespace {

std::string number(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.10g", v == 0 ? 0.0 : v);  // never "-0"
  return buf;
}

}  // namespace

std::vector<std::string> undrawnElements(std::string_view source) {
  pugi::xml_document doc;
  if (!doc.load_buffer(source.data(), source.size(), pugi::parse_default, pugi::encoding_utf8)) return {};
  // Drawn by the game's importer, or holding nothing to draw.
  static const std::set<std::string_view> known = {"svg", "g", "a", "path", "rect", "circle", "ellipse", "line",
                                                   "polyline", "polygon", "title", "desc", "metadata", "defs"};
  std::vector<std::pair<std::string, int>> found;
  struct Walker : pugi::xml_tree_walker {
    std::vector<std::pair<std::string, int>>* found;
    bool for_each(pugi::xml_node& node) override {
      if (node.type() != pugi::node_element) return true;
      std::string_view name = node.name();
      if (name.starts_with("svg:")) name.remove_prefix(4);
      // Drawing programs' own namespaced elements (sodipodi:namedview, …) draw nothing anywhere.
      if (name.find(':') != std::string_view::npos || known.count(name)) return true;
      // A repeated name is counted in place, so the list keeps the order of first appearance.
      // Returning true lets the walk go on into children, so a gradient inside defs is listed
      // although defs itself is known.
      for (auto& [n, count] : *found)
        if (n == name) return ++count, true;
      found->emplace_back(std::string(name), 1);
      return true;
    }
  } walker;
  walker.found = &found;
  doc.traverse(walker);
  std::vector<std::string> items;
  for (const auto& [name, count] : found)
    items.push_back("<" + name + ">" + (count > 1 ? " × " + std::to_string(count) : ""));
  return items;
}

FittedSvg fitSvg(std::string_view source, const engine::SvgScene& scene) {
  FittedSvg out;
  double vx = 0, vy = 0, vw = scene.width, vh = scene.height;
  if (scene.hasViewBox && scene.viewBox[2] > 0 && scene.viewBox[3] > 0)
    vx = scene.viewBox[0], vy = scene.viewBox[1], vw = scene.viewBox[2], vh = scene.viewBox[3];
  // The negated tests also catch NaN, which vw <= 0 would let through.
  if (!(vw > 0) || !(vh > 0) || !std::isfinite(vw) || !std::isfinite(vh)) {
    out.error = "has no size: give its <svg> a width and height or a viewBox";
    return out;
  }
  out.width = out.height = kPictureWidth;
  // The longer side sets the scale and the shorter one is centred: a viewBox of 0 0 100 50 gives s
  // = 10.24, tx = 0 and ty = (1024 - 512) / 2 = 256.
  const double s = kPictureWidth / std::max(vw, vh);
  const double tx = (kPictureWidth - vw * s) / 2 - vx * s, ty = (kPictureWidth - vh * s) / 2 - vy * s;
  const bool asDrawn = s == 1 && tx == 0 && ty == 0 && scene.width == vw && scene.height == vh;
  if (asDrawn) {
    out.text = std::string(source);
    return out;
  }

  pugi::xml_document doc;
  const unsigned flags = pugi::parse_default | pugi::parse_comments | pugi::parse_declaration;
  if (!doc.load_buffer(source.data(), source.size(), flags, pugi::encoding_utf8)) {
    out.error = "could not be read again to resize it";
    return out;
  }
  pugi::xml_node root = doc.document_element();
  root.remove_attribute("preserveAspectRatio");
  // Missing attributes are added first, because set_value on an empty handle changes nothing.
  for (const char* a : {"width", "height", "viewBox"})
    if (!root.attribute(a)) root.append_attribute(a);
  root.attribute("width").set_value(std::to_string(out.width).c_str());
  root.attribute("height").set_value(std::to_string(out.height).c_str());
  root.attribute("viewBox").set_value(("0 0 " + std::to_string(out.width) + " " + std::to_string(out.height)).c_str());
  // The group goes in front of the old children, so they are all its next siblings; the loop moves
  // the first of them until none is left, which keeps their drawing order.
  pugi::xml_node group = root.prepend_child("g");
  group.append_attribute("transform").set_value(
      ("matrix(" + number(s) + " 0 0 " + number(s) + " " + number(tx) + " " + number(ty) + ")").c_str());
  while (group.next_sibling()) group.append_move(group.next_sibling());
  std::ostringstream text;
  doc.save(text, "  ", pugi::format_indent, pugi::encoding_utf8);
  out.text = text.str();
  out.rewritten = true;
  return out;
}

}  // namespace picture_import
