#include "app/screen_table.h"

#include "app/engine_check_screen.h"
#include "platform/core/engine.h"

namespace app {

void registerScreens(engine::Engine& engine) {
  engine.screens().add("EngineCheck", buildEngineCheckScreen);
}

}  // namespace app
