#include "platform/ui/button.h"

#include "platform/core/fields.h"

namespace engine {

void Button::click() {
  if (isInteractable()) onClick.invoke();
}

void Button::onPointerDown(PointerEvent&) {
  if (!isInteractable()) return;
  pressFeedback();
  onPress.invoke();
}

void Button::onPointerUp(PointerEvent&) {
  // A press that began must end, even if the button stopped being interactable meanwhile.
  if (!tint.pressed()) return;
  releaseFeedback();
  onRelease.invoke();
}

void Button::onPointerClick(PointerEvent&) { click(); }

void Button::fields(Fields& f) {
  Selectable::fields(f);
  f("onClick", onClick)("onPress", onPress)("onRelease", onRelease);
}



}  // namespace engine
