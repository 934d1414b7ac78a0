// Sticker: a placed sticker. A touch selects it; a drag of the selected sticker moves it within
// the sticker layer and never off it. Its controls (children 0, 1 and 2) keep one size and stay
// upright on screen however the sticker is scaled, turned or zoomed, so a finger always fits them;
// the tool row (child 0) sits above the sticker, or below it when there is no room above, and is
// kept on the picture and on the screen.
#pragma once

#include "platform/core/controller.h"

namespace Pelanor {

class Sticker : public engine::ComponentOf<Sticker, engine::Controller> {
 public:
  const char* typeName() const override { return "Sticker"; }

  // The sticker layer node, whose 2D hit area a drag must stay on.
  static constexpr const char* kLayerName = "StickersHolder";

  // World units between the sticker's edge and its tool row; and that its corner controls (children
  // 1 and 2) stand out from its corners, at least.
  float toolsGap = 8;
  float cornerOut = 10;

  // Counters the sticker's world scale and turn on its controls and places the tool row.
  void layoutControls();

  void update() override { layoutControls(); }
  // Every pointer event of a sticker gesture stops here, so none of it reaches the picture below.
  uint32_t pointerMask() const override;
  void onPointerDown(engine::PointerEvent& e) override;
  void onPointerUp(engine::PointerEvent& e) override;
  void onDrag(engine::PointerEvent& e) override;

 private:
  void placeCorners(engine::Node& self, float scale);
  void keepCornersReachable(engine::Node& self);
  void placeTools(engine::Node& tools);
  // Only a press on the sticker itself drags it: a finger wobbling on one of its buttons (whose
  // drags bubble up here) must not pull the sticker under it.
  bool pressedOnSticker_ = false;
};

}  // namespace Pelanor
