// SDL events into Input's injection calls. Fingers are touches; the mouse is the mouse (and, for
// pointer events, the first finger, see Input); Escape and the Android back key are the back key.
// SDL's own mouse events made from touches are ignored, so a finger never counts twice.
#pragma once

#include "platform/core/math.h"

namespace engine {

class Input;

// sdlEvent points to an SDL_Event. windowSize is the window in the units of SDL's mouse
// coordinates; {0, 0}: the same as the screen. Returns whether the event was an input event.
// windowSize: the window in the units of its mouse events; gameArea: the part of it the game
// draws in (empty: all of it), from the top left. Points outside it map outside the screen.
bool handleSdlEvent(Input& input, const void* sdlEvent, Vector2 windowSize = {}, RectInt gameArea = {});

}  // namespace engine
