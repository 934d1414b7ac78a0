// The glow screen: a dark canvas whose world origin is the middle of the screen, GlowController,
// and floating buttons (back, copies with its "x" label, clear; keep in a corner) that carry 2D hit areas.
#pragma once

namespace engine {
class Engine;
}

namespace Pelanor {

void buildGlowDraw(engine::Engine& engine);

}  // namespace Pelanor
