// Selectable: what buttons, toggles and sliders share: the interactable flag (and the OpacityGroups
// above that may turn it off) and the press tint of their target graphic.
#pragma once

#include "platform/core/component.h"
#include "platform/render/graphic.h"
#include "platform/ui/press_tint.h"

namespace engine {

class Selectable : public Component {
 public:
  bool interactable = true;
  Ref<Graphic> targetGraphic;  // tinted while pressed
  PressTint tint;

  // Shown (active and enabled), interactable and not in a group that is not interactable.
  bool isInteractable() const;

  void fields(Fields& f) override;

 protected:
  void pressFeedback() { tint.press(targetGraphic.get()); }
  void releaseFeedback() { tint.release(); }
};

}  // namespace engine
