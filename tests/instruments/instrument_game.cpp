/*
 * Wraps one test game so that tests can speak of keys by name: a name becomes a node under
 * Instrument, then a screen point to tap, and the recorder and the log are read back as clip names
 * and line counts. open() has to come first, since the other helpers reach through the game it
 * makes. Each open replaces that game, so nodes, sounds and log lines of the one before are gone.
 */
#include "instrument_game.h"

#include "instruments/instrument_screens.h"
#include "platform/anim/animator.h"
#include "platform/audio/recording_backend.h"
#include "platform/render/camera.h"

namespace instrumenttest {

void InstrumentGame::open(const std::string& screen, int width, int height) {
  enginetest::TestGameOptions options;
  options.width = width;
  options.height = height;
  game = std::make_unique<enginetest::TestGame>(options);
  game->log().setEchoToStderr(false);
  auto& screens = engine().screens();
  screens.add("Menu", instruments::buildMenuScreen);
  screens.add("piano", instruments::buildPianoScreen);
  screens.add("Xylophone", instruments::buildXylophoneScreen);
  screens.add("Drum", instruments::buildDrumScreen);
  screens.add("HomeScene", [](engine::Engine& e) { e.createRoot("HomeStub"); });
  screens.add("CakePage", [](engine::Engine& e) { e.createRoot("CakeStub"); });
  ASSERT_TRUE(game->open(screen));
}

engine::RecordingBackend& InstrumentGame::sound() { return *game->game().recordingSound(); }

engine::Node* InstrumentGame::key(const std::string& name) { return engine().find("Instrument/" + name); }

// A missing key fails the test but still returns the zero point, so the rest of the test runs on.
engine::Vector2 InstrumentGame::at(const std::string& keyName, engine::Vector2 local) {
  engine::Node* k = key(keyName);
  EXPECT_NE(k, nullptr) << keyName;
  if (!k) return {};
  const engine::Vector3 world = k->toWorld({local.x, local.y, 0});
  return engine::Camera::main(engine())->worldToScreen({world.x, world.y});
}

void InstrumentGame::tap(engine::Vector2 p) {
  game->tap(p);
  game->frame();
}

std::vector<std::string> InstrumentGame::played() {
  std::vector<std::string> out;
  // Searching back from position 0 matches a prefix only, so sounds from sources outside
  // Instrument are left out.
  for (const auto& e : sound().events())
    if (e.kind == engine::AudioEvent::Kind::Play && e.source.rfind("Instrument/", 0) == 0) out.push_back(e.clip);
  return out;
}

void InstrumentGame::clearSound() { sound().clear(); }

// A missing key and a key without an Animator both read as an empty string.
std::string InstrumentGame::animation(const std::string& keyName) {
  engine::Node* k = key(keyName);
  auto* a = k ? k->get<engine::Animator>() : nullptr;
  return a ? a->currentState() : "";
}

size_t InstrumentGame::logged(const std::string& text) const {
  size_t n = 0;
  for (auto& l : game->log().lines())
    if (l.find(text) != std::string::npos) ++n;
  return n;
}

}  // namespace instrumenttest
