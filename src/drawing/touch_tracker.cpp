#include "drawing/touch_tracker.h"

#include "platform/input/input.h"

namespace Pelanor {

TouchTracker::Step TouchTracker::track(const engine::Input* input, engine::Vector2& point) {
  engine::Vector2 sampled{0, 0};
  touchCount = 0;
  if (input && input->touchCount() > 0) {
    sampled = input->touch(0).position;
    touchCount = input->touchCount();
  } else if (input && input->held(engine::MouseButton::Left)) {
    sampled = input->mousePosition();
    touchCount = 1;
  }
  const bool hasPoint = !(sampled.x == 0 && sampled.y == 0);
  Step step = Step::None;
  if (hasPoint && lastTouchCount == 0) step = Step::Began;
  else if (hasPoint && lastTouchCount >= 1) step = Step::Moved;
  else if (!hasPoint && lastTouchCount >= 1 && touchCount == 0) step = Step::Ended;
  if (hasPoint) point = sampled;
  lastTouchCount = touchCount;
  return step;
}

}  // namespace Pelanor
