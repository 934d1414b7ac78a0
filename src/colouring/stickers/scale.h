// Scale: the resize handle on a corner of a sticker. Dragging it sideways makes the selected
// sticker a square of 50 to 150 units, its 3D box collider 20 units larger.
#pragma once

#include "platform/core/controller.h"
#include "platform/core/math.h"

namespace Pelanor {

class Scale : public engine::ComponentOf<Scale, engine::Controller> {
 public:
  const char* typeName() const override { return "Scale"; }

  static constexpr float kMinSize = 50, kMaxSize = 150, kColliderMargin = 20;

  engine::Ref<engine::Node> recParent;  // the sticker, found at start
  engine::Vector2 originalSizeDelta;
  engine::Vector2 originalLocalPointerPosition;

  void start() override;
  uint32_t pointerMask() const override;
  void onPointerDown(engine::PointerEvent& e) override;
  void onDrag(engine::PointerEvent& e) override;

  void fields(engine::Fields& f) override;

 private:
  engine::Vector2 localPointer(engine::Node& sticker, engine::Vector2 screenPoint) const;
};

}  // namespace Pelanor
