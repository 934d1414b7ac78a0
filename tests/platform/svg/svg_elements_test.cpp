/*
 * Feeds small SVG bodies through the importer and judges the resulting triangles by sampling
 * points. geometries() wraps a body in an svg root, imports it and returns one Geometry for each
 * painted fill or stroke, in paint order; covers() then says whether a point lies in one of its
 * triangles. Something that paints nothing leaves no entry, so the tests assert the list size
 * before they index it. The last test calls SvgImporter::parse and tessellate separately to look
 * at the scene between the two steps.
 */
#include <gtest/gtest.h>

#include "svg_test_util.h"

namespace engine {
namespace {

using svgtest::covers;
using svgtest::geometries;

// Points in inside must be covered and points in outside must not. Many sit about one unit from
// the expected edge, so a slightly wrong size or position fails.
struct ElementCase {
  const char* body;
  std::vector<Vector2> inside, outside;
};

TEST(SvgElements, EachShapeKindFillsItsArea) {
  // The first rect spans 10..40 by 20..60, so {39, 59} is just inside and {30, 61} just outside.
  // With rx 10 the corner arc is centred on {10, 10}: {1, 1} is about 12.7 away and is cut off,
  // while {20, 1} on the straight top edge stays filled. Radii of 100 on the 40 by 20 rect shrink
  // to 20 and 10, which makes it an ellipse.
  const ElementCase cases[] = {
      {"<rect x='10' y='20' width='30' height='40'/>", {{11, 21}, {39, 59}}, {{9, 30}, {30, 61}}},
      {"<rect x='0' y='0' width='40' height='40' rx='10'/>", {{20, 1}, {3, 20}, {10, 10}}, {{1, 1}, {39, 39}}},
      {"<rect x='0' y='0' width='40' height='20' ry='10'/>", {{20, 10}}, {{1, 1}, {39, 19}}},  // rx follows ry
      {"<rect x='0' y='0' width='40' height='20' rx='100' ry='100'/>", {{20, 10}}, {{2, 2}}},   // clamped to halves
      {"<circle cx='50' cy='50' r='20'/>", {{50, 31}, {69, 50}}, {{50, 29}, {35, 35}}},
      {"<ellipse cx='50' cy='50' rx='30' ry='10'/>", {{79, 50}, {50, 41}}, {{50, 39}, {81, 50}}},
      {"<polygon points='0,0 20,0 20,20'/>", {{15, 5}}, {{5, 15}}},
      {"<polyline points='0 0 20 0 20 20'/>", {{15, 5}}, {{5, 15}}},  // filled as if closed
      {"<svg x='100' y='0'><rect width='10' height='10'/></svg>", {{105, 5}}, {{5, 5}}},
      {"<a><rect width='10' height='10'/></a>", {{5, 5}}, {}},
  };
  for (const ElementCase& c : cases) {
    auto g = geometries(c.body);
    // A fatal assertion, because g[0] is read next; the first case with a wrong count ends the
    // whole test.
    ASSERT_EQ(g.size(), 1u) << c.body;
    EXPECT_TRUE(g[0].fill) << c.body;
    for (Vector2 p : c.inside) EXPECT_TRUE(covers(g[0], p)) << c.body << " at " << p.x << "," << p.y;
    for (Vector2 p : c.outside) EXPECT_FALSE(covers(g[0], p)) << c.body << " at " << p.x << "," << p.y;
  }
}

TEST(SvgElements, LineHasOnlyAStroke) {
  auto g = geometries("<line x1='0' y1='10' x2='50' y2='10' stroke='red' stroke-width='4'/>");
  ASSERT_EQ(g.size(), 1u);
  // A line encloses no area, so the default fill adds nothing and the one geometry is the stroke.
  EXPECT_FALSE(g[0].fill);
  EXPECT_EQ(g[0].color.to32(), (Color32{255, 0, 0, 255}));
  // Width 4 reaches 2 to either side of y = 10, so the edge is at 12 and the two probes straddle
  // it.
  EXPECT_TRUE(covers(g[0], {25, 11.9f}));
  EXPECT_FALSE(covers(g[0], {25, 12.1f}));
}

TEST(SvgElements, NothingIsDrawnForEmptyOrHiddenContent) {
  // Several reasons to paint nothing: zero or negative sizes, containers that only define content,
  // hidden elements, no visible paint, and elements that are not drawn. geometries() records a
  // failure on an import error, so these bodies must import successfully and still come out empty.
  const char* bodies[] = {
      "<rect width='0' height='10'/>", "<rect width='-5' height='10'/>", "<circle r='0'/>",
      "<ellipse rx='0' ry='0'/>", "<polygon points=''/>", "<defs><rect width='10' height='10'/></defs>",
      "<symbol><rect width='10' height='10'/></symbol>", "<clipPath><rect width='10' height='10'/></clipPath>",
      "<g display='none'><rect width='10' height='10'/></g>", "<rect width='10' height='10' style='display:none'/>",
      "<rect width='10' height='10' fill='none'/>", "<rect width='10' height='10' fill-opacity='0'/>",
      "<rect width='10' height='10' visibility='hidden'/>", "<text>hi</text>", "<unknown><rect width='9' height='9'/></unknown>",
      "<rect width='10' height='10' fill='url(#missing)'/>",
  };
  for (const char* body : bodies) EXPECT_TRUE(geometries(body).empty()) << body;
}

TEST(SvgElements, NestedTransformsCompose) {
  // translate(100,0) then scale(2): the rect covers 100..120 × 0..20.
  auto g = geometries("<g transform='translate(100,0)'><g transform='scale(2)'><rect width='10' height='10'/></g></g>");
  ASSERT_EQ(g.size(), 1u);
  EXPECT_TRUE(covers(g[0], {119, 19}));
  EXPECT_FALSE(covers(g[0], {121, 5}));
  // {5, 5} would be covered if the translation were lost, with or without the scale.
  EXPECT_FALSE(covers(g[0], {5, 5}));
  // rotate about a centre and an element's own transform on top of its group's.
  auto r = geometries("<g transform='rotate(90 50 50)'><rect x='50' y='40' width='30' height='20' transform='translate(0 0)'/></g>");
  // The rotation maps {x, y} to {100 - y, x}, so the rect 50..80 by 40..60 becomes 40..60 by
  // 50..80.
  ASSERT_EQ(r.size(), 1u);
  EXPECT_TRUE(covers(r[0], {50, 75}));   // the rect now hangs below the centre
  EXPECT_FALSE(covers(r[0], {75, 50}));
  auto skew = geometries("<g transform='skewX(45)'><rect x='0' y='10' width='10' height='10'/></g>");
  ASSERT_EQ(skew.size(), 1u);
  // skewX(45) adds y to x: at y = 19 the rect spans 19..29, and at y = 11 it spans 11..21, which
  // leaves {5, 11} out.
  EXPECT_TRUE(covers(skew[0], {25, 19}));
  EXPECT_FALSE(covers(skew[0], {5, 11}));
}

TEST(SvgElements, StylesCascadeThroughGroups) {
  // style wins over the presentation attribute; fill and stroke inherit from the group.
  auto g = geometries(
      "<g fill='red' stroke='blue' stroke-width='3'>"
      "<rect width='10' height='10' fill='green' style='fill: #00f; stroke:none'/>"
      "<rect x='50' width='10' height='10'/></g>");
  // The first rect gives only a fill because its style turns the inherited stroke off; the second
  // gives a fill and then a stroke.
  ASSERT_EQ(g.size(), 3u);
  EXPECT_EQ(g[0].color.to32(), (Color32{0, 0, 255, 255}));
  EXPECT_TRUE(g[0].fill);
  EXPECT_EQ(g[1].color.to32(), (Color32{255, 0, 0, 255}));
  EXPECT_TRUE(g[1].fill);
  EXPECT_EQ(g[2].color.to32(), (Color32{0, 0, 255, 255}));
  EXPECT_FALSE(g[2].fill);
  EXPECT_TRUE(covers(g[2], {51, -1.4f}));  // width 3 inherited: reaches 1.5 outside
}

TEST(SvgElements, BlackStrokeAndHalfOpaqueBlackShape) {
  auto g = geometries(
      "<path d='M10 10 L90 10' stroke='black' fill='none' stroke-width='2'/>"
      "<rect x='10' y='20' width='20' height='20' fill='black' opacity='0.5'/>"
      "<rect x='50' y='20' width='20' height='20' fill='#000' stroke='#000'/>");
  // One stroke, one translucent fill, then a fill and a stroke for the last rect.
  ASSERT_EQ(g.size(), 4u);
  EXPECT_FALSE(g[0].fill);
  EXPECT_EQ(g[0].color, Color::black());
  EXPECT_TRUE(g[1].fill);
  EXPECT_EQ(g[1].color, (Color{0, 0, 0, 0.5f}));
  // A fill and a stroke of one shape: the fill first.
  EXPECT_TRUE(g[2].fill);
  EXPECT_EQ(g[2].color, Color::black());
  EXPECT_FALSE(g[3].fill);
}

TEST(SvgElements, OpacitiesMultiply) {
  auto g = geometries(
      "<g opacity='0.5'><g opacity='0.5' style='opacity:0.8'>"
      "<rect width='10' height='10' fill='rgb(255,0,0)' fill-opacity='0.5' stroke='lime' stroke-opacity='25%'/>"
      "</g></g>");
  ASSERT_EQ(g.size(), 2u);
  // The style's 0.8 replaces the inner group's attribute 0.5 and does not multiply with it. The
  // groups together give 0.5 * 0.8 = 0.4, so the fill ends at 0.2 and the stroke at 0.1.
  EXPECT_NEAR(g[0].color.a, 0.5 * 0.8 * 0.5, 1e-6);
  EXPECT_NEAR(g[1].color.a, 0.5 * 0.8 * 0.25, 1e-6);
  // Alpha is not multiplied into the colour: lime keeps its green at 1 although its alpha is 0.1.
  EXPECT_EQ(g[1].color.g, 1.0f);
}

TEST(SvgElements, CurrentColorAndUnits) {
  auto g = geometries("<g color='red'><rect width='1in' height='10mm' fill='currentColor'/></g>");
  ASSERT_EQ(g.size(), 1u);
  EXPECT_EQ(g[0].color.to32(), (Color32{255, 0, 0, 255}));
  // An inch is 96 pixels and 10mm is 10 * 96 / 25.4, about 37.8, so {95, 37} lies just inside the
  // far corner.
  EXPECT_TRUE(covers(g[0], {95, 37}));
  EXPECT_FALSE(covers(g[0], {97, 5}));
}

TEST(SvgElements, SceneNotesTheViewBox) {
  auto scene = SvgImporter::parse("<svg viewBox='0 0 1024 768' width='512' height='384'><rect width='1' height='1'/></svg>");
  ASSERT_TRUE(scene.ok()) << scene.error;
  EXPECT_TRUE(scene.value.hasViewBox);
  // Index 2 is the viewBox width, kept apart from the 512 of the width attribute.
  EXPECT_EQ(scene.value.viewBox[2], 1024);
  EXPECT_EQ(scene.value.width, 512);
  ASSERT_EQ(scene.value.shapes.size(), 1u);
  // Not applied: 1 pixel per user unit.
  auto g = SvgImporter::tessellate(scene.value);
  ASSERT_TRUE(g.ok());
  EXPECT_TRUE(covers(g.value[0], {0.5f, 0.5f}));
  EXPECT_FALSE(covers(g.value[0], {1.5f, 0.5f}));
}

}  // namespace
}  // namespace engine
