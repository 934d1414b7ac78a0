/*
 * Starts a test game on one drawing screen and drives it with gestures, control clicks and counts
 * of sounds and log lines. Opening a screen first tears down the previous game, then builds the
 * game, the preference adapter on its store, the shared configuration and the screen table, in
 * that order, because each step uses what the earlier ones made.
 */
#include "drawing_game.h"

#include "drawing/drawing_screens.h"
#include "platform/ui/control_lookup.h"

namespace drawingtest {

void DrawingGame::TearDown() {
  // The configuration is a shared object that outlives the game, so it drops its pointer to the
  // adapter before the adapter goes.
  config().attachStore(nullptr);
  game.reset();
  prefs.reset();
}

void DrawingGame::open(const std::string& screen, enginetest::TestGameOptions options) {
  TearDown();
  game = std::make_unique<enginetest::TestGame>(options);
  game->log().setEchoToStderr(false);
  prefs = std::make_unique<Pelanor::PrefStoreAdapter<engine::PreferenceStore>>(game->game().store());
  config().startRun(game->engine().paths().assets, prefs.get());
  Pelanor::addDrawingScreens(game->engine().screens());
  for (const char* other : {"HomeScene", "MainMenu"})
    game->engine().screens().add(other, [other](engine::Engine& e) { e.createRoot(std::string(other) + "Root"); });
  ASSERT_TRUE(game->open(screen));
  game->frame(2);
}

void DrawingGame::stroke(std::initializer_list<engine::Vector2> points, int id) {
  // The list must hold at least one point; a single point gives a press and a release in the same
  // place.
  const engine::Vector2* p = points.begin();
  pressW(*p, id);
  for (++p; p != points.end(); ++p) moveW(*p, id);
  releaseW(*(points.end() - 1), id);
}

void DrawingGame::click(const char* operation, const char* argument) {
  auto* control = argument ? engine::findControlByOperation(game->engine(), operation, std::string_view(argument))
                           : engine::findControlByOperation(game->engine(), operation);
  ASSERT_TRUE(control) << "no shown control runs " << operation;
  engine::clickControl(game->engine(), *control);
  game->frame();
}

size_t DrawingGame::sounds(const char* clip) {
  auto* rec = game->game().recordingSound();
  return rec ? rec->count(engine::AudioEvent::Kind::OneShot, clip) : 0;
}

size_t DrawingGame::logged(const std::string& line) {
  size_t n = 0;
  for (auto& l : game->log().lines()) n += l == line;
  return n;
}

}  // namespace drawingtest
