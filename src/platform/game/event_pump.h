// The desktop window's side of the main loop: window events into input, quit, resize and pause.
#pragma once

#include <optional>

union SDL_Event;

namespace engine {

class Game;
struct Vector2;

// Takes every pending window event; false once the window asked to close (the engine is told to quit).
bool pumpWindowEvents(Game& game);
// Whether an event pauses the app (true) or resumes it (false): the system sending the app to the
// background and back, or the window minimised and restored (a desktop's way of switching away).
std::optional<bool> pauseChangeOf(const SDL_Event& e);
// A phone-like 9:16 window that fits the display (about 90 % of its usable height).
void defaultWindowSize(int& width, int& height);
// Sleeps the rest of a 1/60 s frame that began at startSeconds (steady clock), so a window never spins.
void paceFrame(double startSeconds);
double steadySeconds();

}  // namespace engine
