// The controls of the screen "PaintGamePage" around the picture: the tool row (home, undo, clear,
// mask, brush), the colour and sticker wheels with their marker, the line width in the row under
// the picture, the mode carousel, the mask overlay and the pop-ups, all bound to the page's
// PaintController. Where each lies is paint_layout's.
//
// Named nodes other parts of the page build on: "Canvas/Pops" (the pop-up animator's node; the
// save pop-up goes beside "MessagePop" there), "Canvas/WheelPanel" (parent of both wheels, with
// "bg"), "ModeSelectBG" (the mode carousel's band), "Canvas/TopBar/Tools" (room for more buttons).
#pragma once

namespace engine {
class Engine;
class Node;
}  // namespace engine
namespace wheel {
struct WheelGeometry;
}  // namespace wheel

namespace Pelanor {

class PaintController;

// Builds the controls under canvas and fills in the controller's fields for them; call before the
// controller comes alive. The picture area (ImageScaler) must exist.
void addPaintControls(engine::Engine& engine, engine::Node& canvas, PaintController& pc);

// The wheels' shape with child-sized buttons, for every screen that shows the colour and sticker
// wheels: the top button's centre kPaintWheelTop above the panel's origin.
wheel::WheelGeometry childSizedWheels();

}  // namespace Pelanor
