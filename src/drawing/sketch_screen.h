// The sketch screen: a sheet of drawing paper, SketchController, and floating buttons (back,
// clear; keep in a corner) that carry 2D hit areas.
#pragma once

namespace engine {
class Engine;
}

namespace Pelanor {

void buildSketchDraw(engine::Engine& engine);

}  // namespace Pelanor
