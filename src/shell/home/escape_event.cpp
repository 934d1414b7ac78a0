/*
 * Polls the back key each update and turns it, or a button bound to OnEscapeClick, into quitting
 * or a background screen load.
 */
#include "shell/home/escape_event.h"

#include "platform/core/engine.h"
#include "platform/input/input.h"

namespace Pelanor {

void EscapeEvent::update() {
  auto* input = engine()->service<engine::Input>();
  if (input && input->backWentDown()) OnEscapeClick();
}

void EscapeEvent::OnEscapeClick() {
  if (leaveTheApplication) {
    engine()->quit();
    return;
  }
  startRoutine(goBack(sceneName));
}

// Taken by value, so the coroutine holds its own copy of the name.
engine::Routine EscapeEvent::goBack(std::string screen) {
  if (screen.empty()) co_return;
  co_await engine()->loadScreenInBackground(screen);
}

}  // namespace Pelanor
