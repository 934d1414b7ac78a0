// Animation: the engine's animation stage. Owns the tweens and the repeating timers and advances
// every active Animator. Constructing it provides Animation, Tweens and Timers to the engine
// (engine.service<Tweens>()…) and takes the engine's animate hook.
//
// Each frame, in this order: timers, tweens, animators, by the frame time of the engine clock.
// IMPORTANT: destroy it before its engine (declare it after the engine).
#pragma once

#include "platform/anim/timers.h"
#include "platform/anim/tweens.h"

namespace engine {

class Engine;

class Animation {
 public:
  explicit Animation(Engine& engine);
  ~Animation();
  Animation(const Animation&) = delete;
  Animation& operator=(const Animation&) = delete;

  Tweens& tweens() { return tweens_; }
  Timers& timers() { return timers_; }

  void update();

 private:
  Engine& engine_;
  Tweens tweens_;
  Timers timers_;
};

}  // namespace engine
