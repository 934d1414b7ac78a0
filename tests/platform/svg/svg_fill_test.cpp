/*
 * Checks which regions of an overlapping path are filled under the nonzero and evenodd rules. Each
 * test builds path text, imports it through geometries() and probes points whose winding number is
 * known. All subpaths of a path are resolved together into one geometry, so a hole shows up as an
 * uncovered point and not as a second entry.
 */
#include <gtest/gtest.h>

#include "svg_test_util.h"

namespace engine {
namespace {

using svgtest::covers;
using svgtest::geometries;

// Outer square 0..30 clockwise, inner square 10..20 in the given direction.
std::string ring(const char* rule, bool innerSameDirection) {
  // With y pointing down, right-down-left is clockwise like the outer square, and starting with V
  // reverses it. The inner area therefore winds 1 + 1 = 2 or 1 - 1 = 0.
  std::string inner = innerSameDirection ? "M10 10 H20 V20 H10 Z" : "M10 10 V20 H20 V10 Z";
  return std::string("<path fill-rule='") + rule + "' d='M0 0 H30 V30 H0 Z " + inner + "'/>";
}

TEST(SvgFill, EvenOddLeavesAHole) {
  // Evenodd ignores direction: a ray from {15, 15} crosses two edges either way, so both rings
  // keep the hole.
  for (bool same : {true, false}) {
    auto g = geometries(ring("evenodd", same));
    ASSERT_EQ(g.size(), 1u);
    EXPECT_FALSE(covers(g[0], {15, 15})) << same;
    EXPECT_TRUE(covers(g[0], {5, 15})) << same;
    EXPECT_TRUE(covers(g[0], {25, 25})) << same;
  }
}

TEST(SvgFill, NonZeroFollowsDirection) {
  auto same = geometries(ring("nonzero", true));
  ASSERT_EQ(same.size(), 1u);
  EXPECT_TRUE(covers(same[0], {15, 15}));  // winding 2
  EXPECT_TRUE(covers(same[0], {5, 5}));
  auto opposite = geometries(ring("nonzero", false));
  ASSERT_EQ(opposite.size(), 1u);
  EXPECT_FALSE(covers(opposite[0], {15, 15}));  // winding 0
  EXPECT_TRUE(covers(opposite[0], {5, 5}));
}

TEST(SvgFill, OverlapsAndSelfCrossings) {
  // Two same-direction overlapping squares: nonzero covers the overlap, evenodd does not.
  const char* d = "M0 0 H20 V20 H0 Z M10 10 H30 V30 H10 Z";
  // Without the attribute the rule is nonzero, the SVG default. The overlap 10..20 winds 2, which
  // is not zero but is even.
  auto nz = geometries(std::string("<path d='") + d + "'/>");
  auto eo = geometries(std::string("<path fill-rule='evenodd' d='") + d + "'/>");
  ASSERT_EQ(nz.size(), 1u);
  ASSERT_EQ(eo.size(), 1u);
  EXPECT_TRUE(covers(nz[0], {15, 15}));
  EXPECT_FALSE(covers(eo[0], {15, 15}));
  EXPECT_TRUE(covers(eo[0], {5, 5}));
  EXPECT_TRUE(covers(eo[0], {25, 25}));
  // A five-pointed star drawn in one stroke: the centre has winding 2.
  const char* star = "M50 0 L79 90 L2 35 L98 35 L21 90 Z";
  auto starNz = geometries(std::string("<path d='") + star + "'/>");
  auto starEo = geometries(std::string("<path fill-rule='evenodd' d='") + star + "'/>");
  ASSERT_EQ(starNz.size(), 1u);
  ASSERT_EQ(starEo.size(), 1u);
  EXPECT_TRUE(covers(starNz[0], {50, 50}));
  EXPECT_FALSE(covers(starEo[0], {50, 50}));
  // The top spike winds only once, so evenodd fills it while leaving the centre empty.
  EXPECT_TRUE(covers(starEo[0], {50, 10}));
}

TEST(SvgFill, FillRuleIsInheritedAndStyleable) {
  auto g = geometries("<g fill-rule='evenodd'>" + ring("nonzero", true) + "</g>");
  ASSERT_EQ(g.size(), 1u);
  // the element's own nonzero wins over the group's evenodd
  EXPECT_TRUE(covers(g[0], {15, 15}));
  // This path names no rule of its own, so the group's evenodd reaches it and the inner square
  // becomes a hole.
  auto s = geometries("<g style='fill-rule:evenodd'><path d='M0 0 H30 V30 H0 Z M10 10 H20 V20 H10 Z'/></g>");
  ASSERT_EQ(s.size(), 1u);
  EXPECT_FALSE(covers(s[0], {15, 15}));
}

}  // namespace
}  // namespace engine
