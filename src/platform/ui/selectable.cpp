/*
 * A control takes input only while its own flag, its active state and the opacity groups at its
 * node all allow it.
 */
#include "platform/ui/selectable.h"

#include "platform/core/fields.h"
#include "platform/core/node.h"

namespace engine {

bool Selectable::isInteractable() const {
  return interactable && isActiveAndEnabled() && OpacityGroup::interactableAt(*node());
}

void Selectable::fields(Fields& f) {
  f("interactable", interactable)("targetGraphic", targetGraphic);
}

}  // namespace engine
