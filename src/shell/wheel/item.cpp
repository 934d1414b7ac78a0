#include "shell/wheel/item.h"

#include "platform/core/fields.h"

void Item::fields(engine::Fields& f) {
  // Ring neighbours dump as their ids: a wheel's buttons are known by place, not by path.
  auto idOf = [](const engine::Ref<Item>& r) { return r ? nlohmann::json(r->id) : nlohmann::json(nullptr); };
  f("id", id)("currAngle", currAngle)("preItem", preItem, idOf)("nextItem", nextItem, idOf);
}
