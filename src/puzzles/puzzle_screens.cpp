/*
 * Ties each screen name to its builder; the strings must match those given to loadScreen, such as
 * "LevelSelect" and "GamePage".
 */
#include "puzzles/puzzle_screens.h"

#include "platform/core/engine.h"

namespace Tessaro {

void addPuzzleScreens(engine::Engine& engine) {
  engine.screens().add("LevelSelect", buildLevelSelect);
  engine.screens().add("ThemeSelect", buildThemeSelect);
  engine.screens().add("GamePage", buildGamePage);
  engine.screens().add("Vectory", buildVectory);
  engine.screens().add("CakePage", buildCakePage);
}

}  // namespace Tessaro
