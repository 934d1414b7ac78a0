// A bare screen for the wheels: a 540-unit camera, a canvas with a bottom bar, the SoundManager and
// the shared configuration on the game's store. Tests put wheels on the bar and step frames.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "shell/wheel/circle_scroll_rect.h"
#include "platform/audio/recording_backend.h"
#include "platform/io/preference_store.h"
#include "shell/pelanor_config.h"
#include "shell/pref_store.h"
#include "test_game.h"

namespace wheeltest {

struct WheelGame : ::testing::Test {
  std::unique_ptr<enginetest::TestGame> game;
  std::unique_ptr<Pelanor::PrefStoreAdapter<engine::PreferenceStore>> prefs;

  void TearDown() override { close(); }
  void close();
  // Opens the screen "WheelCheck" at this size; bar() is live afterwards.
  void makeGame(int width = 1080, int height = 1920);
  engine::Engine& engine() { return game->engine(); }
  Pelanor::Config& config() { return Pelanor::Config::sharedConfig(); }
  // "Canvas/BottomBar": 540 × 480 units at the bottom of the screen.
  engine::Node* bar();

  // A wheel "Wheel" on the bar with n plain buttons "B<i>" under its first child.
  CircleScrollRect* plainWheel(int n, int intervalAngle = 30, int updateItemNum = 3);
  // Sets the flag the wheels wait for and runs the frames of their start-up.
  void startWheels();

  // Ids of the shown buttons in list order, and each one's angle.
  static std::vector<int> shownIds(const std::vector<engine::Ref<Item>>& items);
  static std::vector<float> shownAngles(const std::vector<engine::Ref<Item>>& items);
  // The screen point over a node's centre.
  engine::Vector2 screenPointOf(const engine::Node& node);
  size_t wheelClicks();  // click2 one-shots so far
  engine::RecordingBackend& sound() { return *game->game().recordingSound(); }
  // Writes the screen as drawn to $GLIMMERBY_SHOTS/<name>.png when that folder is set.
  void shot(const std::string& name);
};

}  // namespace wheeltest
