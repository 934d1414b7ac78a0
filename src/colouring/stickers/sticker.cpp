/*
 * Keeps a sticker's controls usable and moves the sticker under a finger. Each update cancels the
 * sticker's scale and turn on its first three children, pushes the two corner controls outward,
 * brings them back into the reachable room, and then places the tool row around the result. That
 * order matters, since each step measures what the one before it placed. Positions are compared as
 * upright world boxes, whatever the sticker's turn. Pointer events select the sticker and drag it
 * over its layer.
 */
#include "colouring/stickers/sticker.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "colouring/stickers/stickers_controller.h"
#include "platform/core/engine.h"
#include "platform/input/collider2d.h"
#include "platform/input/physics2d.h"
#include "platform/input/pointer_raycaster.h"
#include "platform/render/camera.h"
#include "platform/render/rect_mask.h"

namespace Pelanor {

using namespace engine;

namespace {

struct Box {
  float x0, y0, x1, y1;
};

// World bounds of a node's rectangle, whatever its turn.
Box worldBox(const Node& n) {
  const Rect r = n.localRect();
  // Starts inside out, so the first corner sets all four sides.
  Box b{1e30f, 1e30f, -1e30f, -1e30f};
  for (Vector2 c : {Vector2{r.x, r.y}, Vector2{r.x + r.width, r.y}, Vector2{r.x, r.y + r.height},
                    Vector2{r.x + r.width, r.y + r.height}}) {
    const Vector3 w = n.toWorld({c.x, c.y, 0});
    b = {std::min(b.x0, w.x), std::min(b.y0, w.y), std::max(b.x1, w.x), std::max(b.y1, w.y)};
  }
  return b;
}

// Boxes that don't meet give an inverted result, with x0 above x1 or y0 above y1.
Box intersect(Box a, Box b) { return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)}; }

// Moves [lo, lo + size) inside [min, max) when it fits.
float keepInside(float lo, float size, float min, float max) {
  // Something too big stays where it is; std::clamp also needs its lower limit not to exceed the
  // upper one.
  if (size > max - min) return lo;
  return std::clamp(lo, min, max - size);
}

Box reachableRoom(const Node& self) {
  // What a finger can reach of the sticker's layer: the layer, inside its mask's frame (the picture
  // as shown, however zoomed), inside the camera's view.
  Box room{-1e30f, -1e30f, 1e30f, 1e30f};
  // With no layer rectangle and no camera the room stays practically unbounded, so nothing gets
  // moved.
  if (const Node* layer = self.parent(); layer && layer->hasRect()) {
    room = worldBox(*layer);
    if (const auto* mask = layer->get<RectMask>(); mask && mask->area.get() && mask->area->hasRect())
      room = intersect(room, worldBox(*mask->area.get()));
  }
  if (const Camera* cam = self.engine() ? Camera::main(*self.engine()) : nullptr; cam && cam->node()) {
    const Vector3 c = cam->node()->worldPosition();
    const Vector2 view = cam->viewSize();
    room = intersect(room, {c.x - view.x / 2, c.y - view.y / 2, c.x + view.x / 2, c.y + view.y / 2});
  }
  return room;
}

}  // namespace

void Sticker::layoutControls() {
  Node* self = node();
  if (!self) return;
  const float scale = self->lossyScale().x;
  // Guards the divisions by scale below; written as a negation so that NaN returns too.
  if (!(std::fabs(scale) > 1e-4f)) return;
  const float turn = self->worldRotationZ();
  for (size_t i = 0; i < 3 && i < self->childCount(); ++i) {
    Node* c = self->child(i);
    // At a world scale of 2 the child gets 0.5, so its size in world units doesn't change.
    c->setLocalScale({1 / scale, 1 / scale, 1});
    c->setLocalEulerAngles({0, 0, -turn});
  }
  placeCorners(*self, scale);
  // Comes after the corners because the row must clear them where they finally stand. A hidden row
  // is left alone.
  if (Node* tools = self->child(0); tools && tools->activeInHierarchy()) placeTools(*tools);
}

