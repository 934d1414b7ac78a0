// "EngineCheck": a small screen the engine's own end-to-end tests draw and tap. Not a game screen:
// reachable only with --screen EngineCheck.
#pragma once

namespace engine {
class Engine;
}

namespace app {

void buildEngineCheckScreen(engine::Engine& engine);

}  // namespace app
