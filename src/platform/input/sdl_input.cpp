/*
 * Translates one SDL event at a time into calls on Input, converting positions from window units
 * to screen pixels on the way. Touches go through fingerPoint and the mouse through mousePoint,
 * and both end in windowToScreen. A finger is followed by a key made of its device and finger id:
 * the press asks Input for an id, and later motion or release counts only while Input still knows
 * the key.
 */
#include "platform/input/sdl_input.h"

#include <SDL.h>

#include <utility>

#include "platform/input/input.h"

namespace engine {

namespace {

// Mixes the touch device into the key, so that equal finger ids on two devices normally stay
// apart. The shift is done unsigned because the touch id has a signed type.
int64_t deviceFingerKey(const SDL_TouchFingerEvent& f) {
  return static_cast<int64_t>(static_cast<uint64_t>(f.touchId) << 24) ^ static_cast<int64_t>(f.fingerId);
}

bool positive(Vector2 v) { return v.x > 0 && v.y > 0; }

// The drawable and the window as the mapping means them, empty sizes filled in.
std::pair<Vector2, Vector2> drawableAndWindow(const WindowMapping& m, Vector2 screen) {
  // The fallbacks chain: no drawable means the screen size and no window means the drawable, so an
  // empty mapping leaves the scale at 1.
  const Vector2 drawable = positive(m.drawable) ? m.drawable : screen;
  return {drawable, positive(m.window) ? m.window : drawable};
}

Vector2 fingerPoint(const Input& input, const SDL_TouchFingerEvent& f, const WindowMapping& m) {
  // SDL gives fingers as fractions of the window.
  const Vector2 window = drawableAndWindow(m, input.screenSize()).second;
  return windowToScreen(m, input.screenSize(), {f.x * window.x, f.y * window.y});
}

// The centre of the mouse's window unit, as a screen pixel whose centre is its whole coordinates.
Vector2 mousePoint(const Input& input, int x, int y, const WindowMapping& m) {
  // Half a unit is added to reach the centre and half a pixel taken off afterwards. At scale 1 on
  // a screen 100 high, (10, 20) is mapped as (10.5, 20.5) to (10.5, 79.5) and returned as (10,
  // 79).
  const Vector2 p = windowToScreen(m, input.screenSize(), {static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
  return {p.x - 0.5f, p.y - 0.5f};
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

Vector2 windowToScreen(const WindowMapping& m, Vector2 s, Vector2 p) {
  const auto [drawable, window] = drawableAndWindow(m, s);
  // Every size may be empty for a frame (a minimised window): nothing then is scaled by it.
  if (positive(window) && positive(drawable)) p = {p.x * drawable.x / window.x, p.y * drawable.y / window.y};
  float ax = 0, ay = 0, aw = drawable.x, ah = drawable.y;
  if (!m.gameArea.empty()) {
    ax = float(m.gameArea.x), ay = float(m.gameArea.y), aw = float(m.gameArea.width), ah = float(m.gameArea.height);
  }
  // An area without width or height gets scale 1 instead of a division by zero.
  const float kx = aw > 0 ? s.x / aw : 1, ky = ah > 0 ? s.y / ah : 1;
  // The area's corner is taken off before scaling, then y is flipped. On a 100 by 200 screen with
  // a 200 by 400 area at (50, 0), drawable point (150, 100) becomes (50, 150).
  return {(p.x - ax) * kx, s.y - (p.y - ay) * ky};
}

bool handleSdlEvent(Input& input, const void* sdlEvent, const WindowMapping& mapping) {
  if (!sdlEvent) return false;
  const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
  switch (e.type) {
    case SDL_FINGERDOWN:
      input.press(input.fingerForDevice(deviceFingerKey(e.tfinger)), fingerPoint(input, e.tfinger, mapping));
      return true;
    case SDL_FINGERMOTION:
      // A negative id means an unknown finger; its motion is reported as handled but moves
      // nothing.
      if (int id = input.knownDeviceFinger(deviceFingerKey(e.tfinger)); id >= 0) input.move(id, fingerPoint(input, e.tfinger, mapping));
      return true;
    case SDL_FINGERUP:
      if (int id = input.knownDeviceFinger(deviceFingerKey(e.tfinger)); id >= 0) {
        input.release(id, fingerPoint(input, e.tfinger, mapping));
        // Forgotten only after the release, so that a later touch with the same key counts as a
        // new finger.
        input.forgetDeviceFinger(deviceFingerKey(e.tfinger));
      }
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return true;
      MouseButton b;
      if (!mouseButton(e.button.button, b)) return true;
      const Vector2 p = mousePoint(input, e.button.x, e.button.y, mapping);
      if (e.type == SDL_MOUSEBUTTONDOWN) input.mouseDown(b, p);
      else input.mouseUp(b, p);
      return true;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID) input.mouseMove(mousePoint(input, e.motion.x, e.motion.y, mapping));
      return true;
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) return true;
      int x = 0, y = 0;
      // The position comes from SDL's current mouse state, not from the event.
      SDL_GetMouseState(&x, &y);
      // A flipped direction reverses the sign, so y = 2 becomes -2 steps. A purely horizontal
      // scroll gives 0 and is dropped.
      const float steps = static_cast<float>(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y);
      if (steps != 0) input.mouseWheel(steps, mousePoint(input, x, y, mapping));
      return true;
    }
    case SDL_KEYDOWN:
      // Repeats are dropped, so holding the key down is a single press.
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
