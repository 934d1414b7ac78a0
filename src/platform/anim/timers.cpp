#include "platform/anim/timers.h"

#include <algorithm>
#include <cmath>

#include "platform/core/clock.h"

namespace engine {

namespace {
constexpr double kTimeSlack = 1e-9;  // the clock sums frame times: 30 × (1/60) may fall a hair short of 0.5
double nonNegative(double s) { return std::isfinite(s) && s > 0 ? s : 0; }
}  // namespace

void Timers::invokeRepeating(Controller* owner, std::string name, double firstDelay, double interval,
                             std::function<void()> callback) {
  if (!owner || !callback) return;
  cancelInvoke(owner, name);
  timers_.push_back(Timer{owner, std::move(name), clock_.time() + nonNegative(firstDelay), nonNegative(interval),
                          std::move(callback), false});
}

void Timers::cancelInvoke(const Controller* owner, const std::string& name) {
  for (auto& t : timers_)
    if (t.owner.get() == owner && t.name == name) t.dead = true;
}

void Timers::cancelInvoke(const Controller* owner) {
  for (auto& t : timers_)
    if (t.owner.get() == owner) t.dead = true;
}

bool Timers::isInvoking(const Controller* owner, const std::string& name) const {
  return std::any_of(timers_.begin(), timers_.end(),
                     [&](const Timer& t) { return !t.dead && t.owner && t.owner.get() == owner && t.name == name; });
}

size_t Timers::count() const {
  return size_t(std::count_if(timers_.begin(), timers_.end(), [](const Timer& t) { return !t.dead && t.owner; }));
}

void Timers::update() {
  const double now = clock_.time();
  const size_t n = timers_.size();  // timers started by a callback wait for the next frame
  for (size_t i = 0; i < n; ++i) {
    Timer& t = timers_[i];
    if (t.dead) continue;
    if (!t.owner) {
      t.dead = true;
      continue;
    }
    if (now + kTimeSlack < t.due) continue;
    // An interval of 0 calls once a frame.
    t.due = t.interval > 0 ? t.due + t.interval : now;
    auto callback = t.callback;  // a copy: the callback may cancel or restart its own timer
    callback();
  }
  std::erase_if(timers_, [](const Timer& t) { return t.dead; });
}

}  // namespace engine
