// The desktop window's side of the main loop: window events into input, quit and resize.
#pragma once

namespace engine {

class Game;
struct Vector2;

// Takes every pending window event; false once the window asked to close (the engine is told to quit).
bool pumpWindowEvents(Game& game);
// A phone-like 9:16 window that fits the display (about 90 % of its usable height).
void defaultWindowSize(int& width, int& height);
// Sleeps the rest of a 1/60 s frame that began at startSeconds (steady clock), so a window never spins.
void paceFrame(double startSeconds);
double steadySeconds();

}  // namespace engine
