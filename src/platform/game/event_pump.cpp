/*
 * Connects the desktop window to the game's main loop. Each pending SDL event is tried as quit,
 * pause, resize or the fullscreen key, and what is left goes to input together with the current
 * window geometry. The other functions pick a starting window size and hold the loop to about 60
 * frames a second.
 */
#include "platform/game/event_pump.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/core/math.h"
#include "platform/game/game.h"
#include "platform/input/sdl_input.h"
#include "platform/render/renderer.h"

namespace engine {

// An empty result means the event has no bearing on pausing, which differs from false, a resume.
std::optional<bool> pauseChangeOf(const SDL_Event& e) {
  switch (e.type) {
    case SDL_APP_WILLENTERBACKGROUND: return true;
    case SDL_APP_DIDENTERFOREGROUND: return false;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) return true;
      if (e.window.event == SDL_WINDOWEVENT_RESTORED) return false;
      return std::nullopt;
    default: return std::nullopt;
  }
}

bool pumpWindowEvents(Game& game) {
  SDL_Event e;
  bool open = true;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) {
      game.engine().quit();
      // The loop goes on after a quit so that the queue is still emptied.
      open = false;
      continue;
    }
    // Pause events are not consumed here; they go on to the input handler as well.
    if (auto paused = pauseChangeOf(e)) game.engine().setApplicationPaused(*paused);
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
      game.renderer().resize(e.window.data1, e.window.data2);
      continue;
    }
    // Key repeats are ignored, otherwise holding F11 would keep flipping the mode.
    if (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_F11 && !e.key.repeat) {
      game.renderer().setFullscreen(!game.renderer().fullscreen());
      continue;
    }
    const Renderer& r = game.renderer();
    handleSdlEvent(game.input(), &e, {r.windowUnits(), {float(r.width()), float(r.height())}, r.gameArea()});
  }
  return open && !game.engine().quitRequested();
}

void defaultWindowSize(int& width, int& height) {
  // These values stay in place if video cannot start or the display's bounds are unusable.
  width = 540;
  height = 960;
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0 && !Renderer::chooseDisplayDriver()) return;
  const bool started = SDL_WasInit(SDL_INIT_VIDEO) != 0 || SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  if (!started) return;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 200) {
    // A usable height of 1000 gives 900 by 506; if only 400 is usable across, the width rules and
    // gives 400 by 711.
    height = std::max(480, static_cast<int>(usable.h * 0.9));
    width = height * 9 / 16;
    if (width > usable.w) {
      width = usable.w;
      height = width * 16 / 9;
    }
  }
}

double steadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void paceFrame(double startSeconds) {
  // A frame that took 10 ms leaves about 6.7 ms to sleep; remainders of a millisecond or less are
  // skipped.
  const double left = 1.0 / 60 - (steadySeconds() - startSeconds);
  if (left > 0.001) std::this_thread::sleep_for(std::chrono::duration<double>(left));
}

}  // namespace engine
