/*
 * Advances game time once per frame, by the fixed length or by steady-clock time clamped to
 * kMaxRealFrame; the first real frame counts as 1/60 s.
 */
#include "platform/core/clock.h"

#include <algorithm>

namespace engine {

double Clock::beginFrame() {
  if (isFixed()) {
    frameTime_ = fixedFrame_;
  } else {
    const auto now = std::chrono::steady_clock::now();
    frameTime_ = started_ ? std::chrono::duration<double>(now - last_).count() : 1.0 / 60;
    frameTime_ = std::clamp(frameTime_, 0.0, kMaxRealFrame);
    last_ = now;
    started_ = true;
  }
  time_ += frameTime_;
  ++frames_;
  return frameTime_;
}

}  // namespace engine
