// The designs of the puzzle screens: "LevelSelect" (the two level grids and their mode toggles),
// "ThemeSelect" (album tiles, the numbered chooser and the album strip), "GamePage" (the board
// with its tray) and "Vectory" (the finished picture and the celebration).
#pragma once

namespace engine {
class Engine;
}

namespace Tessaro {

void buildLevelSelect(engine::Engine& engine);
void buildThemeSelect(engine::Engine& engine);
void buildGamePage(engine::Engine& engine);
void buildVectory(engine::Engine& engine);
void buildCakePage(engine::Engine& engine);
// Registers the four screens above under their names.
void addPuzzleScreens(engine::Engine& engine);

}  // namespace Tessaro