void Sticker::placeCorners(Node& self, float scale) {
  // Pushed out from their corners, and further on a small sticker, so the two never overlap.
  const Vector2 size = self.rectSize();
  const float side = std::min(size.x, size.y) * std::fabs(scale);
  for (size_t i = 1; i < 3 && i < self.childCount(); ++i) {
    Node* c = self.child(i);
    if (!c->hasRect()) continue;
    RectTransform& r = c->rect();
    // Worked out in world units, then divided by scale for the sticker's own space. With cornerOut
    // 10 and a control 92 wide, a side of 100 gives max(10, 1) = 10, while a side of 50 gives
    // max(10, 26) = 26.
    const float out = std::max(cornerOut, (c->rectSize().x - side) / 2 + cornerOut / 2) / scale;
    // Maps anchor 0 to -1 and anchor 1 to +1, so each control moves away from the sticker's
    // centre.
    r.anchoredPosition = {(r.anchorMin.x * 2 - 1) * out, (r.anchorMin.y * 2 - 1) * out};
  }
  keepCornersReachable(self);
}

void Sticker::keepCornersReachable(Node& self) {
  // Near the picture's edge a control would be clipped by the picture's frame: it moves to another
  // corner of the sticker, or beside the control placed first, wherever it is wholly in the room.
  const Box room = reachableRoom(self);
  const Box sticker = worldBox(self);
  auto inRoom = [&](const Box& b) { return b.x0 >= room.x0 && b.y0 >= room.y0 && b.x1 <= room.x1 && b.y1 <= room.y1; };
  auto overlaps = [](const Box& a, const Box& b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; };
  // The box of the control handled before this one; empty for the first, which has nothing to
  // avoid.
  std::optional<Box> placed;
  for (size_t i = 1; i < 3 && i < self.childCount(); ++i) {
    Node* c = self.child(i);
    if (!c->hasRect() || !c->activeSelf()) continue;
    const Box now = worldBox(*c);
    const Vector2 half{(now.x1 - now.x0) / 2, (now.y1 - now.y0) / 2};
    const Vector2 centre{now.x0 + half.x, now.y0 + half.y};
    // The anchor tells which corner is the control's own, as a direction of -1 or +1 on each axis.
    const float px = c->rect().anchorMin.x < 0.5f ? -1.0f : 1.0f, py = c->rect().anchorMin.y < 0.5f ? -1.0f : 1.0f;
    // How far the centre now stands from that corner; the same distances are used again at the
    // other corners.
    const float outX = std::fabs(centre.x - (px < 0 ? sticker.x0 : sticker.x1));
    const float outY = std::fabs(centre.y - (py < 0 ? sticker.y0 : sticker.y1));
    std::vector<Vector2> tries;
    // The control's own corner is tried first, so one that already fits isn't moved. Then come the
    // corner across, the one above or below, and the opposite one.
    for (const Vector2 sign : {Vector2{px, py}, Vector2{-px, py}, Vector2{px, -py}, Vector2{-px, -py}})
      tries.push_back({(sign.x < 0 ? sticker.x0 : sticker.x1) + sign.x * outX,
                       (sign.y < 0 ? sticker.y0 : sticker.y1) + sign.y * outY});
    if (placed) {
      const Vector2 p{(placed->x0 + placed->x1) / 2, (placed->y0 + placed->y1) / 2};
      // Half of each control plus the gap puts the two side by side without touching.
      const float stepX = half.x + (placed->x1 - placed->x0) / 2 + toolsGap;
      const float stepY = half.y + (placed->y1 - placed->y0) / 2 + toolsGap;
      for (const Vector2 d : {Vector2{stepX, 0}, Vector2{-stepX, 0}, Vector2{0, -stepY}, Vector2{0, stepY}})
        tries.push_back({p.x + d.x, p.y + d.y});
    }
    Vector2 to = centre;
    bool found = false;
    for (const Vector2 t : tries) {
      const Box b{t.x - half.x, t.y - half.y, t.x + half.x, t.y + half.y};
      // The first place that fits wins, so the order of tries is the order of preference.
      if (inRoom(b) && !(placed && overlaps(b, *placed))) {
        to = t;
        found = true;
        break;
      }
    }
    if (!found)  // a room too small for any: as far in as it goes
      to = {keepInside(now.x0, 2 * half.x, room.x0, room.x1) + half.x, keepInside(now.y0, 2 * half.y, room.y0, room.y1) + half.y};
    // The node is shifted by the centre's change rather than set to it, as its pivot may lie off
    // centre.
    if (to.x != centre.x || to.y != centre.y) {
      const Vector3 at = c->worldPosition();
      c->setWorldPosition({at.x + to.x - centre.x, at.y + to.y - centre.y, at.z});
    }
    placed = Box{to.x - half.x, to.y - half.y, to.x + half.x, to.y + half.y};
  }
}

