/*
 * Remembers the colour before and after tinting, so release can tell whether something else
 * changed it.
 */
#include "platform/ui/press_tint.h"

namespace engine {

void PressTint::press(Graphic* g) {
  // Without this, a second press would save the tinted colour as the base.
  release();
  // Set even without a graphic, because Button::onPointerUp relies on it.
  pressed_ = true;
  if (!g) return;
  graphic_ = g;
  base_ = g->color;
  tinted_ = {base_.r * pressedColor.r, base_.g * pressedColor.g, base_.b * pressedColor.b, base_.a * pressedColor.a};
  g->color = tinted_;
}

void PressTint::release() {
  if (Graphic* g = graphic_.get(); g && g->color == tinted_) g->color = base_;
  graphic_ = nullptr;
  pressed_ = false;
}

}  // namespace engine
