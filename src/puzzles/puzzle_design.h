// What the puzzle screens' designs share: a camera that holds a reference box on any screen shape,
// a canvas in world units, UI helpers, the puzzle sprites under resources/puzzles/, and the level
// catalogue filled from resources/puzzles/levels.json.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/math.h"
#include "shell/ui_nodes.h"

namespace engine {
class Button;
class Engine;
class Image;
class Node;
struct Sprite;
}  // namespace engine

namespace Tessaro {

class LevelManager;
class Tutorial;

struct PuzzleView {
  engine::Node* canvas = nullptr;
  engine::Vector2 size;  // world units the screen shows
  bool wide = false;
};

// "Main Camera" holding at least `portrait` (or `landscape` on a wide screen) and a "Canvas".
PuzzleView puzzleView(engine::Engine& e, engine::Vector2 portrait, engine::Vector2 landscape);

std::shared_ptr<engine::Sprite> puzzleSprite(engine::Engine& e, const std::string& name);
using Pelanor::ui::picture;
using Pelanor::ui::pictureButton;
using Pelanor::ui::stretch;
using Pelanor::ui::uiNode;

// A "LevelManager" root filled with every album of resources/puzzles/levels.json (colour-block
// levels get their piece Templates). Logs and leaves the lists empty when the file is missing.
LevelManager* addLevelManager(engine::Engine& e);

// The placement sparkle "particalEffect" on the canvas, hidden until a piece lands.
engine::Node* sparkle(engine::Engine& e, engine::Node* canvas);

// The hand pointer of the hints, drawn above everything on the canvas, with `phases` pairs of start
// and end points for the page to place.
Tutorial* addTutorial(engine::Engine& e, engine::Node* canvas, int phases);

// Pixels per unit of colour-block piece sprites: with a piece scale of the same number one sprite
// pixel is one unit of the level, and the tray's scale rule gives pieces about 170 units across.
inline constexpr float kColorBlockPixelsPerUnit = 150;

}  // namespace Tessaro
