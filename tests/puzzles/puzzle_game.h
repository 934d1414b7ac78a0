// The puzzle screens in a real test game: both shared configurations fresh, the store attached,
// stub screens for the places the puzzles lead out to, and small boards built in code.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/host/recording_host.h"
#include "platform/io/preference_store.h"
#include "puzzles/tessaro_config.h"
#include "shell/pref_store.h"
#include "test_game.h"

namespace Tessaro {
class GamePage;
class PuzzleModule;
}  // namespace Tessaro

namespace puzzletest {

struct PuzzleGame : ::testing::Test {
  std::unique_ptr<enginetest::TestGame> game;
  std::unique_ptr<Pelanor::PrefStoreAdapter<engine::PreferenceStore>> prefs;

  void SetUp() override { makeGame(); }
  void TearDown() override;
  void makeGame(int width = 1080, int height = 1920, uint64_t seed = 1);
  // A screen that only marks where the child went: a root named NAME + "Stub".
  void addStubScreen(const std::string& name);
  bool on(const std::string& screen) const { return game->engine().screenName() == screen; }

  engine::RecordingHost& host() { return *game->game().recordingHost(); }
  engine::Node* find(const std::string& name) const;
  bool logged(const std::string& text) const { return game->log().contains(text); }

  // --- A board built in code. The camera holds 1080 units over 1080 pixels, centred, so a world
  // point is the screen point less (540, 960).
  engine::Vector2 screenOf(engine::Vector3 world) const { return {world.x + 540, world.y + 960}; }
  // Classic: `n` square pieces of `side` units in a row at y = 300 (targets), each "part<i>",
  // opaque, with a box hit area; the tray mark at (400, −700). Opens the screen and lays the tray.
  Tessaro::PuzzleModule* classicBoard(int n, float side = 100);
  // Colour-block: a page with `n` pieces built from a Template by GamePage::LoadColorBlocks,
  // pieces 120 units wide at x = −300 + 130 i, y = 200; "mark2" at (200, −600). Opens the screen and
  // lays the first block.
  Tessaro::PuzzleModule* colourBlockBoard(int n);
  Tessaro::GamePage* page() const;
  engine::Node* piece(Tessaro::PuzzleModule& board, int i) const;
  // A finger press and release through the engine's input (one frame each).
  void press(engine::Vector3 world) { game->press(screenOf(world)); }
  void move(engine::Vector3 world) { game->move(screenOf(world)); }
  void release() { game->release({0, 0}); }
  void placeFirstPiece(Tessaro::PuzzleModule& board);
};

}  // namespace puzzletest
