// The home screen in a real test game: the shared configuration on the game's store, a recording
// host, and taps on nodes by path as a finger would make them.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/core/engine.h"
#include "platform/host/recording_host.h"
#include "platform/io/preference_store.h"
#include "shell/home/home_controller.h"
#include "shell/pref_store.h"
#include "test_game.h"

namespace hometest {

using Call = engine::RecordingHost::Call;

// A host call as RecordingHost records it.
inline Call plain(std::string method, std::optional<int> argument = std::nullopt) {
  Call c;
  c.method = std::move(method);
  c.argument = argument;
  return c;
}
inline Call asking(std::string method, Call::Kind kind) {
  Call c = plain(std::move(method));
  c.kind = kind;
  return c;
}

struct HomeGame : ::testing::Test {
  std::unique_ptr<enginetest::TestGame> game;
  std::unique_ptr<Pelanor::PrefStoreAdapter<engine::PreferenceStore>> prefs;

  void SetUp() override { makeGame(); }
  void TearDown() override { close(); }
  void close();
  // A fresh game (a new run: the channel is undecided again, the privacy notice already dismissed),
  // the screen not yet open.
  void makeGame(const std::string& appIdentifier = "com.glimmerby.game", int width = 1080, int height = 1920);
  // A screen that only marks where the child went.
  void addStubScreen(const std::string& name);
  bool openHome() { return game->open("HomeScene"); }

  engine::RecordingHost& host() { return *game->game().recordingHost(); }
  Pelanor::HomeController* home();
  engine::Node* node(const std::string& path);  // under "Canvas"
  bool shown(const std::string& path);
  // A finger tap on the centre of the node, through hit testing.
  void tap(const std::string& path);
  bool logged(const std::string& text) const;
  size_t clicksPlayed();
};

}  // namespace hometest
