#include "platform/input/sdl_input.h"

#include <SDL.h>

#include "platform/input/input.h"

namespace engine {

namespace {

int64_t deviceFingerKey(const SDL_TouchFingerEvent& f) {
  return static_cast<int64_t>(static_cast<uint64_t>(f.touchId) << 24) ^ static_cast<int64_t>(f.fingerId);
}

// Where the game draws, in window units from the top left.
struct Area {
  float x, y, w, h;
};
Area areaOf(const Input& input, Vector2 window, RectInt game) {
  const Vector2 s = input.screenSize();
  const Vector2 w = window.x > 0 && window.y > 0 ? window : s;
  if (game.empty()) return {0, 0, w.x, w.y};
  return {float(game.x), float(game.y), float(game.width), float(game.height)};
}

Vector2 fingerPoint(const Input& input, const SDL_TouchFingerEvent& f, Vector2 window, RectInt game) {
  const Vector2 s = input.screenSize();
  const Area a = areaOf(input, window, game);
  const Vector2 w = window.x > 0 && window.y > 0 ? window : Vector2{a.w, a.h};
  return {(f.x * w.x - a.x) * s.x / a.w, s.y - (f.y * w.y - a.y) * s.y / a.h};
}

// Mouse coordinates count rows from the top; screen points from the bottom.
Vector2 mousePoint(const Input& input, int x, int y, Vector2 window, RectInt game) {
  const Vector2 s = input.screenSize();
  const Area a = areaOf(input, window, game);
  const float px = (static_cast<float>(x) - a.x + 0.5f) * s.x / a.w;
  const float py = (static_cast<float>(y) - a.y + 0.5f) * s.y / a.h;
  return {px - 0.5f, s.y - 0.5f - py};
}

bool mouseButton(uint8_t sdlButton, MouseButton& out) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: out = MouseButton::Left; return true;
    case SDL_BUTTON_RIGHT: out = MouseButton::Right; return true;
    case SDL_BUTTON_MIDDLE: out = MouseButton::Middle; return true;
    default: return false;
  }
}

bool isBackKey(SDL_Scancode s) { return s == SDL_SCANCODE_ESCAPE || s == SDL_SCANCODE_AC_BACK; }

}  // namespace

bool handleSdlEvent(Input& input, const void* sdlEvent, Vector2 windowSize, RectInt gameArea) {
  if (!sdlEvent) return false;
  const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
  switch (e.type) {
    case SDL_FINGERDOWN:
      input.press(input.fingerForDevice(deviceFingerKey(e.tfinger)), fingerPoint(input, e.tfinger, windowSize, gameArea));
      return true;
    case SDL_FINGERMOTION:
      if (int id = input.knownDeviceFinger(deviceFingerKey(e.tfinger)); id >= 0) input.move(id, fingerPoint(input, e.tfinger, windowSize, gameArea));
      return true;
    case SDL_FINGERUP:
      if (int id = input.knownDeviceFinger(deviceFingerKey(e.tfinger)); id >= 0) {
        input.release(id, fingerPoint(input, e.tfinger, windowSize, gameArea));
        input.forgetDeviceFinger(deviceFingerKey(e.tfinger));
      }
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return true;
      MouseButton b;
      if (!mouseButton(e.button.button, b)) return true;
      const Vector2 p = mousePoint(input, e.button.x, e.button.y, windowSize, gameArea);
      if (e.type == SDL_MOUSEBUTTONDOWN) input.mouseDown(b, p);
      else input.mouseUp(b, p);
      return true;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID) input.mouseMove(mousePoint(input, e.motion.x, e.motion.y, windowSize, gameArea));
      return true;
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) return true;
      int x = 0, y = 0;
      SDL_GetMouseState(&x, &y);
      const float steps = static_cast<float>(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y);
      if (steps != 0) input.mouseWheel(steps, mousePoint(input, x, y, windowSize, gameArea));
      return true;
    }
    case SDL_KEYDOWN:
      if (isBackKey(e.key.keysym.scancode) && !e.key.repeat) input.pressBack();
      return true;
    case SDL_KEYUP:
      if (isBackKey(e.key.keysym.scancode)) input.releaseBack();
      return true;
    case SDL_WINDOWEVENT:
      // Buttons released outside a window that lost focus would otherwise stay held.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input.reset();
      return e.window.event == SDL_WINDOWEVENT_FOCUS_LOST;
    default:
      return false;
  }
}

}  // namespace engine