void Sticker::placeTools(Node& tools) {
  Node& self = *node();
  // The sticker with its corner controls: the row must cover none of them.
  Box sticker = worldBox(self);
  for (size_t i = 1; i < 3 && i < self.childCount(); ++i)
    if (Node* c = self.child(i); c->activeSelf() && c->hasRect()) {
      const Box b = worldBox(*c);
      sticker = {std::min(sticker.x0, b.x0), std::min(sticker.y0, b.y0), std::max(sticker.x1, b.x1),
                 std::max(sticker.y1, b.y1)};
    }
  // The row's own rectangle is in local units; its world scale brings it to the units of the
  // boxes.
  const Vector3 toolScale = tools.lossyScale();
  const Vector2 size{tools.rectSize().x * std::fabs(toolScale.x), tools.rectSize().y * std::fabs(toolScale.y)};

  const Box room = reachableRoom(self);

  float bottom = sticker.y1 + toolsGap;
  // Below is chosen when above is too high and the row fits whole underneath. Take a sticker from
  // y 100 to 200, a gap of 8 and a row 92 high: above needs a top of 300, so in a room from 0 to
  // 280 the row goes to 100 - 8 - 92 = 0. If neither side fits, it stays above.
  if (bottom + size.y > room.y1 && sticker.y0 - toolsGap - size.y >= room.y0) bottom = sticker.y0 - toolsGap - size.y;
  // Centred on the sticker, then pushed sideways into the room; a row wider than the room stays
  // centred.
  const float left = keepInside((sticker.x0 + sticker.x1 - size.x) / 2, size.x, room.x0, room.x1);

  // The row's pivot is wherever the design put it: move its rectangle's centre.
  const Rect r = tools.localRect();
  const Vector3 centreNow = tools.toWorld({r.x + r.width / 2, r.y + r.height / 2, 0});
  const Vector3 at = tools.worldPosition();
  tools.setWorldPosition({at.x + left + size.x / 2 - centreNow.x, at.y + bottom + size.y / 2 - centreNow.y, at.z});
}

uint32_t Sticker::pointerMask() const {
  return kPointerDown | kPointerUp | kPointerClick | kBeginDrag | kDrag | kEndDrag;
}

void Sticker::onPointerDown(PointerEvent& e) {
  // Pointers with an id above 0 neither select nor drag.
  if (e.pointerId > 0) return;
  pressedOnSticker_ = true;
  StickersController::SelectSticker(node());
}

void Sticker::onPointerUp(PointerEvent& e) {
  if (e.pointerId <= 0) pressedOnSticker_ = false;
}

void Sticker::onDrag(PointerEvent& e) {
  Node* self = node();
  // The drag needs both a press that began here and the sticker still being selected.
  if (e.pointerId > 0 || !pressedOnSticker_ || !self || StickersController::currentSticker.get() != self) return;
  const Vector2 world = PointerRaycaster::screenToWorld(*engine(), e.position);
  Collider2D* under = Physics2D::overlapPoint(*engine(), world);
  // Off the layer, or over another collider, the sticker waits at its last good place.
  if (!under || !under->node() || under->node()->name != kLayerName) return;
  self->setWorldPosition({world.x, world.y, self->worldPosition().z});
  Vector3 local = self->localPosition();
  // Flattens the sticker onto the layer's plane, since the world z kept above need not give a
  // local z of 0.
  local.z = 0;
  self->setLocalPosition(local);
}

}  // namespace Pelanor
