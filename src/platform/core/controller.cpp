/*
 * Keeps a controller's coroutines in a list of slots, from adoption through each resume to
 * removal. Cancelling only marks a slot; sweepRoutines destroys the frames that are cancelled or
 * done.
 */
#include "platform/core/controller.h"

#include "platform/core/engine.h"
#include "platform/core/node.h"

namespace engine {

Controller::~Controller() {
  // Frames go before the controller they point into.
  for (auto& s : routines_) s.routine.reset();
}

void Controller::startRoutine(Routine routine) { adoptRoutine(std::move(routine), true); }

void Controller::adoptRoutine(Routine routine, bool runNow) {
  if (!routine.valid() || destroyed_) return;
  Engine* e = engine();
  if (!e) return;  // not in a live tree: nothing would ever resume it
  auto& p = routine.handle().promise();
  p.engine = e;
  p.owner = this;
  routines_.push_back(Slot{std::move(routine)});
  if (runNow) resumeSlot(routines_.back());
}

void Controller::resumeSlot(Slot& slot) {
  if (slot.cancelled || slot.running || slot.routine.done()) return;
  slot.running = true;
  // Clears the wait just ended: waitIsOver is false for Running, so the old wait cannot resume the
  // routine twice.
  slot.routine.handle().promise().wait.kind = WaitState::Kind::Running;
  slot.routine.handle().resume();
  slot.running = false;
}

void Controller::stopAllRoutines() {
  for (auto& s : routines_) s.cancelled = true;
  sweepRoutines();
}

void Controller::sweepRoutines() {
  for (auto it = routines_.begin(); it != routines_.end();) {
    // A running frame must not be destroyed, so a routine that calls stopAllRoutines on its own
    // controller keeps its slot until a later sweep.
    if (!it->running && (it->cancelled || it->routine.done()))
      it = routines_.erase(it);
    else
      ++it;
  }
}

size_t Controller::routineCount() const {
  size_t n = 0;
  for (auto& s : routines_)
    if (!s.cancelled && !s.routine.done()) ++n;
  return n;
}

}  // namespace engine
