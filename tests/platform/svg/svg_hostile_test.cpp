/*
 * Confirms that malformed, degenerate or oversized documents come back as an error with no
 * geometry. Small helpers build the large inputs in memory, and a table pairs each input with a
 * piece of text that the error must contain, so a document refused for some other reason still
 * fails the test. A second test imports inputs that stay within some of the same limits, which
 * catches a cap set too low. Documents go straight to importSvg, since geometries() would record
 * the expected errors as failures.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "svg_test_util.h"

namespace engine {
namespace {

std::string repeat(const std::string& s, size_t n) {
  std::string out;
  // Reserved once because the cases below ask for up to ten million copies.
  out.reserve(s.size() * n);
  for (size_t i = 0; i < n; ++i) out += s;
  return out;
}

// depth counts only the g elements; the svg root adds one more level around them.
std::string nested(size_t depth) {
  return svgtest::svg(repeat("<g>", depth) + "<rect width='1' height='1'/>" + repeat("</g>", depth));
}

// A closed zigzag whose every edge crosses many others.
std::string scribble(int points) {
  std::string d = "M0 0";
  for (int i = 1; i < points; ++i) {
    // Steps of 0.49 turn, or 176.4 degrees, on a circle of radius 400 make chords that pass within
    // about 13 units of the centre, so they cut across each other there.
    double a = i * 2.0 * 3.14159265358979 * 0.49;  // nearly opposite each step
    d += " L" + std::to_string(500 + 400 * std::cos(a)) + " " + std::to_string(500 + 400 * std::sin(a));
  }
  return svgtest::svg("<path d='" + d + "Z'/>");
}

TEST(SvgHostile, RefusedWithAnError) {
  // Failures print name and not text, which can run to millions of characters.
  struct Case { const char* name; std::string text; const char* reason; };
  // Some cases are bad only in combination: 1 * 4 - 2 * 2 = 0 makes a matrix singular, 1e-5 inside
  // 1e-5 leaves a scale of 1e-10, and a width of 1000 under scale(1000) becomes a million.
  const Case cases[] = {
      {"deep nesting", nested(100000), "nested deeper"},
      {"not XML", "<svg><g></svg>", "XML error"},
      {"not SVG", "<html/>", "not <svg>"},
      {"empty", "", "XML error"},
      {"NaN coordinate", svgtest::svg("<rect x='NaN' width='1' height='1'/>"), "malformed number"},
      {"NaN in a path", svgtest::svg("<path d='M0 0 L NaN 5'/>"), "malformed number"},
      {"1e309", svgtest::svg("<circle cx='1e309' r='5'/>"), "out of range"},
      {"1e309 in points", svgtest::svg("<polygon points='0 0 1e309 0 5 5'/>"), "out of range"},
      {"infinite opacity", svgtest::svg("<rect width='1' height='1' opacity='1e999'/>"), "out of range"},
      {"zero-scale matrix", svgtest::svg("<g transform='matrix(0 0 0 0 0 0)'><rect width='1' height='1'/></g>"), "degenerate"},
      {"singular matrix", svgtest::svg("<rect width='1' height='1' transform='matrix(1 2 2 4 0 0)'/>"), "degenerate"},
      {"scale(0)", svgtest::svg("<rect width='1' height='1' transform='scale(0)'/>"), "degenerate"},
      {"vanishing scale product", svgtest::svg("<g transform='scale(1e-5)'><rect width='1' height='1' transform='scale(1e-5)'/></g>"), "degenerate"},
      {"huge stroke width", svgtest::svg("<path d='M0 0 L10 0' stroke='black' stroke-width='1e8'/>"), "stroke-width"},
      {"huge stroke width by scale", svgtest::svg("<g transform='scale(1000)'><path d='M0 0 L1 0' stroke='black' stroke-width='1000'/></g>"), "stroke-width"},
      {"far coordinates", svgtest::svg("<path d='M0 0 L1e9 0 L0 1 Z'/>"), "coordinates out of range"},
      {"huge curve", svgtest::svg("<path d='M0 0 C9e6 9e6 -9e6 9e6 9e6 -9e6 Z'/>"), "too many points"},
      {"millions of path points", svgtest::svg("<path d='M0 0" + repeat(" L1 1", 2'500'000) + "'/>"), "too many path points"},
      {"ten million path commands", svgtest::svg("<path d='M0 0" + repeat("z", 10'000'000) + "'/>"), "too many path commands"},
      {"a million elements", svgtest::svg(repeat("<g/>", 1'000'001)), "too many elements"},
      {"one enormous fill", svgtest::svg("<circle r='50000'/>"), "fill has too many points"},
      {"self-crossing scribble", scribble(3000), "crosses itself"},
  };
  for (const Case& c : cases) {
    auto r = importSvg(c.text);
    EXPECT_FALSE(r.ok()) << c.name;
    EXPECT_NE(r.error.find(c.reason), std::string::npos) << c.name << ": " << r.error;
    // A refused import must not hand back the shapes it had finished before the error.
    EXPECT_TRUE(r.value.empty()) << c.name;
  }
}

TEST(SvgHostile, NearTheCapsStillImports) {
  // Together with the 300 groups refused below, this places the nesting limit between the two
  // depths.
  EXPECT_TRUE(importSvg(nested(255)).ok());
  EXPECT_TRUE(importSvg(svgtest::svg("<path d='M0 0 L10 0' stroke='black' stroke-width='1000'/>")).ok());
  EXPECT_TRUE(importSvg(scribble(50)).ok());
  auto deep = importSvg(nested(300));
  EXPECT_NE(deep.error.find("nested"), std::string::npos) << deep.error;
}

}  // namespace
}  // namespace engine
