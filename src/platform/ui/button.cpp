#include "platform/ui/button.h"

#include <nlohmann/json.hpp>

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

void Button::remapReferences(const CloneMap& map) {
  Selectable::remapReferences(map);
  onClick.remap(map);
  onPress.remap(map);
  onRelease.remap(map);
}

void Button::dump(nlohmann::json& out) const {
  Selectable::dump(out);
  out["onClick"] = onClick.operationNames();
  if (!onPress.empty()) out["onPress"] = onPress.operationNames();
  if (!onRelease.empty()) out["onRelease"] = onRelease.operationNames();
}

}  // namespace engine
