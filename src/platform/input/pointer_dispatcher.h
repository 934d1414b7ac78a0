// PointerDispatcher: turns each frame's pointers (Input) into pointer events on nodes; run it as the
// engine's pointer-event hook. Each event starts at the node hit by the press (PointerRaycaster) and
// bubbles up to the nearest node with an active component that takes it; every such component of
// that node receives it, in component order.
//
//   press    → PointerDown
//   move     → past dragThreshold from the press: BeginDrag then Drag; later moves: Drag
//   release  → PointerUp; PointerClick when no drag began, no up handler marked the event used and
//              the release is over the same click handler; EndDrag when a drag began
// A pointer that vanishes (input reset) ends its gesture without a click. Targets are held as
// Refs, so a screen change in the middle of a gesture only drops the events.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace engine {

class Engine;
class Input;
class Node;
struct PointerState;

class PointerDispatcher {
 public:
  PointerDispatcher(Engine& engine, Input& input);

  // Screen pixels a pointer must travel from its press before a drag begins. A small child's tap
  // wobbles by a millimetre or two: 20 px (about 1.3 mm on a 1080-wide phone) keeps those taps
  // clicks, even on buttons inside a scroll view, and stays well inside the colouring page's
  // 30-pixel tap tolerance. Drawing starts from the event's pressPosition, so no ink is lost.
  float dragThreshold = 20;

  void dispatch();
  // Whether the pointer's gesture has begun a drag.
  bool isDragging(int pointerId) const;

 private:
  struct Gesture {
    int id = 0;
    bool mouse = false;
    Ref<Node> hit, down, up, click, drag;
    Vector2 pressPosition, position;
    bool dragging = false;
  };
  void press(const PointerState& p);
  void move(Gesture& g, const PointerState& p);
  void release(Gesture& g, const PointerState& p, bool cancelled);
  PointerEvent eventOf(const Gesture& g, Vector2 position, Vector2 delta) const;

  Engine& engine_;
  Input& input_;
  std::vector<Gesture> gestures_;
};

// The nearest node from `from` upwards with an active, enabled component that takes `maskBit`.
Node* pointerHandlerFor(Node* from, uint32_t maskBit);
// Sends an event to every component of the node that takes it. Handlers may change the tree.
void sendPointerEvent(Node* target, uint32_t maskBit, PointerEvent& event);

}  // namespace engine
