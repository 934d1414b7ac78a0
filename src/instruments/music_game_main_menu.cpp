/*
 * Drives the two-step exit from one frame to the next: update ages a shared timer, and
 * downExitCount tells whether a first back press is still waiting. The button handlers only load a
 * screen.
 */
#include "instruments/music_game_main_menu.h"

#include "platform/core/engine.h"
#include "platform/core/fields.h"
#include "platform/input/input.h"

namespace instruments {

void MusicGameMainMenu::GoPiano() { engine()->loadScreen("piano"); }
void MusicGameMainMenu::GoXylophone() { engine()->loadScreen("Xylophone"); }
void MusicGameMainMenu::GoDrum() { engine()->loadScreen("Drum"); }

void MusicGameMainMenu::showTip(bool on) {
  if (auto* n = exitTip.get()) n->setActive(on);
}

void MusicGameMainMenu::start() { showTip(false); }

void MusicGameMainMenu::update() {
  timer += engine()->clock().frameTime();
  // Runs out before the key is read, so a press on the frame that passes one second counts as a
  // first press again.
  if (timer >= 1.0) {
    timer = 0;
    downExitCount = 0;
    showTip(false);
  }
  auto* input = engine()->service<engine::Input>();
  if (!input || !input->backWentDown()) return;
  if (downExitCount == 1) {
    engine()->log().line("second back press on the instrument menu: leaving the app");
    engine()->quit();
    return;
  }
  // The timer also runs while nothing waits. Without this reset, a press at 0.9 would leave only
  // 0.1 seconds for the second one.
  timer = 0;
  downExitCount = 1;
  showTip(true);
}

void MusicGameMainMenu::fields(engine::Fields& f) {
  Controller::fields(f);
  f("exitTip", exitTip)("timer", timer)("downExitCount", downExitCount);
}

}  // namespace instruments
