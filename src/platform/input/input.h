// Input: the state of touches, mouse and back key for one frame. Devices and replays queue events
// through the injection calls; beginFrame (the engine's input hook) applies them, so every stage of a
// frame sees the same state. Screen points are pixels, origin bottom left.
//
// IMPORTANT: a pointer changes phase at most once a frame. An event that would change it twice
// (a press and its release queued together) waits for the next frame, so a tap never goes unseen.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <vector>

#include "platform/core/math.h"

namespace engine {

class Engine;

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
  int fingerId = 0;  // 0, 1, … in the order fingers went down (the lowest free id)
  Vector2 position;
  Vector2 delta;     // since the last frame
  Vector2 pressPosition;
  TouchPhase phase = TouchPhase::Began;
};

enum class MouseButton { Left = 0, Right = 1, Middle = 2 };

// What pointer events are made of: every touch, and the left mouse button as pointer 0
// (settings().mouseIsFirstFinger) or −1.
struct PointerState {
  int id = 0;
  bool mouse = false;  // the mouse may share id 0 with a touch; the pair is unique
  Vector2 position, delta, pressPosition;
  bool wentDown = false, held = false, wentUp = false;
};

class Input {
 public:
  explicit Input(Engine& engine);

  // --- Frame
  void beginFrame();
  Vector2 screenSize() const;  // pixels, from the engine's settings
  // Drops every touch, button and queued event (a window losing focus).
  void reset();

  // --- Touches
  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& touch(int index) const { return touches_.at(static_cast<size_t>(index)); }
  const std::vector<Touch>& touches() const { return touches_; }
  const Touch* touchById(int fingerId) const;

  // --- Mouse
  bool held(MouseButton b) const { return mouseHeld_[index(b)]; }
  bool wentDown(MouseButton b) const { return mouseDown_[index(b)]; }
  bool wentUp(MouseButton b) const { return mouseUp_[index(b)]; }
  Vector2 mousePosition() const { return mousePos_; }
  // Wheel notches this frame (positive: away from the user, "in") and where the pointer was.
  float wheelSteps() const { return wheel_; }
  Vector2 wheelPosition() const { return wheelPos_; }

  // --- Back key
  bool backWentDown() const { return backDown_; }
  bool backHeld() const { return backHeld_; }

  // --- Pointers for dispatch
  const std::vector<PointerState>& pointers() const { return pointers_; }
  // The primary pointer went down this frame: touch 0 or the left mouse button.
  bool primaryWentDown() const;
  Vector2 primaryPosition() const;

  // --- Injection (devices, replays, tests); applied at the next beginFrame. A point that is not
  // finite is logged and left out (a release or a button going up then happens where the pointer
  // last was), so no NaN reaches a hit test or a stroke; one millions of pixels off the screen is
  // held at that distance.
  void press(int fingerId, Vector2 position);
  void move(int fingerId, Vector2 position);
  void release(int fingerId, Vector2 position);
  void mouseDown(MouseButton b, Vector2 position);
  void mouseUp(MouseButton b, Vector2 position);
  void mouseMove(Vector2 position);
  void mouseWheel(float steps, Vector2 position);
  void pressBack();
  void releaseBack();
  // Devices number fingers their own way: the first call for a device finger gives it the lowest
  // free id, kept until forgotten (at its release).
  int fingerForDevice(int64_t deviceFinger);
  int knownDeviceFinger(int64_t deviceFinger) const;  // -1 when unknown
  void forgetDeviceFinger(int64_t deviceFinger);

 private:
  enum class Kind { Press, Move, Release, MouseDown, MouseUp, MouseMove, Wheel, BackDown, BackUp };
  struct Event {
    Kind kind;
    int id;
    Vector2 position;
    float steps = 0;  // of the wheel
  };
  static size_t index(MouseButton b) { return static_cast<size_t>(b) < 3 ? static_cast<size_t>(b) : 0; }
  void push(Event e);
  // Whether the point is finite; logs what happens to its event when it is not.
  bool finite(Vector2 p, const char* what) const;
  // False when the event must wait for the next frame.
  bool apply(const Event& e, std::vector<int>& changed);
  void buildPointers();

  Engine& engine_;
  std::deque<Event> queue_;
  std::vector<Touch> touches_;
  bool mouseHeld_[3] = {}, mouseDown_[3] = {}, mouseUp_[3] = {};
  Vector2 mousePos_, mouseLast_, mousePress_, wheelPos_;
  float wheel_ = 0;
  int mousePointerId_ = -1;  // chosen when the left button goes down, kept for the gesture
  bool backHeld_ = false, backDown_ = false;
  std::vector<PointerState> pointers_;
  std::map<int64_t, int> deviceFingers_;
};

}  // namespace engine
