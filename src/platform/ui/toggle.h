// Toggle: an on/off control. A tap flips it; onValueChanged runs with (toggle, isOn) on every
// change. `graphic` is shown only while on. In a ToggleGroup, turning one on turns the others off
// (their handlers run first); a tap on the on toggle of a group that does not allow all off keeps
// it on and reports on again.
#pragma once

#include "platform/ui/selectable.h"
#include "platform/ui/ui_action.h"

namespace engine {

class ToggleGroup;

class Toggle : public ComponentOf<Toggle, Selectable> {
 public:
  const char* typeName() const override { return "Toggle"; }
  Ref<Graphic> graphic;  // shown while on (the check mark)
  Ref<ToggleGroup> group;
  UiAction<Toggle&, bool> onValueChanged;

  bool isOn() const { return isOn_; }
  // Nothing happens when the value is already this one.
  void setIsOn(bool on, bool notify = true);
  // What a tap does, when interactable.
  void click();

  uint32_t pointerMask() const override { return kPointerDown | kPointerUp | kPointerClick; }
  void onPointerDown(PointerEvent& e) override;
  void onPointerUp(PointerEvent& e) override;
  void onPointerClick(PointerEvent& e) override;
  void onAttached() override { showGraphic(); }

  void fields(Fields& f) override;

 private:
  void showGraphic();
  bool isOn_ = false;
};

// ToggleGroup: at most one of its toggles is on (members are toggles whose `group` is this).
class ToggleGroup : public ComponentOf<ToggleGroup> {
 public:
  const char* typeName() const override { return "ToggleGroup"; }
  bool allowSwitchOff = false;

  // Members in tree order (inactive ones too).
  std::vector<Toggle*> toggles() const;
  bool anyOn() const;
  // Turns every other member off, with its handlers.
  void notifyOn(Toggle& on);
};

}  // namespace engine
