// The picture browser in a real test game: the shared configuration on the game's store, "MainMenu"
// registered with stand-ins for the two screens it opens, and frames run until a condition holds
// (fetches over loopback finish on their own time).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "catalogue/mian_controller.h"
#include "platform/io/preference_store.h"
#include "shell/pelanor_config.h"
#include "shell/pref_store.h"
#include "test_game.h"

namespace cattest {

struct BrowserGame : ::testing::Test {
  std::unique_ptr<enginetest::TestGame> game;
  std::unique_ptr<Pelanor::PrefStoreAdapter<engine::PreferenceStore>> prefs;

  void TearDown() override { close(); }
  void close();
  Pelanor::Config& config() { return Pelanor::Config::sharedConfig(); }

  // A fresh game (server "" for none) with the configuration started on its store.
  void makeGame(const std::string& server, int width = 1080, int height = 1920);
  // Opens "MainMenu" and runs frames until the album list and the works list are done.
  Pelanor::MianController* openBrowser();
  Pelanor::MianController* browser();

  // Frames until done() or a few seconds of wall time; false on time-out.
  bool runUntil(const std::function<bool()>& done, double seconds = 5);
  // Presses an album button as a finger would and waits for its listing to end.
  bool pressAlbum(const std::string& albumKey);
  bool listingDone();
  size_t pendingFetches();

  bool logged(const std::string& text) { return game->log().contains(text); }
  std::string dataFile(const std::string& name) const { return game->dataFolder() + "/" + name; }
  // The colour in the middle of the line image a picture cell shows (transparent when none).
  engine::Color32 cellColour(size_t index);
};

}  // namespace cattest
