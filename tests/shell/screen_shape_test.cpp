#include <gtest/gtest.h>

#include "shell/screen_shape.h"

using namespace Pelanor::screenShape;

// The shapes that matter, and where an exact 16:10 screen falls in each precision.
TEST(ScreenShape, SixteenByTenIsAtMost1Point6OnlyInSinglePrecision) {
  struct Row {
    int w, h;
    bool single, dbl;
  } const rows[] = {
      {1200, 1920, true, false},   // exactly 1.6
      {1080, 1920, false, false},  // 16:9
      {1080, 2340, false, false},
      {1536, 2048, true, true},    // 4:3
      {1920, 1080, true, true},    // landscape
      {1080, 1620, true, true},    // 2:3
      {0, 1920, false, false},     // no width yet
  };
  for (const Row& r : rows) {
    EXPECT_EQ(heightPerWidthAtMostSingle(r.w, r.h, 1.6f), r.single) << r.w << "x" << r.h;
    EXPECT_EQ(heightPerWidthAtMostDouble(r.w, r.h, 1.6), r.dbl) << r.w << "x" << r.h;
  }
}
