/*
 * Keeps a copied item's neighbour links inside its own copy, and writes those neighbours to the
 * dump as ids or null.
 */
#include "colouring/wheel/item.h"

#include <nlohmann/json.hpp>

void Item::remapReferences(const engine::CloneMap& map) {
  map.remap(preItem);
  map.remap(nextItem);
}

void Item::dump(nlohmann::json& out) const {
  out["id"] = id;
  out["currAngle"] = currAngle;
  auto idOf = [](const engine::Ref<Item>& r) { return r ? nlohmann::json(r->id) : nlohmann::json(nullptr); };
  out["preItem"] = idOf(preItem);
  out["nextItem"] = idOf(nextItem);
}
