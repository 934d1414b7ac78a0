#include "app/screen_table.h"

#include "catalogue/main_menu_screen.h"
#include "colouring/paint_screen.h"
#include "drawing/drawing_screens.h"
#include "instruments/instrument_screens.h"
#include "platform/core/engine.h"
#include "puzzles/puzzle_screens.h"
#include "shell/home/home_scene.h"

namespace app {

void registerScreens(engine::Engine& engine) {
  engine.screens().add("HomeScene", Pelanor::buildHomeScene);
  // The picture browser and the colouring page are drawn for a portrait phone: a wider window
  // shows them centred between borders. The home screen and the instruments lay out for landscape.
  constexpr float portrait = 9.0f / 16.0f;
  engine.screens().add("MainMenu", Pelanor::buildMainMenuScreen, portrait);
  engine.screens().add("PaintGamePage", Pelanor::buildPaintGamePage, portrait);
  engine.screens().add("Menu", instruments::buildMenuScreen);
  engine.screens().add("piano", instruments::buildPianoScreen);
  engine.screens().add("Xylophone", instruments::buildXylophoneScreen);
  engine.screens().add("Drum", instruments::buildDrumScreen);
  Tessaro::addPuzzleScreens(engine);
  Pelanor::addDrawingScreens(engine.screens());
}

}  // namespace app
