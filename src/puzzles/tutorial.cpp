/*
 * Moves a hand over the screen to show a drag, a tap or a repeated drag. startHint replaces
 * whatever runs with one routine, which goes through opening, phasePoints, showAndPress, perhaps
 * slide, and closing; closing then arms a timer that replays the hint after a quiet spell. A touch
 * cuts a hint short and arms the same timer. running_ names the hint under way and lastTutorial
 * the one waiting to be replayed, and the code here keeps at most one of them filled.
 */
#include "puzzles/tutorial.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/animator.h"
#include "platform/anim/timers.h"
#include "platform/core/clock.h"
#include "platform/core/engine.h"
#include "platform/core/fields.h"
#include "platform/input/input.h"
#include "platform/render/graphic.h"

namespace Tessaro {

using engine::Node;
using engine::Vector3;

namespace {

constexpr const char* kTimer = "RepeatTutorial";
constexpr double kSpeed = 1.3;  // slides per second

// The clamp matters because slide steps past both ends, for example to 1.014 or just below 0.
Vector3 blend(Vector3 a, Vector3 b, double t) {
  const float k = float(std::clamp(t, 0.0, 1.0));
  return a + (b - a) * k;
}

}  // namespace

// About 0.77 seconds, the time one slide takes from end to end.
double Tutorial::slideSeconds() { return 1.0 / kSpeed; }

void Tutorial::awake() { Instance = this; }

void Tutorial::update() {
  if (!hideOnTouch) return;
  auto* input = engine()->service<engine::Input>();
  if (!input) return;
  if (input->primaryWentDown()) Touched();
  // A finger still down is a child at work: the pause waits for it.
  for (const auto& p : input->pointers())
    if (p.held) lefttTimeToRepeat = 0;
}

Node* Tutorial::pointerNode() const { return animTutorial ? animTutorial->node() : nullptr; }

Node* Tutorial::phaseNode(const std::vector<engine::Ref<Node>>& list) const {
  return phase >= 0 && phase < int(list.size()) ? list[size_t(phase)].get() : nullptr;
}

void Tutorial::crossFade(engine::Animator* a, const char* state) {
  if (a) a->crossFade(state, 0.05f);
}

void Tutorial::ShowPointer() { crossFade(animTutorialHolder.get(), "ShowTutorial"); }

// The alpha check keeps a hand that is already faded out from playing the hide animation again.
void Tutorial::HidePointer() {
  Node* holder = animTutorialHolder ? animTutorialHolder->node() : nullptr;
  auto* group = holder ? holder->get<engine::OpacityGroup>() : nullptr;
  if (group && group->alpha > 0.05f) crossFade(animTutorialHolder.get(), "HideTutorial");
}

// The interval of 0.5 must match the amount RepeatTutorial adds on each tick, or repeatTime would
// no longer be in seconds.
void Tutorial::startRepeatTimer() {
  if (auto* timers = engine()->service<engine::Timers>())
    timers->invokeRepeating(this, kTimer, 0.5, 0.5, [this] { RepeatTutorial(); });
}

void Tutorial::cancelRepeatTimer() {
  if (auto* timers = engine()->service<engine::Timers>()) timers->cancelInvoke(this, kTimer);
}

// Old routines are stopped before the new one starts, or it would be stopped with them. bActive is
// left as it was: if a hint was cut off with the hand showing, opening sees the flag and fades the
// hand out first.
void Tutorial::startHint(int tutorialPhase, const char* kind, engine::Routine hint) {
  phase = tutorialPhase;
  stopAllRoutines();
  cancelRepeatTimer();
  lastTutorial.clear();
  running_ = kind;
  startRoutine(std::move(hint));
}

void Tutorial::ShowPointerAndMoveToPosition(int tutorialPhase, float delay) {
  startHint(tutorialPhase, kMove, MoveToPosition(delay));
}

void Tutorial::ShowPointerAndTapOnPosition(int tutorialPhase, float delay) {
  startHint(tutorialPhase, kTap, TapOnPosition(delay));
}

void Tutorial::ShowPointerAndMoveRepeating(int tutorialPhase, float dly) {
  startHint(tutorialPhase, kRepeating, MoveRepeating(true, {}, dly));
}

void Tutorial::ShowPointerAndMoveRepeating(int tutorialPhase, Vector3 StartPosition, float dly) {
  startHint(tutorialPhase, kRepeating, MoveRepeating(false, StartPosition, dly));
}

void Tutorial::ShowTutorial(int _phase) {
  if (_phase == 0) ShowPointerAndMoveToPosition(0, 10);
}

// Switching off arms no timer and remembers no hint, so nothing replays by itself. A hint still in
// its opening delay has bActive false, so a switch then starts the delay of 10 afresh.
void Tutorial::SwitchState() {
  if (bActive) {
    stopAllRoutines();
    running_.clear();
    HidePointer();
    bActive = false;
  } else if (phase == 0) {
    ShowPointerAndMoveToPosition(0, 10);
  }
}

// Clearing lastTutorial as well makes the stop final: later touches find nothing to replay.
void Tutorial::StopTutorial() {
  cancelRepeatTimer();
  lastTutorial.clear();
  stopAllRoutines();
  running_.clear();
  HidePointer();
  bActive = false;
}

void Tutorial::PauseTutorial(const std::string&) {}

// A phase outside a list, or an empty entry in it, leaves that point where it was.
void Tutorial::setPhase(int tutorialPhase, Vector3 start, Vector3 end) {
  auto at = [tutorialPhase](std::vector<engine::Ref<Node>>& list) {
    return tutorialPhase >= 0 && tutorialPhase < int(list.size()) ? list[size_t(tutorialPhase)].get() : nullptr;
  };
  if (Node* n = at(tutStartPos)) n->setWorldPosition(start);
  if (Node* n = at(tutEndPos)) n->setWorldPosition(end);
}

void Tutorial::Touched() {
  if (!running_.empty()) {
    // Copied first, because StopTutorial empties running_.
    const std::string kind = running_;
    StopTutorial();
    lastTutorial = kind;
    // Keeps the start of the drag that was cut off, so the replay sets out from the same place.
    if (kind == kRepeating) RepStartPosition = runningFrom_;
    lefttTimeToRepeat = 0;
    startRepeatTimer();
  } else if (!lastTutorial.empty()) {
    // The hint is already waiting for its replay; another touch starts the wait again.
    lefttTimeToRepeat = 0;
  }
}

// Runs on each timer tick. With a repeatTime of 5, ten ticks fill the count and the eleventh
// replays the hint, 5.5 seconds after the timer began. The replay passes a delay of 0, and
// startHint cancels this timer.
void Tutorial::RepeatTutorial() {
  if (repeatTime > lefttTimeToRepeat) {
    lefttTimeToRepeat += 0.5f;
    return;
  }
  lefttTimeToRepeat = 0;
  if (lastTutorial == kMove)
    ShowPointerAndMoveToPosition(phase, 0);
  else if (lastTutorial == kTap)
    ShowPointerAndTapOnPosition(phase, 0);
  else if (lastTutorial == kRepeating)
    ShowPointerAndMoveRepeating(phase, RepStartPosition, 0);
}

engine::Routine Tutorial::opening(float delay) {
  if (bActive) {
    HidePointer();
    co_await engine::seconds(0.1);
  }
  co_await engine::seconds(0.1);
  if (auto* a = animTutorial.get()) a->play("default");
  co_await engine::seconds(double(delay));
}

// The 0.2 seconds let the hand fade before bActive drops; until then a new hint still knows that
// it must hide it.
engine::Routine Tutorial::closing(const char* kind, double pause) {
  if (pause > 0) co_await engine::seconds(pause);
  HidePointer();
  co_await engine::seconds(0.2);
  bActive = false;
  running_.clear();
  lastTutorial = kind;
  startRepeatTimer();
}

// A tap needs no end point, so a missing one falls back to the start. On failure running_ is
// emptied, so a later touch does not take the hint for a live one, and no replay is armed.
bool Tutorial::phasePoints(Vector3& start, Vector3& end, bool needEnd) {
  Node* s = phaseNode(tutStartPos);
  Node* e = phaseNode(tutEndPos);
  if (!s || (needEnd && !e) || !pointerNode()) {
    engine()->log().line("tutorial phase " + std::to_string(phase) + " has no start or end point");
    running_.clear();
    return false;
  }
  start = s->worldPosition();
  end = e ? e->worldPosition() : start;
  return true;
}

// Call only after phasePoints has returned true: the hand and the start node are used here without
// a check.
engine::Routine Tutorial::showAndPress(Vector3 at, double before, const char* press) {
  Node* hand = pointerNode();
  hand->setLocalScale(phaseNode(tutStartPos)->localScale());
  hand->setWorldPosition(at);
  bActive = true;
  ShowPointer();
  co_await engine::seconds(before);
  crossFade(animTutorial.get(), press);
  co_await engine::seconds(1);
}

// t is shared with the caller so that the way back begins where the way out stopped. With a fixed
// step of 0.02, t grows by 0.026 and passes 1 on the 39th step, at 1.014.
engine::Routine Tutorial::slide(Vector3 from, Vector3 to, double& t, bool back) {
  Node* hand = pointerNode();
  const double step = kSpeed * engine::Clock::kFixedStep;
  if (back) {
    while (t > 0) {
      t -= step;
      if (hand) hand->setWorldPosition(blend(from, to, t));
      co_await engine::nextFixedStep();
    }
    co_return;
  }
  t = 0;
  do {
    t += step;
    if (hand) hand->setWorldPosition(blend(from, to, t));
    co_await engine::nextFixedStep();
  } while (t < 1);
  if (hand) hand->setWorldPosition(to);
}

engine::Routine Tutorial::MoveToPosition(float delay) {
  co_await opening(delay);
  Vector3 s, e;
  if (!phasePoints(s, e, true)) co_return;
  co_await showAndPress(s, 0.2, "pointerDown");
  double t = 0;
  co_await slide(s, e, t, false);
  co_await closing(kMove, 0.3);
}

engine::Routine Tutorial::TapOnPosition(float delay) {
  co_await opening(delay);
  Vector3 s, e;
  if (!phasePoints(s, e, false)) co_return;
  co_await showAndPress(s, 0.8, "pointerTap");
  co_await closing(kTap, 0);
}

engine::Routine Tutorial::MoveRepeating(bool fromStart, Vector3 p, float delay) {
  // Set before the opening delay, so a touch during the wait already finds the right start to
  // replay from.
  if (!fromStart) runningFrom_ = p;
  co_await opening(delay);
  Vector3 s, e;
  if (!phasePoints(s, e, true)) co_return;
  // The start node is read only after the delay, so a setPhase call made meanwhile still counts.
  if (fromStart) p = runningFrom_ = s;
  co_await showAndPress(p, 0.2, "pointerDown");
  Vector3 from = p;
  double t = 0;
  for (int cycle = 0; cycle < 2; ++cycle) {
    co_await slide(from, e, t, false);
    // Only the first slide leaves from p; both returns lead to the phase's start, and the second
    // slide leaves from there.
    from = s;
    co_await slide(s, e, t, true);
  }
  RepStartPosition = p;
  co_await closing(kRepeating, 0.3);
}

void Tutorial::fields(engine::Fields& f) {
  Controller::fields(f);
  f("animTutorial", animTutorial)("animTutorialHolder", animTutorialHolder)("tutStartPos", tutStartPos)
   ("tutEndPos", tutEndPos)("hideOnTouch", hideOnTouch)("phase", phase)("bActive", bActive)
   ("repeatTime", repeatTime)("lefttTimeToRepeat", lefttTimeToRepeat)("lastTutorial", lastTutorial);
  f.show("running", running_);
}

}  // namespace Tessaro
