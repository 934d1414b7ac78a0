/*
 * Turns queued device events into one steady picture of touches, mouse and back key per frame. The
 * injection calls check and queue events; beginFrame clears what lasted one frame, lets apply work
 * through the queue from the front, and has buildPointers derive the pointer list from the result.
 * An event that would change the same finger, button or key a second time stops the queue, and the
 * rest waits for the next frame.
 */
#include "platform/input/input.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/engine.h"

namespace engine {

namespace {
// Keys of the things whose phase may change once a frame.
constexpr int kMouseKey = 1 << 20;
// Fingers, mouse buttons and the back key share one list of changed keys: buttons take 1048576 to
// 1048578 and back takes 2097152, so finger ids must stay below the first of these to remain
// distinct.
constexpr int kBackKey = 1 << 21;
bool contains(const std::vector<int>& v, int key) { return std::find(v.begin(), v.end(), key) != v.end(); }
}  // namespace

Input::Input(Engine& engine) : engine_(engine) {}

void Input::beginFrame() {
  // Ended touches stay listed for the whole frame of their release so readers can see it, and go
  // only now.
  std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
  for (Touch& t : touches_) {
    t.delta = {};
    t.phase = TouchPhase::Stationary;
  }
  for (size_t b = 0; b < 3; ++b) mouseDown_[b] = mouseUp_[b] = false;
  backDown_ = false;
  wheel_ = 0;
  // Taken before the queue is applied, so the mouse pointer's delta covers this frame's movement.
  mouseLast_ = mousePos_;

  std::vector<int> changed;
  // Stopping at the first event that must wait, rather than skipping it, keeps the order across
  // all devices. For a press and release of finger 0 queued together, the press is applied now,
  // the release next frame, and the touch is gone the frame after.
  while (!queue_.empty()) {
    if (!apply(queue_.front(), changed)) break;
    queue_.pop_front();
  }
  buildPointers();
}

Vector2 Input::screenSize() const {
  return {static_cast<float>(engine_.settings().screenWidth), static_cast<float>(engine_.settings().screenHeight)};
}

// Touches and buttons vanish without an Ended phase or a wentUp. A release that arrives later
// finds nothing down and is dropped; the mouse position is kept.
void Input::reset() {
  queue_.clear();
  touches_.clear();
  deviceFingers_.clear();
  for (size_t b = 0; b < 3; ++b) mouseHeld_[b] = mouseDown_[b] = mouseUp_[b] = false;
  backHeld_ = backDown_ = false;
  pointers_.clear();
}

// True means the event is finished with, whether applied or dropped as meaningless; false leaves
// it at the front of the queue. Code added here must change no state before returning false, since
// the same event is applied again next frame.
bool Input::apply(const Event& e, std::vector<int>& changed) {
  auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == e.id; });
  switch (e.kind) {
    // A press of a finger that is already down is dropped, keeping the first press position.
    case Kind::Press:
      // A finger lifted this frame may come down again only next frame.
      if (it != touches_.end()) return it->phase != TouchPhase::Ended;
      if (contains(changed, e.id)) return false;
      touches_.push_back(Touch{e.id, e.position, {}, e.position, TouchPhase::Began});
      changed.push_back(e.id);
      return true;
    case Kind::Move:
      if (it == touches_.end() || it->phase == TouchPhase::Ended) return true;
      // Moves have no limit per frame and add up: a press at (10, 10) with moves to (12, 10) and
      // (15, 10) gives a delta of (5, 0).
      it->delta += e.position - it->position;
      it->position = e.position;
      // Began must survive a move in the same frame, or the press would go unseen.
      if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
      return true;
    case Kind::Release:
      if (it == touches_.end() || it->phase == TouchPhase::Ended) return true;
      if (contains(changed, e.id)) return false;
      if (std::isfinite(e.position.x) && std::isfinite(e.position.y)) {
        it->delta += e.position - it->position;
        it->position = e.position;
      }
      it->phase = TouchPhase::Ended;
      changed.push_back(e.id);
      return true;
    case Kind::MouseDown: {
      const size_t b = static_cast<size_t>(e.id);
      if (mouseHeld_[b]) return true;
      if (contains(changed, kMouseKey + e.id)) return false;
      mouseHeld_[b] = mouseDown_[b] = true;
      // A press also moves the mouse, so the position is right even when no move came before it.
      mousePos_ = e.position;
      if (b == 0) {
        mousePress_ = e.position;
        mousePointerId_ = engine_.settings().mouseIsFirstFinger ? 0 : -1;
      }
      changed.push_back(kMouseKey + e.id);
      return true;
    }
    case Kind::MouseUp: {
      const size_t b = static_cast<size_t>(e.id);
      if (!mouseHeld_[b]) return true;
      if (contains(changed, kMouseKey + e.id)) return false;
      mouseHeld_[b] = false;
      mouseUp_[b] = true;
      if (std::isfinite(e.position.x) && std::isfinite(e.position.y)) mousePos_ = e.position;
      changed.push_back(kMouseKey + e.id);
      return true;
    }
    case Kind::MouseMove:
      mousePos_ = e.position;
      return true;
    case Kind::Wheel:
      // Notches of one frame add up; the last position stands for them all.
      wheel_ += e.steps;
      wheelPos_ = mousePos_ = e.position;
      return true;
    case Kind::BackDown:
      if (backHeld_) return true;
      if (contains(changed, kBackKey)) return false;
      backHeld_ = backDown_ = true;
      changed.push_back(kBackKey);
      return true;
    case Kind::BackUp:
      if (!backHeld_) return true;
      if (contains(changed, kBackKey)) return false;
      backHeld_ = false;
      changed.push_back(kBackKey);
      return true;
  }
  return true;
}

