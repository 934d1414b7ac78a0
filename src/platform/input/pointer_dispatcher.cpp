/*
 * Keeps a gesture for each pressed pointer and turns the pointer states of a frame into calls on
 * components. dispatch() first ends the gestures whose pointer is gone or pressed anew, then hands
 * each pointer to press, move or release. The press fixes the handler nodes for the whole gesture;
 * of the later events only a click searches the tree again.
 */
#include "platform/input/pointer_dispatcher.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/input/pointer_raycaster.h"

namespace engine {

// With several bits in maskBit one match is enough, which is how press finds a single node for the
// three drag events. A null start gives null.
Node* pointerHandlerFor(Node* from, uint32_t maskBit) {
  for (Node* n = from; n; n = n->parent())
    for (auto& c : n->components())
      if ((c->pointerMask() & maskBit) && c->isActiveAndEnabled()) return n;
  return nullptr;
}

void sendPointerEvent(Node* target, uint32_t maskBit, PointerEvent& event) {
  if (!target) return;
  // The Refs are collected before the first handler runs, because a handler may remove components;
  // those gone or inactive by their turn are skipped.
  std::vector<Ref<Component>> takers;
  for (auto& c : target->components())
    if (c->pointerMask() & maskBit) takers.emplace_back(c.get());
  for (auto& r : takers) {
    Component* c = r.get();
    if (!c || !c->isActiveAndEnabled()) continue;
    switch (maskBit) {
      case kPointerDown: c->onPointerDown(event); break;
      case kPointerUp: c->onPointerUp(event); break;
      case kPointerClick: c->onPointerClick(event); break;
      case kBeginDrag: c->onBeginDrag(event); break;
      case kDrag: c->onDrag(event); break;
      case kEndDrag: c->onEndDrag(event); break;
      default: break;
    }
  }
}

PointerDispatcher::PointerDispatcher(Engine& engine, Input& input) : engine_(engine), input_(input) {}

bool PointerDispatcher::isDragging(int pointerId) const {
  for (auto& g : gestures_)
    if (g.id == pointerId && g.dragging) return true;
  return false;
}

PointerEvent PointerDispatcher::eventOf(const Gesture& g, Vector2 position, Vector2 delta) const {
  PointerEvent e;
  e.pointerId = g.id;
  e.position = position;
  e.delta = delta;
  e.pressPosition = g.pressPosition;
  e.dragging = g.dragging;
  return e;
}

void PointerDispatcher::dispatch() {
  // Copy: handlers may feed the input (a replay) while we walk.
  const std::vector<PointerState> pointers = input_.pointers();
  for (size_t i = 0; i < gestures_.size();) {
    Gesture& g = gestures_[i];
    const bool present = std::any_of(pointers.begin(), pointers.end(), [&](const PointerState& p) {
      // A pointer that went down this frame does not continue an old gesture with the same id: the
      // old one ends here and press starts a new one.
      return p.id == g.id && p.mouse == g.mouse && !p.wentDown;
    });
    if (present) {
      ++i;
      continue;
    }
    // Copied and erased before release, whose handlers should no longer find this gesture in the
    // list.
    Gesture ended = g;
    gestures_.erase(gestures_.begin() + static_cast<long>(i));
    PointerState last;
    last.id = ended.id;
    last.position = ended.position;
    release(ended, last, true);
  }
  for (const PointerState& p : pointers) {
    if (p.wentDown) {
      press(p);
      continue;
    }
    auto it = std::find_if(gestures_.begin(), gestures_.end(),
                           [&](const Gesture& g) { return g.id == p.id && g.mouse == p.mouse; });
    if (it == gestures_.end()) continue;
    // Movement comes before a release in the same frame, so the last step can still begin a drag
    // and thereby rule out the click.
    if (p.delta.x != 0 || p.delta.y != 0) move(*it, p);
    if (p.wentUp) {
      Gesture g = *it;
      gestures_.erase(it);
      release(g, p, false);
    }
  }
}

void PointerDispatcher::press(const PointerState& p) {
  Gesture g;
  g.id = p.id;
  g.mouse = p.mouse;
  g.pressPosition = g.position = p.position;
  Node* hit = PointerRaycaster::topmostAt(engine_, p.position);
  g.hit = hit;
  g.down = pointerHandlerFor(hit, kPointerDown);
  g.up = pointerHandlerFor(hit, kPointerUp);
  g.click = pointerHandlerFor(hit, kPointerClick);
  g.drag = pointerHandlerFor(hit, kBeginDrag | kDrag | kEndDrag);
  gestures_.push_back(g);
  PointerEvent e = eventOf(g, p.position, {});
  sendPointerEvent(g.down.get(), kPointerDown, e);
}

void PointerDispatcher::move(Gesture& g, const PointerState& p) {
  g.position = p.position;
  if (!g.dragging) {
    // At the default threshold a pointer 19 px from its press is no drag yet, while one at exactly
    // 20 px is. Without a drag handler the gesture never becomes a drag, so it can still click
    // after a long move.
    if (Vector2::distance(p.position, g.pressPosition) < dragThreshold || !g.drag) return;
    // Set before the event is built, so BeginDrag already reports dragging as true.
    g.dragging = true;
    PointerEvent begin = eventOf(g, p.position, p.delta);
    sendPointerEvent(g.drag.get(), kBeginDrag, begin);
  }
  PointerEvent e = eventOf(g, p.position, p.delta);
  sendPointerEvent(g.drag.get(), kDrag, e);
}

void PointerDispatcher::release(Gesture& g, const PointerState& p, bool cancelled) {
  g.position = p.position;
  PointerEvent e = eventOf(g, p.position, p.delta);
  sendPointerEvent(g.up.get(), kPointerUp, e);
  if (!cancelled && !g.dragging && !e.used && g.click) {
    // Searched again at the release point: another child of the same button still leads to the
    // same handler, while a different handler gives no click.
    Node* over = pointerHandlerFor(PointerRaycaster::topmostAt(engine_, p.position), kPointerClick);
    if (over && over == g.click.get()) {
      PointerEvent click = eventOf(g, p.position, p.delta);
      sendPointerEvent(over, kPointerClick, click);
    }
  }
  if (g.dragging) {
    PointerEvent end = eventOf(g, p.position, p.delta);
    sendPointerEvent(g.drag.get(), kEndDrag, end);
  }
}

}  // namespace engine
