// TestGame: the real game for behaviour tests — offscreen drawing, recorded sound and host calls,
// the real preference store in a fresh temporary data folder, a fixed 1/60 s frame — plus the
// gestures a test needs (taps and drags in screen pixels or world units).
#pragma once

#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/game/game.h"

namespace enginetest {

struct TestGameOptions {
  int width = 1080, height = 1920;
  std::string assets;      // default: the source tree's assets/
  std::string resources;   // default: the source tree's resources/
  std::string server;
  uint64_t seed = 1;
};

class TestGame {
 public:
  explicit TestGame(const TestGameOptions& options = {});
  ~TestGame();

  engine::Game& game() { return *game_; }
  engine::Engine& engine() { return game_->engine(); }
  engine::Log& log() { return engine().log(); }
  const std::string& dataFolder() const { return data_; }

  // Opens a screen at once (as start-up does) and runs its first frame.
  bool open(const std::string& screen);
  void frame(int n = 1) { game_->frames(n); }
  void runFor(double seconds) { game_->runFor(seconds); }

  // Screen points have their origin at the bottom left; world points go through the main camera.
  engine::Vector2 toScreen(engine::Vector2 world) const;
  void tap(engine::Vector2 screen, int pointer = 0);
  void tapWorld(engine::Vector2 world, int pointer = 0) { tap(toScreen(world), pointer); }
  // Press, move in `steps` frames, release.
  void drag(engine::Vector2 from, engine::Vector2 to, int steps = 10, int pointer = 0);
  void dragWorld(engine::Vector2 from, engine::Vector2 to, int steps = 10, int pointer = 0) {
    drag(toScreen(from), toScreen(to), steps, pointer);
  }
  void press(engine::Vector2 screen, int pointer = 0);
  void move(engine::Vector2 screen, int pointer = 0);
  void release(engine::Vector2 screen, int pointer = 0);
  void back();

  // A pixel of the last drawn screen, origin bottom left.
  engine::Color32 pixel(int x, int y);

 private:
  std::string data_;
  std::unique_ptr<engine::Game> game_;
};

// The source tree's root (tests run from the build folder).
std::string sourceRoot();

}  // namespace enginetest
