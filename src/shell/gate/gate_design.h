// The parental gate's pop-up: a dimmed backdrop that keeps taps off the screen beneath, a card
// with the question in both languages, three digit slots, a number pad, the close key, and the
// note shown while the gate is locked. Sized by the main camera, so it looks the same on any screen.
#pragma once

namespace engine {
class Engine;
}

namespace Pelanor {

class ParentalGate;

// A new root "ParentalGate" on the current screen, drawn above everything; its controller.
ParentalGate* buildParentalGate(engine::Engine& engine);

}  // namespace Pelanor
