/*
 * Runs a complete game with recording back ends and then checks which system events pause it. The
 * first test opens a screen, taps it in world coordinates and reads the effect back from the log,
 * the drawn pixels and the preference store. The second feeds single SDL events to pauseChangeOf()
 * and needs no game.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "app/engine_check_screen.h"
#include "platform/audio/recording_backend.h"
#include "platform/game/event_pump.h"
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
  // The canvas centre is pixel (270, 480) and rows count upwards, so canvas y -250 is row 230. The
  // colour gives 76.5, 204 and 114.75 out of 255, and the margin of 1 allows for rounding either
  // way.
  const engine::Color32 green = t.pixel(270, 480 - 250);  // the button's (0.3, 0.8, 0.45)
  EXPECT_NEAR(green.r, 77, 1);
  EXPECT_NEAR(green.g, 204, 1);
  EXPECT_NEAR(green.b, 115, 1);
  EXPECT_NE(t.game().recordingHost(), nullptr);
  EXPECT_NE(t.game().recordingSound(), nullptr);
  t.game().store().setInt("SoundOn", 1);
  EXPECT_EQ(t.game().store().getInt("SoundOn"), 1);
}

TEST(EventPump, BackgroundForegroundMinimiseAndRestorePauseAndResume) {
  struct Row {
    Uint32 type;
    Uint8 windowEvent;
    // No value means that the event leaves the pause state alone, which is not the same as false,
    // an order to resume.
    std::optional<bool> paused;
  };
  const Row rows[] = {
      {SDL_APP_WILLENTERBACKGROUND, 0, true},
      {SDL_APP_DIDENTERFOREGROUND, 0, false},
      {SDL_APP_DIDENTERBACKGROUND, 0, std::nullopt},  // already paused by the "will" event
      {SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED, true},
      {SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED, false},
      {SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST, std::nullopt},  // another window on top: still seen
      {SDL_MOUSEMOTION, 0, std::nullopt},
  };
  for (const Row& r : rows) {
    SDL_Event e{};
    e.type = r.type;
    e.window.event = r.windowEvent;
    EXPECT_EQ(engine::pauseChangeOf(e), r.paused) << r.type << "/" << int(r.windowEvent);
  }
}
