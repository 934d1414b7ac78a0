// The screen "FreeDraw": a white canvas filling the screen between the tool bar at the top and the
// pens and wheels at the bottom, with FreeDrawController on the node "FreeDrawController".
#pragma once

namespace engine {
class Engine;
}

namespace Pelanor {

void buildFreeDraw(engine::Engine& engine);

}  // namespace Pelanor
