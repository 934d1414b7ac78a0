// SDL events into Input's injection calls. Fingers are touches; the mouse is the mouse (and, for
// pointer events, the first finger, see Input); Escape and the Android back key are the back key.
// SDL's own mouse events made from touches are ignored, so a finger never counts twice.
#pragma once

#include "platform/core/math.h"

namespace engine {

class Input;

// How window points reach the screen. SDL counts mouse and finger positions in window units from the
// top left; on a HiDPI display the window's drawable has more pixels than it has units, and the game
// may draw in a centred part of the drawable.
struct WindowMapping {
  Vector2 window;    // the window in the units of its mouse events; {0, 0}: as the drawable
  Vector2 drawable;  // the window in pixels, as the renderer draws it; {0, 0}: as the screen
  RectInt gameArea;  // the part of the drawable the game draws in, from the top left; empty: all of it
};

// A point in window units from the top left, as screen pixels from the bottom left (a continuous
// position: the caller picks pixel centres). Points outside the game area map outside the screen.
Vector2 windowToScreen(const WindowMapping& mapping, Vector2 screenSize, Vector2 windowPoint);

// sdlEvent points to an SDL_Event. Returns whether the event was an input event.
bool handleSdlEvent(Input& input, const void* sdlEvent, const WindowMapping& mapping = {});

}  // namespace engine
