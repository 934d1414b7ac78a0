// TouchTracker: the glow and sketch screens follow one finger by reading the touch state on every
// frame tick instead of hearing pointer events. The first touch that is down (or the held primary
// mouse button) is the finger; a touch lifting in this frame counts as up; a point of exactly (0, 0) counts as no touch. A stroke begins when a point appears after
// a frame with no touch, moves while one lasts, and ends when the last touch is gone.
#pragma once

#include "platform/core/math.h"

namespace engine {
class Input;
}

namespace Pelanor {

class TouchTracker {
 public:
  enum class Step { None, Began, Moved, Ended };

  // One frame tick: what happened, with the screen point in `point` (Began and Moved only).
  Step track(const engine::Input* input, engine::Vector2& point);

  int touchCount = 0, lastTouchCount = 0;
};

}  // namespace Pelanor
