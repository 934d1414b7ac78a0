/*
 * Builds and tears down the game that the home screen tests run in, and gives them path-based ways
 * to tap and inspect it. Some state outlives a game: the shared Config and the static members of
 * HomeController and ParentalGate. makeGame therefore closes the old game and resets that state
 * before it builds the next one. The home screen is registered but not opened, so a test can still
 * change settings, stored values or host answers before openHome.
 */
#include "home_game.h"

#include "catalogue/update_check.h"
#include "platform/audio/recording_backend.h"
#include "platform/ui/control_lookup.h"
#include "shell/gate/parental_gate.h"
#include "shell/home/home_scene.h"
#include "shell/pelanor_config.h"

namespace hometest {

// The shared Config lives on after the game, so it lets go of the store before the game and the
// adapter are destroyed. On the first call both pointers are empty and the resets do nothing.
void HomeGame::close() {
  Pelanor::Config::sharedConfig().attachStore(nullptr);
  game.reset();
  prefs.reset();
}

void HomeGame::makeGame(const std::string& appIdentifier, int width, int height) {
  close();
  Pelanor::HomeController::ChannelString.clear();
  Pelanor::HomeController::started = false;
  Pelanor::HomeController::dailyCacheCheck = Pelanor::CheckUpdateLocalData;  // as the app wires it
  Pelanor::ParentalGate::resetForRun();
  enginetest::TestGameOptions options;
  options.width = width;
  options.height = height;
  game = std::make_unique<enginetest::TestGame>(options);
  game->log().setEchoToStderr(false);
  game->engine().settings().appIdentifier = appIdentifier;
  prefs = std::make_unique<Pelanor::PrefStoreAdapter<engine::PreferenceStore>>(game->game().store());
  Pelanor::Config::sharedConfig().startRun(game->engine().paths().assets, prefs.get());
  game->game().store().setInt("showPrivacy", 1);  // the first-run notice has its own test
  game->engine().screens().add("HomeScene", Pelanor::buildHomeScene);
}

// The name is captured by copy because the builder runs later, when the screen is opened.
void HomeGame::addStubScreen(const std::string& name) {
  game->engine().screens().add(name, [name](engine::Engine& e) { e.createRoot(name + "Stub"); });
}

Pelanor::HomeController* HomeGame::home() {
  engine::Node* canvas = game->engine().find("Canvas");
  return canvas ? canvas->get<Pelanor::HomeController>() : nullptr;
}

engine::Node* HomeGame::node(const std::string& path) { return game->engine().find("Canvas/" + path); }

// A node that does not exist counts as not shown, just like one that is inactive or has an
// inactive parent.
bool HomeGame::shown(const std::string& path) {
  engine::Node* n = node(path);
  return n && n->activeInHierarchy();
}

// The fatal check returns from this helper only, so after a missing node the test is marked failed
// but carries on with its next line.
void HomeGame::tap(const std::string& path) {
  engine::Node* n = node(path);
  ASSERT_NE(n, nullptr) << path;
  game->tap(engine::screenPointOfNode(game->engine(), *n));
}

bool HomeGame::logged(const std::string& text) const {
  for (auto& l : game->log().lines())
    if (l.find(text) != std::string::npos) return true;
  return false;
}

// Counts clicks among the events recorded since the game was made or the recorder was last
// cleared.
size_t HomeGame::clicksPlayed() {
  size_t n = 0;
  for (auto& e : game->game().recordingSound()->events())
    if (e.kind == engine::AudioEvent::Kind::OneShot && e.clip.find("click1") != std::string::npos) ++n;
  return n;
}

}  // namespace hometest
