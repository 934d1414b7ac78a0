#include "drawing/touch_tracker.h"

#include "platform/input/input.h"

namespace Pelanor {

TouchTracker::Step TouchTracker::track(const engine::Input* input, engine::Vector2& point) {
  engine::Vector2 sampled{0, 0};
  touchCount = 0;
  // A touch lifting in this frame is no longer down: a quick new touch then starts a new stroke.
  const engine::Touch* first = nullptr;
  if (input)
    for (const engine::Touch& t : input->touches())
      if (t.phase != engine::TouchPhase::Ended) {
        if (!first) first = &t;
        ++touchCount;
      }
  if (first) {
    sampled = first->position;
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
