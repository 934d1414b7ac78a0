// The sticker layer as screens design it: the "StickersHolder" node with its StickersController and
// the sticker template.
//
//   StickersController* stickers = Pelanor::addStickersHolder(engine, *imageScaler, {512, 512}, order);
//   Pelanor::addStickerTapAction(*button, *stickers, sprite);   // each sticker button
//
// The template ("StickerTemplate", 100 × 100 units, layer "UISticker"): an Image with a Sticker and
// a 3D box collider of 120 × 120; child 0 "Tools", the shrink, grow, turn-left and turn-right
// buttons in a row (held to repeat); child 1 "Delete" on its top-left corner; child 2 "Resize",
// with a Scale, on its bottom-right corner. Every control is 80 units across (about 1 cm on a
// phone with the colouring side's 540-unit camera), keeps that size on screen whatever the zoom,
// carries a 3D box collider on "UISticker" so tapping it keeps the sticker selected, and is shown
// only while its sticker is selected.
#pragma once

#include <optional>

#include "platform/core/math.h"

namespace engine {
class Engine;
class Node;
}  // namespace engine

namespace Pelanor {

class StickersController;

// World units across each control of a selected sticker: a child's fingertip on a phone.
constexpr float kStickerControlSize = 92;

// A screen-owned template whose tool buttons are bound to `stickers`.
engine::Node* makeStickerTemplate(engine::Engine& engine, StickersController& stickers);
// Adds the controller, with the template above and the screen's sizes and steps, to a node that is
// named "StickersHolder" and carries a 2D box collider over the picture.
StickersController* addStickersController(engine::Engine& engine, engine::Node& holder);
// Makes the sticker layer: a child "StickersHolder" of `parent`, centred, `size` units (the
// picture) with a 2D box collider as large, drawn at `drawOrder`, holding the controller.
StickersController* addStickersHolder(engine::Engine& engine, engine::Node& parent, engine::Vector2 size,
                                      std::optional<int> drawOrder = std::nullopt);

}  // namespace Pelanor
