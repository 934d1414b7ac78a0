#include "app/wiring.h"

#include <memory>

#include "platform/core/paths.h"
#include "platform/game/game.h"
#include "platform/io/preference_store.h"
#include "catalogue/update_check.h"
#include "puzzles/tessaro_config.h"
#include "shell/home/home_controller.h"
#include "shell/pelanor_config.h"
#include "shell/pref_store.h"

namespace app {

void wireShared(engine::Game& game) {
  static std::unique_ptr<Pelanor::PrefStoreAdapter<engine::PreferenceStore>> prefs;
  prefs = std::make_unique<Pelanor::PrefStoreAdapter<engine::PreferenceStore>>(game.store());
  Pelanor::Config::sharedConfig().startRun(game.engine().paths().assets, prefs.get());
  game.engine().dumpSections["Pelanor.Config"] = [] { return Pelanor::dumpConfig(); };
  Pelanor::HomeController::dailyCacheCheck = Pelanor::CheckUpdateLocalData;
  Tessaro::Config::sharedConfig().startRun();
  game.engine().dumpSections["Tessaro.Config"] = [] { return Tessaro::dumpConfig(); };
}

}  // namespace app
