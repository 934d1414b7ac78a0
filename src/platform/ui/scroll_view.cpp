/*
 * Limits scrolling by comparing two boxes in one space, that of the content's parent: bounds
 * computes them and clamp moves the content by whatever shift closes a gap. Drags and scrollToTop
 * move the content first and then clamp, and the per-frame clamp catches changes of size made in
 * between.
 */
#include "platform/ui/scroll_view.h"

#include "platform/core/engine.h"
#include "platform/core/fields.h"
#include "platform/input/pointer_raycaster.h"
#include "platform/ui/grid_layout.h"

namespace engine {

Node* ScrollView::viewportNode() const {
  if (Node* v = viewport.get()) return v;
  return node();
}

// On false the two boxes are not filled in, so callers must stop there.
bool ScrollView::bounds(Bounds& view, Bounds& cont) const {
  Node* c = content.get();
  Node* v = viewportNode();
  if (!c || !v || !c->parent()) return false;
  const Node& space = *c->parent();
  const Rect vr = v->localRect();
  const Vector2 corners[2] = {{vr.x, vr.y}, {vr.x + vr.width, vr.y + vr.height}};
  // Goes through world space because the viewport need not be the content's direct parent.
  for (int i = 0; i < 2; ++i) {
    const Vector2 p = space.toLocal(v->toWorld(corners[i])).xy();
    (i ? view.max : view.min) = p;
  }
  // A mirroring scale between the two spaces can exchange the corners, and clamp needs min below
  // max.
  if (view.min.x > view.max.x) std::swap(view.min.x, view.max.x);
  if (view.min.y > view.max.y) std::swap(view.min.y, view.max.y);
  const Rect cr = c->localRect();
  const Vector3 s = c->localScale();
  const Vector2 at = c->localPosition().xy();
  cont.min = {at.x + cr.x * s.x, at.y + cr.y * s.y};
  cont.max = {at.x + (cr.x + cr.width) * s.x, at.y + (cr.y + cr.height) * s.y};
  return true;
}

void ScrollView::clamp() {
  Node* c = content.get();
  Bounds view, cont;
  if (!c || !bounds(view, cont)) return;
  Vector2 shift{};
  if (horizontal) {
    // Content narrower than the view is pinned to the left edge; otherwise only an edge that has
    // come inside the view is pushed back.
    if (cont.max.x - cont.min.x <= view.max.x - view.min.x) shift.x = view.min.x - cont.min.x;
    else if (cont.min.x > view.min.x) shift.x = view.min.x - cont.min.x;
    else if (cont.max.x < view.max.x) shift.x = view.max.x - cont.max.x;
  }
  if (vertical) {
    // The top is the larger y. With a view from -200 to 0 and content from -500 to -20, the gap of
    // 20 at the top gives a shift of +20.
    if (cont.max.y - cont.min.y <= view.max.y - view.min.y) shift.y = view.max.y - cont.max.y;
    else if (cont.max.y < view.max.y) shift.y = view.max.y - cont.max.y;
    else if (cont.min.y > view.min.y) shift.y = view.min.y - cont.min.y;
  }
  if (shift.x != 0 || shift.y != 0) c->setLocalPosition(c->localPosition() + Vector3(shift));
}

void ScrollView::scrollBy(Vector2 delta) {
  Node* c = content.get();
  if (!c) return;
  if (!horizontal) delta.x = 0;
  if (!vertical) delta.y = 0;
  c->setLocalPosition(c->localPosition() + Vector3(delta));
  clamp();
}

void ScrollView::scrollToTop() {
  Node* c = content.get();
  if (!c) return;
  // Cells added since the last layout would otherwise be missing from the height measured below.
  if (auto* grid = c->get<GridLayout>()) grid->layout();
  Bounds view, cont;
  if (!bounds(view, cont)) return;
  c->setLocalPosition(c->localPosition() + Vector3(0, view.max.y - cont.max.y, 0));
  clamp();
}

void ScrollView::onDrag(PointerEvent& e) {
  Node* c = content.get();
  Engine* eng = engine();
  if (!c || !eng || !c->parent()) return;
  const Node& space = *c->parent();
  // Converting both finger positions and subtracting gives the movement in the content's parent
  // units, so the content keeps up with the finger under camera zoom or parent scale.
  const Vector2 now = PointerRaycaster::screenToWorld(*eng, e.position);
  const Vector2 before = PointerRaycaster::screenToWorld(*eng, e.position - e.delta);
  scrollBy(space.toLocal(now).xy() - space.toLocal(before).xy());
}

void ScrollView::fields(Fields& f) {
  f("viewport", viewport)("content", content)("horizontal", horizontal)("vertical", vertical);
  if (Node* c = content.get()) f.show("contentPosition", c->localPosition().xy());
}



}  // namespace engine
