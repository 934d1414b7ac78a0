/*
 * Creates the waits a routine can co_await and stores them in its promise when it suspends. A wait
 * starts as a description in the awaiter; await_suspend adds the engine's current time or counter
 * and hands it over. A child routine is given to the parent's owner, and the parent then waits on
 * the child's finished flag.
 */
#include "platform/core/routine.h"

#include "platform/core/controller.h"
#include "platform/core/engine.h"
#include "platform/core/screens.h"

namespace engine {

namespace {
WaitAwaiter make(WaitState::Kind kind) {
  WaitAwaiter a;
  a.state.kind = kind;
  return a;
}
}  // namespace

WaitAwaiter seconds(double s) {
  WaitAwaiter a = make(WaitState::Kind::Seconds);
  a.state.until = s;  // made absolute when the wait begins
  return a;
}
WaitAwaiter nextFrame() { return make(WaitState::Kind::Frame); }
WaitAwaiter endOfFrame() { return make(WaitState::Kind::EndOfFrame); }
WaitAwaiter nextFixedStep() { return make(WaitState::Kind::FixedStep); }
WaitAwaiter until(std::function<bool()> condition) {
  WaitAwaiter a = make(WaitState::Kind::Condition);
  a.state.condition = std::move(condition);
  return a;
}

WaitAwaiter operator co_await(std::shared_ptr<ScreenLoadState> load) {
  // A null load counts as already over.
  return until([load = std::move(load)] { return !load || load->done; });
}

void WaitAwaiter::await_suspend(Routine::Handle h) {
  auto& p = h.promise();
  Engine* e = p.engine;
  WaitState w = std::move(state);
  if (e) {
    switch (w.kind) {
      case WaitState::Kind::EndOfFrame: w.serial = e->endOfFrameSerial(); break;
      case WaitState::Kind::FixedStep: w.serial = e->fixedStepSerial(); break;
      // seconds(0.5) begun at game time 10 becomes until = 10.5; falling through also notes the
      // frame in which the wait began.
      case WaitState::Kind::Seconds: w.until += e->clock().time(); [[fallthrough]];
      default: w.serial = e->frameSerial(); break;
    }
  }
  p.wait = std::move(w);
}

bool Routine::ChildAwaiter::await_suspend(Handle parent) {
  // The shared flag is taken before the child is moved away, and it outlives the child's frame.
  auto finished = child.handle().promise().finished;
  Controller* owner = parent.promise().owner;
  if (!owner) return false;
  owner->adoptRoutine(std::move(child), true);
  // A child that ended while being adopted lets the parent continue without suspending.
  if (*finished) return false;
  auto& w = parent.promise().wait;
  w.kind = WaitState::Kind::Condition;
  w.serial = parent.promise().engine ? parent.promise().engine->frameSerial() : 0;
  w.condition = [finished] { return *finished; };
  return true;
}

}  // namespace engine
