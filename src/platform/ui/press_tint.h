// PressTint: darkens a control's target graphic while a finger holds it, so a child sees the press.
#pragma once

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/render/graphic.h"

namespace engine {

class PressTint {
 public:
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};  // multiplies the graphic's colour

  void press(Graphic* g);
  // Restores the colour unless someone changed it during the press.
  void release();
  bool pressed() const { return pressed_; }

  PressTint() = default;
  PressTint(const PressTint& o) : pressedColor(o.pressedColor) {}
  PressTint& operator=(const PressTint& o) {
    pressedColor = o.pressedColor;
    return *this;
  }

 private:
  Ref<Graphic> graphic_;
  Color base_, tinted_;
  bool pressed_ = false;
};

}  // namespace engine
