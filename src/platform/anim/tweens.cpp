/*
 * Each start call reads the node's present value and queues a record through add; update turns
 * clock time into an eased value and writes it with apply. add and kill only flag records dead,
 * and update erases them after its loop, so a callback that kills or replaces tweens does not
 * shift the entries still to be visited.
 */
#include "platform/anim/tweens.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/easing.h"
#include "platform/core/clock.h"
#include "platform/core/node.h"

namespace engine {

namespace {

// The angle that is `to` turned by whole turns so it lies within 180° of `from`.
float nearAngle(float from, float to) {
  // fmod keeps the sign and leaves d within one turn, so a single correction is enough: from 350
  // to 10 gives -340, then 20, and the result is 370.
  float d = std::fmod(to - from, 360.0f);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return from + d;
}

}  // namespace

Vector3 Tweens::worldEuler(const Node& node) {
  Vector3 e{};
  for (const Node* n = &node; n; n = n->parent()) e += n->localEulerAngles();
  return e;
}

void Tweens::apply(Node& node, TweenKind kind, Vector3 value) {
  switch (kind) {
    case TweenKind::Move: node.setWorldPosition(value); break;
    case TweenKind::Rotate:
      // Inverts the sum in worldEuler: with the parents' angles taken off, the node's own sum
      // comes out as value.
      node.setLocalEulerAngles(node.parent() ? value - worldEuler(*node.parent()) : value);
      break;
    case TweenKind::Scale: node.setLocalScale(value); break;
  }
}

void Tweens::add(Node* node, TweenKind kind, Vector3 from, Vector3 to, double seconds, Done done) {
  if (!node) return;
  for (auto& t : tweens_)
    if (!t.dead && t.kind == kind && t.node.get() == node) t.dead = true;
  // A zero, negative or non-finite time becomes 0, which update treats as finished, so the node
  // lands on the target at the next stage.
  const double duration = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
  tweens_.push_back(Tween{node, kind, from, to, clock_.time(), duration, std::move(done), false});
}

void Tweens::moveTo(Node* node, Vector3 worldTarget, double seconds, Done done) {
  if (node) add(node, TweenKind::Move, node->worldPosition(), worldTarget, seconds, std::move(done));
}

void Tweens::rotateTo(Node* node, Vector3 worldEulerTarget, double seconds, Done done) {
  if (node) add(node, TweenKind::Rotate, worldEuler(*node), worldEulerTarget, seconds, std::move(done));
}

void Tweens::scaleTo(Node* node, Vector3 localScaleTarget, double seconds, Done done) {
  if (node) add(node, TweenKind::Scale, node->localScale(), localScaleTarget, seconds, std::move(done));
}

bool Tweens::isRunning(const Node* node, TweenKind kind) const {
  return std::any_of(tweens_.begin(), tweens_.end(),
                     [&](const Tween& t) { return !t.dead && t.kind == kind && t.node.get() == node; });
}

bool Tweens::isRunning(const Node* node) const {
  return std::any_of(tweens_.begin(), tweens_.end(), [&](const Tween& t) { return !t.dead && t.node.get() == node; });
}

void Tweens::kill(const Node* node) {
  for (auto& t : tweens_)
    if (t.node.get() == node) t.dead = true;
}

size_t Tweens::count() const {
  // Leaves out tweens whose node is gone but which update has not dropped yet.
  return size_t(std::count_if(tweens_.begin(), tweens_.end(), [](const Tween& t) { return !t.dead && t.node; }));
}

void Tweens::update() {
  const double now = clock_.time();
  // Callbacks may start tweens; those wait for the next stage (indices, not iterators: the list grows).
  const size_t n = tweens_.size();
  for (size_t i = 0; i < n; ++i) {
    Tween& t = tweens_[i];
    if (t.dead) continue;
    Node* node = t.node.get();
    if (!node) {
      t.dead = true;
      continue;
    }
    const double progress = t.duration > 0 ? (now - t.start) / t.duration : 1.0;
    // Rounding can leave progress a hair under 1 on the last frame; the slack finishes there
    // instead of a frame later.
    if (progress < 1 - 1e-9) {
      Vector3 to = t.to;
      if (t.kind == TweenKind::Rotate) to = {nearAngle(t.from.x, to.x), nearAngle(t.from.y, to.y), nearAngle(t.from.z, to.z)};
      apply(*node, t.kind, lerp(t.from, to, static_cast<float>(easeOutExpo(progress))));
      continue;
    }
    apply(*node, t.kind, t.to);
    // Set before the callback runs, so isRunning no longer counts this tween there.
    t.dead = true;
    // Moved to a local because growth of the list could destroy the stored function while it runs.
    if (Done done = std::move(t.done)) done();  // may grow tweens_: t is not used after this
  }
  std::erase_if(tweens_, [](const Tween& t) { return t.dead; });
}

}  // namespace engine
