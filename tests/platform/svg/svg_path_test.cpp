#include <gtest/gtest.h>

#include "svg_test_util.h"

namespace engine {
namespace {

using svgtest::covers;

struct PathCase {
  const char* d;
  std::vector<Vector2> inside, outside;
};

// Each command family draws a known filled outline; points on either side of the expected curve
// tell a wrong control point, a lost relative offset or a missing implicit repeat apart.
TEST(SvgPath, EveryCommandFillsItsOutline) {
  const PathCase cases[] = {
      {"M0 0 L10 0 L10 10 L0 10 Z", {{5, 5}}, {{11, 5}}},
      {"m0 0 l10 0 l0 10 l-10 0 z", {{5, 5}, {9, 9}}, {{11, 5}}},
      {"M0 0 10 0 10 10 0 10z", {{5, 5}}, {{-1, 5}}},                     // implicit lineto after M
      {"m5 5 5 0 0 5 -5 0z", {{7, 7}}, {{4, 4}, {11, 7}}},                 // implicit relative lineto
      {"M0 0 H10 V10 H0 Z", {{5, 5}}, {{5, 11}}},
      {"m0 0 h10 v10 h-10 z", {{5, 5}}, {{5, 11}}},
      {"M0 0 h5 5 v5 5 h-10z", {{9, 9}}, {{9, 11}}},                       // implicit h and v repeats
      {"M0 0 C0 -10 10 -10 10 0 Z", {{5, -7}}, {{5, -8}, {5, 1}}},         // peak at y = -7.5
      {"M0 0 c0 -10 10 -10 10 0 z", {{5, -7}}, {{5, -8}}},
      {"M0 0 C0 -10 10 -10 10 0 S20 10 20 0", {{5, -5}, {15, 7}}, {{15, -5}, {5, 5}}},  // S reflects
      {"M0 0 c0 -10 10 -10 10 0 s10 10 10 0", {{15, 7}}, {{15, -5}}},
      {"M0 0 Q5 -10 10 0 T20 0 Z", {{5, -4}, {15, 4}}, {{15, -4}, {5, 6}}},  // T reflects
      {"M0 0 q5 -10 10 0 t10 0 z", {{15, 4}}, {{15, -4}}},
      {"M0 0 Q5 -10 10 0 15 10 20 0 Z", {{15, 4}}, {{15, -4}}},          // implicit Q repeat
      {"M0 0 A10 10 0 0 1 20 0 Z", {{10, -9}}, {{10, 1}, {10, -11}}},      // upper half circle
      {"M0 0 A10 10 0 0 0 20 0 Z", {{10, 9}}, {{10, -1}}},                 // sweep flag flips it
      {"M0 0 a10 10 0 0 1 20 0 z", {{10, -9}}, {{10, 1}}},
      {"M0 0 A1 1 0 0 1 20 0 Z", {{10, -9}}, {{10, 1}}},                   // radius grown to fit
      {"M10 0 A10 10 0 1 1 0 10 L10 10Z", {{10, 15}, {15, 5}}, {{5, 5}}},  // large arc: three quarters
      {"M0 0A10 10 0 0110 10L0 10z", {{2, 8}}, {{8, 2}}},                  // flags without separators
      {"M0,0L10,0,10,10,0,10Z", {{5, 5}}, {{11, 11}}},
      {"M0 0 L10 0 L10 10 Z L-10 0 L-10 -10 Z", {{8, 2}, {-8, -2}}, {{2, 8}}},  // subpath restarts at the start
  };
  for (const PathCase& c : cases) {
    auto g = svgtest::geometries(std::string("<path d='") + c.d + "'/>");
    ASSERT_EQ(g.size(), 1u) << c.d;
    for (Vector2 p : c.inside) EXPECT_TRUE(covers(g[0], p)) << c.d << " at " << p.x << "," << p.y;
    for (Vector2 p : c.outside) EXPECT_FALSE(covers(g[0], p)) << c.d << " at " << p.x << "," << p.y;
  }
}

TEST(SvgPath, CurvesFlattenToAboutOnePixelSegments) {
  // A circle of radius 100 has a circumference of about 628 pixels; an n-gon fills with n - 2 triangles.
  auto g = svgtest::geometries("<path d='M200 100 A100 100 0 1 1 0 100 A100 100 0 1 1 200 100Z'/>");
  ASSERT_EQ(g.size(), 1u);
  EXPECT_GT(g[0].triangles.size() / 3, 550u);
  EXPECT_LT(g[0].triangles.size() / 3, 700u);
  // A scaled-up curve is flattened in pixels, not user units.
  auto scaled = svgtest::geometries("<g transform='scale(10)'><path d='M20 10 C20 -3 0 -3 0 10 C0 23 20 23 20 10Z'/></g>");
  ASSERT_EQ(scaled.size(), 1u);
  EXPECT_GT(scaled[0].triangles.size() / 3, 500u);
}

TEST(SvgPath, MalformedDataIsAnError) {
  for (const char* d : {"L10 10", "M0 0 L10", "M0 0 X10 10", "M0 0 L10 NaN", "M0 0 Z 5", "M0 0 A10 10 0 2 1 5 5",
                        "M0 0 L1e309 0", "M0 0 L--5 0"}) {
    auto r = importSvg(svgtest::svg(std::string("<path d='") + d + "'/>"));
    EXPECT_FALSE(r.ok()) << d;
  }
  EXPECT_TRUE(importSvg(svgtest::svg("<path d=''/>")).ok());
}

}  // namespace
}  // namespace engine
