// The save pop-up of the screen "PaintGamePage", its picture frame, and the save and zoom buttons.
//
// Named nodes: "SavePicturePop" under the pop-up animator's node ("Canvas/Pops"), with
// "bg/RawImage" (the snapshot) and "bg/RawImage/line" (the line overlay); the frame
// "Canvas/ImageScaler/UIRect"; the buttons under "Canvas/PictureControls".
#pragma once

#include "colouring/paint_screen.h"

namespace engine {
class Engine;
class Node;
}  // namespace engine

namespace Pelanor {

class PaintController;

// A saved work shows the picture alone: the mask veil, the controls, the loading cover and the
// pop-ups all lie from here up and stay out of the snapshot.
constexpr int kSnapshotCeiling = kPaintControlsOrder - 1;

// Builds them under canvas and fills in the controller's fields; call after addPaintControls
// (the pop-up animator and ImageScaler must exist) and before the controller comes alive.
void addSaveAndZoomControls(engine::Engine& engine, engine::Node& canvas, PaintController& pc);

}  // namespace Pelanor
