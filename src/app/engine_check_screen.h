// "EngineCheck": a small screen the engine's own end-to-end tests draw and tap. Not a game screen:
// registered only with --engine-check, never in the screen table.
#pragma once

namespace engine {
class Engine;
}

namespace app {

void buildEngineCheckScreen(engine::Engine& engine);

}  // namespace app
