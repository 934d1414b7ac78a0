// Every screen of the game, registered by name with its design.
#pragma once

namespace engine {
class Engine;
}

namespace app {

void registerScreens(engine::Engine& engine);

}  // namespace app
