// Pieces the drawing screens' designs share: round picture buttons bound to a controller's
// operation by name, and the yes/no pop-ups (a picture of what is asked, a tick and a cross).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/math.h"
#include "platform/ui/button.h"

namespace engine {
class Animator;
class Engine;
class Node;
struct Sprite;
}  // namespace engine

namespace Pelanor::drawing_design {

// Draw orders shared by the three screens: strokes, then the hit area that feeds the controller,
// the sticker layer, the controls and the pop-ups.
constexpr int kStrokesOrder = 2;
constexpr int kInputOrder = 1'000'002;
constexpr int kStickersOrder = 1'000'003;
constexpr int kControlsOrder = 3'000'000;
constexpr int kPopupOrder = 5'000'000;

// A round button `size` units across at `pos` from `anchor` of the parent: a coloured disc with a
// white icon. `hitArea` adds a 2D box as large, for screens that read the touch state themselves.
engine::Button* roundButton(engine::Node& parent, const char* name, engine::Vector2 anchor, engine::Vector2 pos,
                            float size, engine::Color colour, std::shared_ptr<engine::Sprite> icon, bool hitArea = false);

template <class C>
void bind(engine::Button* button, C& controller, const char* operation, std::function<void(C&)> call) {
  if (button) button->onClick.add(&controller, operation, "", std::move(call));
}

// A pop-up named `name` under `pops` (an Animator's node), dimming the screen: a panel with `icon`,
// a tick and a cross (returned for binding). Adds the states "show" + stateSuffix and "hide" +
// stateSuffix to the animator.
struct Choice {
  engine::Button* yes = nullptr;
  engine::Button* no = nullptr;
};
Choice choicePop(engine::Engine& engine, engine::Node& pops, engine::Animator& animator, const std::string& name,
                 const std::string& stateSuffix, std::shared_ptr<engine::Sprite> icon, engine::Color iconColour);

}  // namespace Pelanor::drawing_design

namespace Pelanor::drawing_design {

// The frame of a touch canvas (glow, sketch): the main camera (540 units across, the world origin
// in the middle of the screen) showing `background`, a "Canvas" root, and "Lines", the strokes'
// parent, whose finished strokes are kept in a render cache of the background colour.
struct TouchCanvas {
  engine::Node* canvas = nullptr;
  engine::Node* lines = nullptr;
};
TouchCanvas touchCanvas(engine::Engine& engine, engine::Color background);
// A touch canvas's buttons: 92 units, a child's fingertip at a phone's density.
inline constexpr float kTouchButton = 92;
// The row along the top of a touch canvas that its child's buttons sit in.
engine::Node* touchButtonRow(const TouchCanvas& frame);
// The grown-ups' keep-this-drawing button, in the lower corner away from the child's buttons,
// with its confirmations above everything.
void touchKeepCorner(engine::Engine& engine, const TouchCanvas& frame);

// A left-pointing arrow: "back".
std::shared_ptr<engine::Sprite> backIcon(int pixels = 96);

// The keep-this-drawing button (a heart in a picture frame) with its KeepDrawing and the two
// confirmations, shown in the middle of the screen under `pops`. `area`: the canvas (none: the
// whole screen); only what is drawn below kControlsOrder is kept.
engine::Button* keepButton(engine::Engine& engine, engine::Node& parent, engine::Vector2 anchor, engine::Vector2 pos,
                           float size, bool hitArea, engine::Node& pops, engine::Node* area);

}  // namespace Pelanor::drawing_design
