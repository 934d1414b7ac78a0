#include <gtest/gtest.h>

#include "app/engine_check_screen.h"
#include "platform/audio/recording_backend.h"
#include "platform/host/recording_host.h"
#include "platform/io/preference_store.h"
#include "test_game.h"

using enginetest::TestGame;

TEST(TestGame, DrawsTapsAndRecordsThroughTheWholeEngine) {
  enginetest::TestGameOptions o;
  o.width = 540;
  o.height = 960;
  TestGame t(o);
  t.engine().screens().add("EngineCheck", app::buildEngineCheckScreen);
  ASSERT_TRUE(t.open("EngineCheck"));
  // The green button sits at canvas (0, -250) with size 260 × 110: tap its centre.
  t.tapWorld({0, -250});
  EXPECT_TRUE(t.log().contains("engine check: tapped"));
  const engine::Color32 green = t.pixel(270, 480 - 250);  // the button's (0.3, 0.8, 0.45)
  EXPECT_NEAR(green.r, 77, 1);
  EXPECT_NEAR(green.g, 204, 1);
  EXPECT_NEAR(green.b, 115, 1);
  EXPECT_NE(t.game().recordingHost(), nullptr);
  EXPECT_NE(t.game().recordingSound(), nullptr);
  t.game().store().setInt("SoundOn", 1);
  EXPECT_EQ(t.game().store().getInt("SoundOn"), 1);
}
