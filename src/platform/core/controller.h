// Controller: the base of the game's own behaviour. Lifecycle, in this order and once each:
// awake (when its node first comes alive in a live tree) → start (before its first frame tick) →
// update every frame (and fixedUpdate every fixed step) → onDestroyed (with its node; its routines
// end right after, their frames destroyed).
#pragma once

#include <list>
#include <memory>

#include "platform/core/component.h"
#include "platform/core/routine.h"

namespace engine {

class Controller : public Component {
 public:
  Controller() = default;
  // A clone starts its own life: no routines, not awake.
  Controller(const Controller& o) : Component(o) {}
  ~Controller() override;

  virtual void awake() {}
  virtual void start() {}
  virtual void update() {}
  virtual void fixedUpdate() {}
  virtual void onDestroyed() {}
  // The app went to the background (true) or came back (false); see Engine::setApplicationPaused.
  virtual void onApplicationPause(bool /*paused*/) {}

  // Runs the routine now up to its first wait; it then belongs to this controller.
  void startRoutine(Routine routine);
  // Ends every routine of this controller (their frames are destroyed when none is running).
  void stopAllRoutines();
  size_t routineCount() const;

  bool isAwake() const { return awake_; }
  bool hasStarted() const { return started_; }

 private:
  friend class Engine;
  friend struct Routine::ChildAwaiter;
  struct Slot {
    Routine routine;
    bool cancelled = false;
    bool running = false;
  };
  void resumeSlot(Slot& slot);
  void sweepRoutines();
  void adoptRoutine(Routine routine, bool runNow);

  std::list<Slot> routines_;  // a list: slots stay put while routines start others
  bool awake_ = false;
  bool started_ = false;
  bool destroyed_ = false;
};

}  // namespace engine
