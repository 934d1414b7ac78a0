/*
 * Taps and code both change state through setIsOn, which applies the group's rule before
 * reporting. A group keeps no member list but searches the whole tree at each question, so toggles
 * need no registration. Turning one on switches the others off through their own setIsOn.
 */
#include "platform/ui/toggle.h"

#include "platform/core/engine.h"
#include "platform/core/fields.h"

namespace engine {

void Toggle::setIsOn(bool on, bool notify) {
  if (on == isOn_) return;
  // Stored before the group is told: the others' setIsOn(false) asks anyOn, and would refuse to
  // switch off if this toggle did not yet count as on.
  isOn_ = on;
  ToggleGroup* g = group.get();
  if (g && !g->isActiveAndEnabled()) g = nullptr;
  if (g && !on && !g->allowSwitchOff && !g->anyOn()) isOn_ = true;  // the group keeps one on
  if (g && isOn_) g->notifyOn(*this);
  showGraphic();
  // When the group refused the switch-off, isOn_ differs from the request and nothing is reported.
  if (notify && isOn_ == on) onValueChanged.invoke(*this, isOn_);
}

void Toggle::click() {
  if (!isInteractable()) return;
  ToggleGroup* g = group.get();
  if (isOn_ && g && g->isActiveAndEnabled() && !g->allowSwitchOff) {
    onValueChanged.invoke(*this, true);
    return;
  }
  setIsOn(!isOn_, true);
}

void Toggle::onPointerDown(PointerEvent&) {
  if (isInteractable()) pressFeedback();
}

void Toggle::onPointerUp(PointerEvent&) { releaseFeedback(); }

void Toggle::onPointerClick(PointerEvent&) { click(); }

void Toggle::showGraphic() {
  if (Graphic* g = graphic.get()) g->enabled = isOn_;
}

void Toggle::fields(Fields& f) {
  Selectable::fields(f);
  f("graphic", graphic)("group", group)("onValueChanged", onValueChanged)("isOn", isOn_);
}



std::vector<Toggle*> ToggleGroup::toggles() const {
  std::vector<Toggle*> out;
  if (Engine* e = engine())
    e->forEachNode([&](Node& n) {
      for (auto& c : n.components())
        if (auto* t = dynamic_cast<Toggle*>(c.get()); t && t->group.get() == this) out.push_back(t);
    });
  return out;
}

bool ToggleGroup::anyOn() const {
  for (Toggle* t : toggles())
    if (t->isOn()) return true;
  return false;
}

void ToggleGroup::notifyOn(Toggle& on) {
  // Collected as Refs before any handler runs, since a handler may destroy a toggle still waiting
  // in the list.
  std::vector<Ref<Toggle>> others;
  for (Toggle* t : toggles())
    if (t != &on && t->isOn()) others.emplace_back(t);
  for (auto& r : others)
    if (Toggle* t = r.get()) t->setIsOn(false, true);
}

}  // namespace engine
