// The instrument screens in a real test game: the four screens and a stub home, recorded sounds,
// and fingers, a mouse and the back key on the keys by name.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "test_game.h"

namespace engine {
class RecordingBackend;
}

namespace instrumenttest {

struct InstrumentGame : ::testing::Test {
  std::unique_ptr<enginetest::TestGame> game;

  void TearDown() override { game.reset(); }
  // A fresh game of this size with the screen open and its first frame run. Only the shape
  // matters to the layouts (the world holds 1920 × 1080 or more), so tests use small screens.
  void open(const std::string& screen, int width = 960, int height = 540);

  engine::Engine& engine() { return game->engine(); }
  engine::RecordingBackend& sound();
  engine::Node* key(const std::string& name);  // under "Instrument"
  // Screen point of a key's centre, or of a point in its own units.
  engine::Vector2 at(const std::string& keyName, engine::Vector2 local = {});
  // A finger's tap, then a frame with no finger down (as between any two taps of a child).
  void tap(engine::Vector2 screenPoint);
  // Clips started by the keys' sources since the last clear, in order.
  std::vector<std::string> played();
  void clearSound();
  std::string animation(const std::string& keyName);  // the key's current state
  size_t logged(const std::string& text) const;       // lines containing it
};

}  // namespace instrumenttest
