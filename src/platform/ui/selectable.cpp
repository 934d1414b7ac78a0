#include "platform/ui/selectable.h"

#include <nlohmann/json.hpp>

#include "platform/core/node.h"

namespace engine {

bool Selectable::isInteractable() const {
  return interactable && isActiveAndEnabled() && OpacityGroup::interactableAt(*node());
}

void Selectable::dump(nlohmann::json& out) const {
  Component::dump(out);
  out["interactable"] = interactable;
}

}  // namespace engine
