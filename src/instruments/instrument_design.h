// Pieces the four instrument screens' designs share: a camera that holds a reference box on any
// screen shape, sprites from resources/instruments at one world unit a pixel, the sky behind, a
// round button in the home screen's style, and keys (hit area, sound, "Idle"/"Clicked", a note
// that pops out of a played key).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace engine {
class Engine;
class Node;
struct Sprite;
}  // namespace engine

namespace instruments {

// The world the camera shows: at least 1920 × 1080 on wide screens, 1080 × 1920 on upright ones.
struct View {
  engine::Vector2 size;
  bool wide = true;
};

// Makes "Main Camera" and answers what it shows.
View addCamera(engine::Engine& engine);
// resources/instruments/<name> (or another folder's "home/sky"), one world unit a pixel.
std::shared_ptr<engine::Sprite> sprite(engine::Engine& engine, const std::string& path);
// A world sprite node.
engine::Node* addSprite(engine::Engine& engine, engine::Node& parent, const char* name, const std::string& path,
                        engine::Vector2 position, int drawOrder);
// The root "Backdrop", drawn first and kept in a render cache, with the sky stretched over the
// whole view; the instrument's picture goes under it too.
engine::Node* addBackdrop(engine::Engine& engine, const View& view);
// A "Canvas" root for the buttons; UI units are world units.
engine::Node* addCanvas(engine::Engine& engine);
// A round button at a corner of the canvas (anchor in 0..1), `size` units across.
engine::Node* addCornerButton(engine::Engine& engine, engine::Node& canvas, const char* name,
                              const std::string& sprite, engine::Vector2 anchor, float size);

struct KeyDesign {
  std::string name;        // node name
  std::string face;        // its sprite
  std::string sound;       // its clip, under resources/instruments/sounds
  engine::Vector2 position;
  // Hit area: a box of this size, or the polygon when given (local units).
  engine::Vector2 box;
  std::vector<engine::Vector2> polygon;
  engine::Color noteColour;  // the note that pops out
  engine::Vector2 popFrom;   // where, in the key's own units
  int drawOrder = 10;
};

// The key under parent. `popTurn` turns the popping note back upright when the instrument is
// turned on an upright screen.
engine::Node* addKey(engine::Engine& engine, engine::Node& parent, const KeyDesign& key, float popTurn);

// A circle as a polygon hit area.
std::vector<engine::Vector2> circle(float radius, int points = 24);

}  // namespace instruments
