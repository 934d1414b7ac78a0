// A drawing screen in a real test game: the shared configuration on the game's store, the screens
// in the screen table, and world-unit gestures.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/audio/recording_backend.h"
#include "platform/core/engine.h"
#include "platform/io/preference_store.h"
#include "shell/pelanor_config.h"
#include "shell/pref_store.h"
#include "test_game.h"

namespace drawingtest {

// Clips as the recording backend names them: the button click, the pop-up sound and the sticker tap.
constexpr const char* kButtonClip = "click1";
constexpr const char* kPopClip = "click3";

struct DrawingGame : ::testing::Test {
  std::unique_ptr<enginetest::TestGame> game;
  std::unique_ptr<Pelanor::PrefStoreAdapter<engine::PreferenceStore>> prefs;

  void TearDown() override;
  Pelanor::Config& config() { return Pelanor::Config::sharedConfig(); }
  // A fresh game on `screen`, with stand-ins for the screens the drawing screens leave to.
  void open(const std::string& screen, enginetest::TestGameOptions options = {});
  template <class C>
  C* controller(const char* node) {
    engine::Node* n = game->engine().find("Canvas/" + std::string(node));
    return n ? n->get<C>() : nullptr;
  }

  void pressW(engine::Vector2 w, int id = 0) { game->press(game->toScreen(w), id); }
  void moveW(engine::Vector2 w, int id = 0) { game->move(game->toScreen(w), id); }
  void releaseW(engine::Vector2 w, int id = 0) { game->release(game->toScreen(w), id); }
  // Press at the first point, move through the rest, release at the last, a frame each.
  void stroke(std::initializer_list<engine::Vector2> points, int id = 0);
  // Taps the shown control bound to this operation (and argument).
  void click(const char* operation, const char* argument = nullptr);
  size_t sounds(const char* clip);
  size_t logged(const std::string& line);
};

}  // namespace drawingtest