// Rebuilds the list from scratch, touches first in their stored order, then the left button.
void Input::buildPointers() {
  pointers_.clear();
  for (const Touch& t : touches_) {
    PointerState p;
    p.id = t.fingerId;
    p.position = t.position;
    p.delta = t.delta;
    p.pressPosition = t.pressPosition;
    p.wentDown = t.phase == TouchPhase::Began;
    p.wentUp = t.phase == TouchPhase::Ended;
    p.held = !p.wentUp;
    pointers_.push_back(p);
  }
  // mouseUp_ keeps the pointer listed for the frame of its release, with held false and wentUp
  // true; a mouse that merely hovers gives no pointer.
  if (mouseHeld_[0] || mouseUp_[0]) {
    PointerState p;
    p.id = mousePointerId_;
    p.mouse = true;
    p.position = mousePos_;
    p.delta = mousePos_ - mouseLast_;
    p.pressPosition = mousePress_;
    p.wentDown = mouseDown_[0];
    p.wentUp = mouseUp_[0];
    p.held = mouseHeld_[0];
    pointers_.push_back(p);
  }
}

// The pointer leads into touches_, so it must not be kept past the next beginFrame or reset. A
// touch that ended this frame is still found.
const Touch* Input::touchById(int fingerId) const {
  for (const Touch& t : touches_)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

bool Input::primaryWentDown() const {
  const Touch* t = touchById(0);
  return (t && t->phase == TouchPhase::Began) || mouseDown_[0];
}

// Touch 0 wins while it is listed, its last frame included; otherwise this is the mouse position,
// pressed or not.
Vector2 Input::primaryPosition() const {
  const Touch* t = touchById(0);
  return t ? t->position : mousePos_;
}

bool Input::finite(Vector2 p, const char* what) const {
  if (std::isfinite(p.x) && std::isfinite(p.y)) return true;
  engine_.log().line(std::string("Input: ") + what);
  return false;
}

void Input::push(Event e) {
  // No screen is millions of pixels wide: a point further off (a replay's) is held at that distance,
  // so no length or pixel worked out from it overflows.
  constexpr float kFar = 1 << 22;
  // An x of 5000000 becomes 4194304, for example.
  e.position = {std::clamp(e.position.x, -kFar, kFar), std::clamp(e.position.y, -kFar, kFar)};
  queue_.push_back(e);
}

void Input::press(int fingerId, Vector2 p) {
  // Negative ids are refused because -1 can stand for the mouse among the pointers.
  if (fingerId < 0) {
    engine_.log().line("Input: finger id " + std::to_string(fingerId) + " ignored (ids start at 0)");
    return;
  }
  if (finite(p, "a press at a point that is not finite, ignored")) push({Kind::Press, fingerId, p});
}
void Input::move(int fingerId, Vector2 p) {
  if (finite(p, "a move to a point that is not finite, ignored")) push({Kind::Move, fingerId, p});
}
void Input::release(int fingerId, Vector2 p) {
  // The result is ignored because the release has to be queued regardless: dropping it would leave
  // the finger down.
  finite(p, "a release at a point that is not finite, where the finger last was");
  push({Kind::Release, fingerId, p});
}
void Input::mouseDown(MouseButton b, Vector2 p) {
  if (finite(p, "a mouse press at a point that is not finite, ignored"))
    push({Kind::MouseDown, static_cast<int>(index(b)), p});
}
void Input::mouseUp(MouseButton b, Vector2 p) {
  finite(p, "a mouse release at a point that is not finite, where the mouse last was");
  push({Kind::MouseUp, static_cast<int>(index(b)), p});
}
void Input::mouseMove(Vector2 p) {
  if (finite(p, "a mouse move to a point that is not finite, ignored")) push({Kind::MouseMove, 0, p});
}
void Input::mouseWheel(float steps, Vector2 p) {
  // Steps are checked apart from the point, since a single NaN would spoil the frame's wheel sum.
  if (!finite({steps, 0}, "a wheel turn of steps that are not finite, ignored")) return;
  if (finite(p, "a wheel turn at a point that is not finite, ignored")) push({Kind::Wheel, 0, p, steps});
}
void Input::pressBack() { queue_.push_back({Kind::BackDown, 0, {}}); }
void Input::releaseBack() { queue_.push_back({Kind::BackUp, 0, {}}); }

// Tries ids from 0 up until one is unused: devices 70 and 71 get 0 and 1, and once 70 is
// forgotten, device 72 gets 0.
int Input::fingerForDevice(int64_t deviceFinger) {
  auto it = deviceFingers_.find(deviceFinger);
  if (it != deviceFingers_.end()) return it->second;
  for (int id = 0;; ++id) {
    bool taken = false;
    for (auto& [dev, ours] : deviceFingers_) taken = taken || ours == id;
    if (!taken) return deviceFingers_[deviceFinger] = id;
  }
}

// Only looks up, so asking about an unknown finger does not use up an id.
int Input::knownDeviceFinger(int64_t deviceFinger) const {
  auto it = deviceFingers_.find(deviceFinger);
  return it == deviceFingers_.end() ? -1 : it->second;
}

// The id is free at once. If a new finger takes it while the old touch is still ending, apply
// holds the new press back a frame.
void Input::forgetDeviceFinger(int64_t deviceFinger) { deviceFingers_.erase(deviceFinger); }

}  // namespace engine
