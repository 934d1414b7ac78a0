/*
 * Matches controls by walking the node tree and asking each Button, Toggle or Slider whether its
 * handlers bind the operation, with the pointer raycaster settling which of several matches to
 * take. Clicks and slides then call the control's own pointer methods with a made-up event, so
 * tint and handlers run through the same code as for a finger. Both the hit check and the events
 * depend on screenPointOfNode to turn node space into screen pixels.
 */
#include "platform/ui/control_lookup.h"

#include "platform/core/engine.h"
#include "platform/input/pointer_dispatcher.h"
#include "platform/input/pointer_raycaster.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"

namespace engine {

namespace {

bool bound(const Component& c, std::string_view op, std::optional<std::string_view> arg) {
  if (auto* b = dynamic_cast<const Button*>(&c)) return b->isInteractable() && b->onClick.bindsTo(op, arg);
  if (auto* t = dynamic_cast<const Toggle*>(&c)) return t->isInteractable() && t->onValueChanged.bindsTo(op, arg);
  if (auto* s = dynamic_cast<const Slider*>(&c)) return s->isInteractable() && s->onValueChanged.bindsTo(op, arg);
  return false;
}

PointerEvent fingerAt(Vector2 p) {
  PointerEvent e;
  e.position = e.pressPosition = p;
  return e;
}

}  // namespace

Component* findControlByOperation(const Engine& engine, std::string_view operation,
                                  std::optional<std::string_view> argument) {
  Component* first = nullptr;
  Component* reached = nullptr;
  engine.forEachNode(
      [&](Node& n) {
        // The visitor cannot end the walk, so once a reachable match is found the remaining visits
        // return at once.
        if (reached) return;
        for (auto& c : n.components())
          if (bound(*c, operation, argument)) {
            if (!first) first = c.get();
            if (reachesNode(engine, n, screenPointOfNode(engine, n))) reached = c.get();
            return;
          }
      },
      false);
  return reached ? reached : first;
}

bool reachesNode(const Engine& engine, const Node& node, Vector2 at) {
  const auto& s = engine.settings();
  // Written as a negated test so NaN coordinates fail too; the right and bottom edges are already
  // outside.
  if (!(at.x >= 0 && at.y >= 0 && at.x < float(s.screenWidth) && at.y < float(s.screenHeight))) return false;
  // Climbing from the hit node lets a label inside a button count as the button, while a cover
  // elsewhere in the tree never leads to it.
  for (const Node* n = PointerRaycaster::topmostAt(engine, at); n; n = n->parent())
    if (n == &node) return true;
  return false;
}

Vector2 screenPointOfNode(const Engine& engine, const Node& node, std::optional<Vector2> localPoint) {
  const Vector2 local = localPoint ? *localPoint : node.localRect().center();
  const Vector2 w = node.toWorld(local).xy();
  const Camera* cam = Camera::main(engine);
  return cam ? cam->worldToScreen(w) : w;
}

bool clickControl(Engine& engine, Component& control) {
  if (!dynamic_cast<Button*>(&control) && !dynamic_cast<Toggle*>(&control)) return false;
  if (!control.node()) return false;
  // A handler may destroy the control, so this Ref is tested before each further call on it.
  Ref<Component> alive(&control);
  PointerEvent e = fingerAt(screenPointOfNode(engine, *control.node()));
  control.onPointerDown(e);
  if (alive) control.onPointerUp(e);
  if (alive && !e.used) control.onPointerClick(e);
  return true;
}

bool slideControl(Engine&, Component& control, float value) {
  auto* s = dynamic_cast<Slider*>(&control);
  if (!s || !s->node() || !s->isInteractable()) return false;
  // Pixel positions would round the value; a finger that stops on the spot leaves it exact.
  PointerEvent e = fingerAt(s->screenPointForValue(value));
  // Tinted directly because onPointerDown would first set a value from the pixel position and
  // could run the handlers twice. onPointerUp below removes the tint.
  s->tint.press(s->targetGraphic.get());
  s->setValue(value);
  s->onPointerUp(e);
  return true;
}

}  // namespace engine
