/*
 * Stores the level in the shared Config before loading the page, because loadScreen is given only
 * a name.
 */
#include "puzzles/select_level.h"

#include "platform/core/engine.h"
#include "puzzles/tessaro_config.h"

namespace Tessaro {

void SelectLevel::GoGamePage(int number) {
  Config::sharedConfig().CurrentLevel = number;
  engine()->loadScreen("GamePage");
}

void SelectLevel::GoBack() { engine()->loadScreen("ThemeSelect"); }

}  // namespace Tessaro
