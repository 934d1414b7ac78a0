// The glow screen's symmetric copies against points worked out by turning and mirroring (3, 1) by
// whole angles, and the copies button's steps.
#include <gtest/gtest.h>

#include <vector>

#include "drawing/glow_controller.h"

namespace {

// One expected result: the number of copies and the points that number has to give for an input of
// (3, 1).
struct Row {
  int count;
  std::vector<engine::Vector2> copies;  // in their order
};

// Counts 3, 5 and 6 are plain turns: for 3, turning (3, 1) by 120° gives (-1.5 - 0.866, 2.598 -
// 0.5) = (-2.366, 2.098). Counts 2 and 4 are mirror images across the axes. Count 12 takes the
// three turned points of count 3 and mirrors each into four, and 16 does the same with turns of 0,
// 45, -45 and 90 degrees.
const std::vector<Row> kRows{
    {1, {{3.000000, 1.000000}}},
    {2, {{3.000000, 1.000000}, {-3.000000, 1.000000}}},
    {3, {{3.000000, 1.000000}, {-2.366025, 2.098076}, {-0.633975, -3.098076}}},
    {4, {{3.000000, 1.000000}, {-3.000000, 1.000000}, {-3.000000, -1.000000}, {3.000000, -1.000000}}},
    {5, {{3.000000, 1.000000}, {-0.024006, 3.162187}, {-3.014836, 0.954339}, {-1.839266, -2.572373}, {1.878107, -2.544153}}},
    {6, {{3.000000, 1.000000}, {0.633975, 3.098076}, {-2.366025, 2.098076}, {-3.000000, -1.000000}, {-0.633975, -3.098076}, {2.366025, -2.098076}}},
    {8, {{3.000000, 1.000000}, {1.000000, 3.000000}, {-3.000000, 1.000000}, {-1.000000, 3.000000}, {-3.000000, -1.000000}, {-1.000000, -3.000000}, {3.000000, -1.000000}, {1.000000, -3.000000}}},
    {12, {{3.000000, 1.000000}, {-3.000000, 1.000000}, {-3.000000, -1.000000}, {3.000000, -1.000000}, {-2.366025, 2.098076}, {2.366025, 2.098076}, {-2.366025, -2.098076}, {2.366025, -2.098076}, {-0.633975, -3.098076}, {0.633975, -3.098076}, {-0.633975, 3.098076}, {0.633975, 3.098076}}},
    {16, {{3.000000, 1.000000}, {-3.000000, 1.000000}, {-3.000000, -1.000000}, {3.000000, -1.000000}, {1.414214, 2.828427}, {-1.414214, 2.828427}, {1.414214, -2.828427}, {-1.414214, -2.828427}, {2.828427, -1.414214}, {-2.828427, -1.414214}, {2.828427, 1.414214}, {-2.828427, 1.414214}, {-1.000000, 3.000000}, {1.000000, 3.000000}, {-1.000000, -3.000000}, {1.000000, -3.000000}}},};

TEST(GlowCopies, EveryCountGivesItsCopiesInOrder) {
  Pelanor::GlowController glow;
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.count);
    glow.nPathPerStroke = row.count;
    const auto& got = glow.calculatePoints({3, 1, 7});
    ASSERT_EQ(got.size(), row.copies.size());
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_NEAR(got[i].x, row.copies[i].x, 1e-5) << "copy " << i;
      EXPECT_NEAR(got[i].y, row.copies[i].y, 1e-5) << "copy " << i;
      // The depth is carried through unchanged to every copy; turning and mirroring touch x and y
      // alone.
      EXPECT_EQ(got[i].z, 7) << "copy " << i;
    }
  }
}

TEST(GlowCopies, TheBufferIsReusedWhileTheCountStays) {
  Pelanor::GlowController glow;
  glow.nPathPerStroke = 12;
  // The address is kept to show that a second call with the same count writes into the same
  // storage. Results of an earlier call are therefore overwritten by the next, as the last check
  // shows with (5, -4, 0).
  const engine::Vector3* first = glow.calculatePoints({1, 2, 0}).data();
  EXPECT_EQ(glow.calculatePoints({5, -4, 0}).data(), first);
  EXPECT_EQ(glow.points2Return.size(), 12u);
  EXPECT_EQ(glow.points2Return[0], (engine::Vector3{5, -4, 0}));
}

TEST(GlowCopies, TheButtonStepsThroughTheCountsAndWraps) {
  Pelanor::GlowController glow;
  std::vector<int> seen;
  // The count starts at 1, so the first step gives 2, the ninth comes back to 1 and the tenth
  // begins the round again.
  for (int i = 0; i < 10; ++i) {
    glow.UpdateMode();
    seen.push_back(glow.nPathPerStroke);
  }
  EXPECT_EQ(seen, (std::vector<int>{2, 3, 4, 5, 6, 8, 12, 16, 1, 2}));
  glow.nPathPerStroke = 7;  // not a count of the button: back to one
  glow.UpdateMode();
  EXPECT_EQ(glow.nPathPerStroke, 1);
}

}  // namespace
