// Slider: a value between minValue and maxValue chosen by a finger along its track (its own
// rectangle unless `track` is set). Pressing sets the value under the finger, dragging follows it;
// onValueChanged runs with the new value on every change. fillRect and handleRect, when set, are
// laid out along the track to show the value.
#pragma once

#include "platform/ui/selectable.h"
#include "platform/ui/ui_action.h"

namespace engine {

class Slider : public ComponentOf<Slider, Selectable> {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
  const char* typeName() const override { return "Slider"; }
  float minValue = 0, maxValue = 1;
  bool wholeNumbers = false;
  Direction direction = Direction::LeftToRight;
  Ref<Node> track, fillRect, handleRect;
  UiAction<float> onValueChanged;

  float value() const { return value_; }
  // Clamped (and rounded with wholeNumbers); nothing happens when the value does not change.
  void setValue(float v, bool notify = true);
  float normalizedValue() const;
  void setNormalizedValue(float t, bool notify = true);

  // The value a finger at this screen point chooses, and the screen point that chooses a value.
  float valueAtScreenPoint(Vector2 screenPoint) const;
  Vector2 screenPointForValue(float v) const;

  uint32_t pointerMask() const override { return kPointerDown | kPointerUp | kBeginDrag | kDrag | kEndDrag; }
  void onPointerDown(PointerEvent& e) override;
  void onPointerUp(PointerEvent& e) override;
  void onBeginDrag(PointerEvent&) override {}
  void onDrag(PointerEvent& e) override;
  void onAttached() override { updateVisuals(); }

  void fields(Fields& f) override;

 private:
  const Node* trackNode() const;
  bool vertical() const { return direction == Direction::BottomToTop || direction == Direction::TopToBottom; }
  bool reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }
  void updateVisuals();
  float value_ = 0;
};

}  // namespace engine
