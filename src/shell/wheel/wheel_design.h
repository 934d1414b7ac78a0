// The colour and sticker wheels as a screen design places them, for the colouring page and the
// free-drawing screen.
//
//   wheel::PaintWheels w = wheel::addPaintWheels(*bottomPanel);   // panels, wheels, templates
//   // ... later, in the page's button set-up (first clone the stickers, then the colours):
//   wheel::addStickerButtons(*w.sticker, *w.stickerTemplate, stickerSprites);
//   wheel::addColourButtons(*w.colour, *w.colorTemplate, Config::sharedConfig().ColorDict);
//   Config::sharedConfig().isPenAndStickerLoaded = true;  // the wheels lay out on the next frame
//
// IMPORTANT: bind the colour button's tap on the template before cloning, with the button's own
// Image as the handler's target (onClick.add(image, "OnColorSelected", ...)): a clone's handler then
// targets the clone's image, so every button reports itself as the sender.
#pragma once

#include <memory>
#include <vector>

#include "shell/wheel/circle_scroll_rect.h"

namespace engine {
class Node;
struct Sprite;
}  // namespace engine
namespace Pelanor {
class Palette;
}

namespace wheel {

// The wheels' shape in the panel's units. The defaults put seven buttons of 76 units across 540;
// a screen with child-sized buttons sets its own.
struct WheelGeometry {
  int radius = 580, intervalAngle = 8, posOffsetY = 410;  // the top button 170 units above the centre
  int updateItemNum = 3;                                   // neighbours shown on each side
  float button = 76;
  float bandWidth = 560, bandBottom = 30, bandTop = 250;   // the band behind the buttons
  float bandHalfWidth = 52;                                // around the buttons' circle
};

struct PaintWheels {
  engine::Node* bg = nullptr;                 // "bg": the dial's backdrop
  CircleScrollRect* colour = nullptr;         // on "colorSelectPanel"
  CircleScrollRect* sticker = nullptr;        // on "stickSelectPanel"
  engine::Node* colorTemplate = nullptr;      // "ColorTemplate": the first colour button (image, button, Item), in the colour wheel
  engine::Node* stickerTemplate = nullptr;    // a detached button template with an Item and a child "sticker" image
};

// Under parent, centred on it: "bg", then the two wheel panels, each a CircleScrollRect whose first
// child "Content" holds its buttons. The wheels get the geometry's values; the page's wide-screen
// layout may set others before the wheels start.
PaintWheels addPaintWheels(engine::Node& parent, const WheelGeometry& geometry = {});

// The page's set-up for the colour wheel: palette entry 0 uses the template itself, every later one
// a clone under the template's parent; each takes its entry's colour, scale 1, and its Item is
// appended to list_item in palette order. Returns the buttons in that order.
std::vector<engine::Node*> addColourButtons(CircleScrollRect& wheel, engine::Node& colorTemplate,
                                            const Pelanor::Palette& palette);
// One clone of the template per sprite, under the wheel's first child, its "sticker" image showing
// the sprite, its Item appended to list_item. The buttons' taps are the caller's. Returns them.
std::vector<engine::Node*> addStickerButtons(CircleScrollRect& wheel, const engine::Node& stickerTemplate,
                                             const std::vector<std::shared_ptr<engine::Sprite>>& sprites);

// The parent of the wheel's buttons (the wheel's first child), or nullptr.
engine::Node* buttonParent(const CircleScrollRect& wheel);

}  // namespace wheel
