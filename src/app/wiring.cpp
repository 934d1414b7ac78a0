/*
 * Connects the shared configurations to a game: wire starts both, puts the colouring side on an
 * adapter over the game's preference store, and registers the dump sections and the daily cache
 * check.
 */
#include "app/wiring.h"

#include "platform/core/paths.h"
#include "platform/game/game.h"
#include "platform/io/preference_store.h"
#include "catalogue/update_check.h"
#include "puzzles/tessaro_config.h"
#include "shell/home/home_controller.h"
#include "shell/pelanor_config.h"
#include "shell/pref_store.h"

namespace app {

// Defined here because the header only declares PrefStore, and the unique_ptr member needs the
// complete type to delete it.
SharedWiring::SharedWiring() = default;

SharedWiring::~SharedWiring() {
  Pelanor::Config& config = Pelanor::Config::sharedConfig();
  // Detaches only its own adapter: if another store has been attached since, that one stays.
  if (prefs_ && config.store() == prefs_.get()) config.attachStore(nullptr);
}

void SharedWiring::wire(engine::Game& game) {
  auto prefs = std::make_unique<Pelanor::PrefStoreAdapter<engine::PreferenceStore>>(game.store());
  // The configuration moves to the new adapter before the old one goes.
  Pelanor::Config::sharedConfig().startRun(game.engine().paths().assets, prefs.get());
  prefs_ = std::move(prefs);
  game.engine().dumpSections["Pelanor.Config"] = [] { return Pelanor::dumpConfig(); };
  Pelanor::HomeController::dailyCacheCheck = Pelanor::CheckUpdateLocalData;
  Tessaro::Config::sharedConfig().startRun();
  game.engine().dumpSections["Tessaro.Config"] = [] { return Tessaro::dumpConfig(); };
}

}  // namespace app
