/*
 * Checks the outline built around a stroked path: caps, joins, the miter limit, closed and open
 * ends, zero-length dots and scaling. strokeOf() imports an unfilled black path of width 2 and
 * returns its single geometry, so the outline reaches 1 unit from the path and the probes sit
 * close to that distance. Tests that expect no geometry or a transformed group call geometries()
 * directly.
 */
#include <gtest/gtest.h>

#include "svg_test_util.h"

namespace engine {
namespace {

using svgtest::covers;
using svgtest::geometries;

Geometry strokeOf(const std::string& d, const std::string& extra) {
  auto g = geometries("<path fill='none' stroke='black' stroke-width='2' d='" + d + "' " + extra + "/>");
  // ASSERT macros cannot be used in a function that returns a value, so a wrong count is recorded
  // here and an empty Geometry, which covers nothing, goes back.
  if (g.size() != 1) {
    ADD_FAILURE() << "expected one stroke for " << d << " " << extra;
    return {};
  }
  EXPECT_FALSE(g[0].fill);
  return g[0];
}

struct Probe {
  Vector2 p;
  bool covered;
};

// A horizontal line 10..50 at y = 10, half width 1.
TEST(SvgStroke, CapsShapeTheEnds) {
  struct Case { const char* cap; std::vector<Probe> probes; };
  // {9.2, 10.8} tells round from square: it is about 1.13 from the end point {10, 10}, beyond the
  // radius 1 but inside the square cap's corner.
  const Case cases[] = {
      {"butt", {{{30, 10.9f}, true}, {{9.5f, 10}, false}, {{50.5f, 10}, false}}},
      {"square", {{{9.1f, 10}, true}, {{9.1f, 10.9f}, true}, {{50.9f, 9.1f}, true}, {{8.9f, 10}, false}}},
      {"round", {{{9.1f, 10}, true}, {{50.9f, 10}, true}, {{9.2f, 10.8f}, false}, {{10, 10.9f}, true}}},
  };
  for (const Case& c : cases) {
    Geometry g = strokeOf("M10 10 H50", std::string("stroke-linecap='") + c.cap + "'");
    for (const Probe& pr : c.probes) EXPECT_EQ(covers(g, pr.p), pr.covered) << c.cap << " at " << pr.p.x << "," << pr.p.y;
  }
}

// A right-angle corner at (50,10): east then south; the outer corner is at (51, 9).
TEST(SvgStroke, JoinsShapeTheCorners) {
  struct Case { const char* join; std::vector<Probe> probes; };
  // The bevel cuts from {50, 9} to {51, 10}, which keeps {50.3, 9.5}. The round join reaches
  // further, to {50.6, 9.4} at distance 0.85, but not to {50.9, 9.1} at 1.27, which only the miter
  // covers.
  const Case cases[] = {
      {"miter", {{{50.9f, 9.1f}, true}, {{49, 10.5f}, true}}},
      {"bevel", {{{50.9f, 9.1f}, false}, {{50.3f, 9.5f}, true}}},
      {"round", {{{50.9f, 9.1f}, false}, {{50.6f, 9.4f}, true}}},
  };
  for (const Case& c : cases) {
    Geometry g = strokeOf("M10 10 H50 V50", std::string("stroke-linejoin='") + c.join + "'");
    for (const Probe& pr : c.probes) EXPECT_EQ(covers(g, pr.p), pr.covered) << c.join << " at " << pr.p.x << "," << pr.p.y;
  }
}

TEST(SvgStroke, MiterLimitFallsBackToBevel) {
  // A sharp spike: the miter tip reaches far beyond the apex at (50, 10).
  const char* spike = "M10 14 L50 10 L10 6";
  // Each side leaves the axis by atan(4 / 40), so the miter ratio is about 10 and the tip lies
  // near x = 60. A limit of 100 allows that; a limit of 4 cuts it to a bevel at about x = 50.1.
  Geometry sharp = strokeOf(spike, "stroke-miterlimit='100'");
  Geometry limited = strokeOf(spike, "stroke-miterlimit='4'");
  EXPECT_TRUE(covers(sharp, {55, 10}));
  EXPECT_FALSE(covers(limited, {55, 10}));
  EXPECT_TRUE(covers(limited, {50.05f, 10}));
}

TEST(SvgStroke, ClosedSubpathsJoinAtTheStart) {
  // Both paths trace the same square; only Z turns the meeting ends into a join.
  Geometry closed = strokeOf("M10 10 H50 V50 H10 Z", "");
  Geometry open = strokeOf("M10 10 H50 V50 H10 V10", "");
  EXPECT_TRUE(covers(closed, {9.1f, 9.1f}));  // mitred corner at the start
  EXPECT_FALSE(covers(open, {9.1f, 9.1f}));   // two butt ends there instead
  EXPECT_TRUE(covers(open, {50.9f, 9.1f}));
}

TEST(SvgStroke, ZeroLengthSubpathsGetDots) {
  EXPECT_TRUE(covers(strokeOf("M20 20 Z", "stroke-linecap='round'"), {20.7f, 20}));
  EXPECT_TRUE(covers(strokeOf("M20 20 L20 20", "stroke-linecap='square'"), {20.9f, 20.9f}));
  EXPECT_TRUE(geometries("<path fill='none' stroke='black' d='M20 20 L20 20'/>").empty());  // butt: nothing
  // A lone move has no segment at all, so even a round cap draws no dot.
  EXPECT_TRUE(geometries("<path fill='none' stroke='black' stroke-linecap='round' d='M20 20'/>").empty());
}

TEST(SvgStroke, WidthScalesWithTheTransform) {
  // Only y is scaled, so the half width grows from 1 to 4 across the line while the ends stay at x
  // = 10 and 50.
  auto g = geometries("<g transform='scale(1 4)'><path d='M10 10 H50' stroke='black' stroke-width='2'/></g>");
  ASSERT_EQ(g.size(), 1u);
  EXPECT_TRUE(covers(g[0], {30, 43.9f}));  // y 40 ± 4
  EXPECT_FALSE(covers(g[0], {30, 44.1f}));
  EXPECT_FALSE(covers(g[0], {9.5f, 40}));  // ends stay butt in x
}

}  // namespace
}  // namespace engine
