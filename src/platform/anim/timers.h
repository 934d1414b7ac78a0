// Timers: repeating calls on behalf of a controller, by name. The first call comes firstDelay
// seconds of engine time after the start, then one every interval, until cancelled or the
// controller is destroyed. Calls are due at fixed times (start + delay + k × interval) and at most
// one per frame is made, so a long frame catches up over the next ones.
// Starting a timer whose controller and name are already running restarts it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/controller.h"
#include "platform/core/object.h"

namespace engine {

class Clock;

class Timers {
 public:
  explicit Timers(Clock& clock) : clock_(clock) {}

  void invokeRepeating(Controller* owner, std::string name, double firstDelay, double interval,
                       std::function<void()> callback);
  void cancelInvoke(const Controller* owner, const std::string& name);
  void cancelInvoke(const Controller* owner);  // every timer of this controller
  bool isInvoking(const Controller* owner, const std::string& name) const;
  size_t count() const;

  // The animation stage: makes the calls that are due.
  void update();

 private:
  struct Timer {
    Ref<Controller> owner;
    std::string name;
    double due = 0, interval = 0;
    std::function<void()> callback;
    bool dead = false;
  };
  Clock& clock_;
  std::vector<Timer> timers_;
};

}  // namespace engine
