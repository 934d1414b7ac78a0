// The screen "MainMenu": the picture browser's nodes, templates and animations around MianController.
// UI units are 1080 across whatever the screen's pixel width, so the grids' 1020-unit content fits.
#pragma once

namespace engine {
class Engine;
}

namespace Pelanor {

void buildMainMenuScreen(engine::Engine& engine);

}  // namespace Pelanor
