#include "platform/core/component.h"

#include <nlohmann/json.hpp>

#include "platform/core/fields.h"
#include "platform/core/node.h"

namespace engine {

Engine* Component::engine() const { return node_ ? node_->engine() : nullptr; }

bool Component::isActiveAndEnabled() const { return enabled && node_ && node_->activeInHierarchy(); }

void Component::dump(nlohmann::json& out) const {
  out["type"] = typeName();
  out["enabled"] = enabled;
  Fields f(out);
  // Dumping only reads: the one list serves both directions, so it is not const itself.
  const_cast<Component*>(this)->fields(f);
}

void Component::remapReferences(const CloneMap& map) {
  Fields f(map);
  fields(f);
}

}  // namespace engine
