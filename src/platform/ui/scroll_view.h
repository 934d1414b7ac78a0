// ScrollView: a finger drag moves `content` (a child of `viewport`) along the enabled axes, clamped
// so the content always covers the viewport; content smaller than the viewport sits at its top
// left. The viewport (the ScrollView's own node when unset) should carry a RectMask so cells
// outside it are neither drawn nor hit. Clamping runs again every frame tick, as content grows.
#pragma once

#include "platform/core/controller.h"
#include "platform/core/node.h"

namespace engine {

class ScrollView : public ComponentOf<ScrollView, Controller> {
 public:
  const char* typeName() const override { return "ScrollView"; }
  Ref<Node> viewport;
  Ref<Node> content;
  bool horizontal = false;
  bool vertical = true;

  // Shows the top of the content (laid out first when it carries a GridLayout).
  void scrollToTop();
  // Moves the content by this much of its parent's local units, then clamps.
  void scrollBy(Vector2 delta);
  void clamp();
  bool dragging() const { return dragging_; }

  uint32_t pointerMask() const override { return kBeginDrag | kDrag | kEndDrag; }
  void onBeginDrag(PointerEvent&) override { dragging_ = true; }
  void onDrag(PointerEvent& e) override;
  void onEndDrag(PointerEvent&) override { dragging_ = false; }
  void update() override { clamp(); }

  void fields(Fields& f) override;

 private:
  struct Bounds {
    Vector2 min, max;
  };
  Node* viewportNode() const;
  // Viewport and content in the content's parent space.
  bool bounds(Bounds& view, Bounds& cont) const;
  bool dragging_ = false;
};

}  // namespace engine
