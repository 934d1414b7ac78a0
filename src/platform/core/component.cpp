#include "platform/core/component.h"

#include <nlohmann/json.hpp>

#include "platform/core/node.h"

namespace engine {

Engine* Component::engine() const { return node_ ? node_->engine() : nullptr; }

bool Component::isActiveAndEnabled() const { return enabled && node_ && node_->activeInHierarchy(); }

void Component::dump(nlohmann::json& out) const {
  out["type"] = typeName();
  out["enabled"] = enabled;
}

}  // namespace engine
