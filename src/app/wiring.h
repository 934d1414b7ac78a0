// What every run shares across screens: the colouring side's configuration on the preference
// store, and the dump sections of both shared configurations.
#pragma once

namespace engine {
class Game;
}

namespace app {

void wireShared(engine::Game& game);

}  // namespace app
