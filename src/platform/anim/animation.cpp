/*
 * Ties timers, tweens and animators to one engine hook. The constructor registers the services and
 * the hook, and the engine then reaches update through it.
 */
#include "platform/anim/animation.h"

#include <vector>

#include "platform/anim/animator.h"
#include "platform/core/engine.h"

namespace engine {

Animation::Animation(Engine& engine) : engine_(engine), tweens_(engine.clock()), timers_(engine.clock()) {
  engine_.provide<Animation>(this);
  engine_.provide<Tweens>(&tweens_);
  engine_.provide<Timers>(&timers_);
  engine_.hooks().animate = [this] { update(); };
}

Animation::~Animation() {
  // A later Animation on the same engine replaces these registrations, and destroying the earlier
  // one must not remove them.
  if (engine_.service<Animation>() != this) return;
  engine_.provide<Animation>(nullptr);
  engine_.provide<Tweens>(nullptr);
  engine_.provide<Timers>(nullptr);
  engine_.hooks().animate = nullptr;
}

void Animation::update() {
  timers_.update();
  tweens_.update();
  // Gathered first: a pose may show or hide nodes, which must not disturb the walk.
  std::vector<Ref<Animator>> animators;
  // Held as Refs and checked again before advancing, because an earlier animator's pose may have
  // hidden or destroyed a later one.
  for (Animator* a : *engine_.liveComponents<Animator>())
    if (a->enabled) animators.emplace_back(a);
  const float dt = static_cast<float>(engine_.clock().frameTime());
  for (auto& ref : animators)
    if (Animator* a = ref.get(); a && a->isActiveAndEnabled()) a->advance(dt);
}

}  // namespace engine
