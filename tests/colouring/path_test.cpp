/*
 * Checks how a path turns added points into a smoothed line. At ratios of 2 and up, each point
 * from the fourth on adds the stretch between the middle two of the last four, so the output
 * trails the input. The raw points stay unchanged in Point, and the ratio is read again as points
 * arrive.
 */
#include <gtest/gtest.h>

#include <vector>

#include "colouring/path.h"
#include "shell/pelanor_config.h"

using engine::Vector3;
using Pelanor::Path;
using Points = std::vector<Vector3>;

namespace {

Points line(int n) {
  Points p;
  for (int i = 0; i < n; ++i) p.push_back({10.0f * float(i), 0});
  return p;
}

}  // namespace

TEST(Path, SmoothingTable) {
  // A bump in y and z: the t² and t³ terms are not zero here, unlike on a straight line.
  // Segment (1,0,0)→(2,1,1) with neighbours (0,0,0) and (3,0,0): y = (t + 4t² − 3t³) / 2.
  const Points bump{{0, 0, 0}, {1, 0, 0}, {2, 1, 1}, {3, 0, 0}};
  // Each output stretch holds its start but not its end: four points at ratio 4 give 10, 12.5, 15
  // and 17.5, and 20 appears only with a fifth point.
  struct Case {
    const char* what;
    int ratio;
    Points in, out;
  } cases[] = {
      {"one point", 4, line(1), {{0, 0}}},
      {"three points draw nothing yet", 4, line(3), {{0, 0}}},
      {"four points", 4, line(4), {{0, 0}, {10, 0}, {12.5f, 0}, {15, 0}, {17.5f, 0}}},
      {"five points", 4, line(5),
       {{0, 0}, {10, 0}, {12.5f, 0}, {15, 0}, {17.5f, 0}, {20, 0}, {22.5f, 0}, {25, 0}, {27.5f, 0}}},
      {"curved", 4, bump,
       {{0, 0, 0}, {1, 0, 0}, {1.25f, 0.2265625f, 0.2265625f}, {1.5f, 0.5625f, 0.5625f},
        {1.75f, 0.8671875f, 0.8671875f}}},
      {"r = 2", 2, line(5), {{0, 0}, {10, 0}, {15, 0}, {20, 0}, {25, 0}}},
      {"r = 1 is the input", 1, bump, bump},
      {"r = 0 keeps only the first", 0, line(6), {{0, 0}}},
      {"r < 0 keeps only the first", -3, line(6), {{0, 0}}},
      {"nothing", 4, {}, {}},
  };
  for (const auto& c : cases) {
    int ratio = c.ratio;
    Path path(ratio);
    for (const auto& p : c.in) path.AddPoint(p);
    EXPECT_EQ(path.Point, c.in) << c.what;
    EXPECT_EQ(path.GetPositions(), c.out) << c.what;
    EXPECT_EQ(path.GetPointsCount(), int(c.out.size())) << c.what;
  }
}

// At ratio 4, five points give 1 + 4 × 2 = 9. Ratio 1 is left out because it passes points
// straight through, giving 4 for four points where the formula gives 2.
TEST(Path, OutputCountIsOnePlusRatioPerInnerSegment) {
  for (int ratio : {2, 3, 4, 7}) {
    int r = ratio;
    Path path(r);
    for (int n = 1; n <= 12; ++n) {
      path.AddPoint({float(n), float(n * n)});
      EXPECT_EQ(path.GetPointsCount(), n < 4 ? 1 : 1 + ratio * (n - 3)) << "r " << ratio << " n " << n;
    }
  }
}

TEST(Path, RatioChangeAffectsOnlyLaterSegments) {
  int ratio = 4;
  Path path(ratio);
  for (const auto& p : line(4)) path.AddPoint(p);
  ratio = 2;
  path.AddPoint({40, 0});
  // At ratio 1 the new point itself is appended, so 50 follows 25 directly and 30 and 40 never
  // appear.
  ratio = 1;
  path.AddPoint({50, 0});
  EXPECT_EQ(path.GetPositions(),
            (Points{{0, 0}, {10, 0}, {12.5f, 0}, {15, 0}, {17.5f, 0}, {20, 0}, {25, 0}, {50, 0}}));
}

TEST(Path, PositionsAreACopy) {
  int ratio = 1;
  Path path(ratio);
  path.AddPoint({1, 2});
  auto positions = path.GetPositions();
  positions[0] = {9, 9};
  path.AddPoint({3, 4});
  EXPECT_EQ(path.GetPositions(), (Points{{1, 2}, {3, 4}}));
}

// Four points make one stretch. The expected count does not fit a shared ratio of 1, which would
// give 4 points.
TEST(Path, DefaultReadsTheSharedRatio) {
  Path path;
  for (const auto& p : line(4)) path.AddPoint(p);
  EXPECT_EQ(path.GetPointsCount(), 1 + Pelanor::Config::sharedConfig().InterpolationRatio);
}
