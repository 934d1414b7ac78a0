// The design of "HomeScene": sky and hills, the logo, the three big entry cards (colouring, free
// drawing, puzzles), the music switch, the grown-ups' button behind a gear, their panels (opinion,
// age tips) and the privacy notice, and the loading cover. Upright screens stack the cards, wide
// ones set them in a row.
#pragma once

namespace engine {
class Engine;
}

namespace Pelanor {

void buildHomeScene(engine::Engine& engine);

}  // namespace Pelanor
