// Button: runs its onClick handlers, in order, when tapped (or pressed by code, as a wheel does).
// onPress and onRelease run when a finger goes down on it and comes up, for hold-to-repeat controls.
#pragma once

#include "platform/ui/selectable.h"
#include "platform/ui/ui_action.h"

namespace engine {

class Button : public ComponentOf<Button, Selectable> {
 public:
  const char* typeName() const override { return "Button"; }
  UiAction<> onClick;
  UiAction<> onPress;
  UiAction<> onRelease;

  // Runs the tap handlers, when interactable.
  void click();

  uint32_t pointerMask() const override { return kPointerDown | kPointerUp | kPointerClick; }
  void onPointerDown(PointerEvent& e) override;
  void onPointerUp(PointerEvent& e) override;
  void onPointerClick(PointerEvent& e) override;

  void fields(Fields& f) override;
};

}  // namespace engine
