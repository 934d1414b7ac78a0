#include "colouring/stickers/sticker.h"

#include <algorithm>
#include <cmath>

#include "colouring/stickers/stickers_controller.h"
#include "platform/core/engine.h"
#include "platform/input/collider2d.h"
#include "platform/input/physics2d.h"
#include "platform/input/pointer_raycaster.h"
#include "platform/render/camera.h"

namespace Pelanor {

using namespace engine;

namespace {

struct Box {
  float x0, y0, x1, y1;
};

// World bounds of a node's rectangle, whatever its turn.
Box worldBox(const Node& n) {
  const Rect r = n.localRect();
  Box b{1e30f, 1e30f, -1e30f, -1e30f};
  for (Vector2 c : {Vector2{r.x, r.y}, Vector2{r.x + r.width, r.y}, Vector2{r.x, r.y + r.height},
                    Vector2{r.x + r.width, r.y + r.height}}) {
    const Vector3 w = n.toWorld({c.x, c.y, 0});
    b = {std::min(b.x0, w.x), std::min(b.y0, w.y), std::max(b.x1, w.x), std::max(b.y1, w.y)};
  }
  return b;
}

// Moves [lo, lo + size) inside [min, max) when it fits.
float keepInside(float lo, float size, float min, float max) {
  if (size > max - min) return lo;
  return std::clamp(lo, min, max - size);
}

}  // namespace

void Sticker::layoutControls() {
  Node* self = node();
  if (!self) return;
  const float scale = self->lossyScale().x;
  if (!(std::fabs(scale) > 1e-4f)) return;
  const float turn = self->worldRotationZ();
  for (size_t i = 0; i < 3 && i < self->childCount(); ++i) {
    Node* c = self->child(i);
    c->setLocalScale({1 / scale, 1 / scale, 1});
    c->setLocalEulerAngles({0, 0, -turn});
  }
  placeCorners(*self, scale);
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
    const float out = std::max(cornerOut, (c->rectSize().x - side) / 2 + cornerOut / 2) / scale;
    r.anchoredPosition = {(r.anchorMin.x * 2 - 1) * out, (r.anchorMin.y * 2 - 1) * out};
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
  const Vector3 toolScale = tools.lossyScale();
  const Vector2 size{tools.rectSize().x * std::fabs(toolScale.x), tools.rectSize().y * std::fabs(toolScale.y)};

  // Room for the row: the picture's layer, and the camera's view.
  Box room{-1e30f, -1e30f, 1e30f, 1e30f};
  if (Node* layer = self.parent(); layer && layer->hasRect()) room = worldBox(*layer);
  if (const Camera* cam = engine() ? Camera::main(*engine()) : nullptr; cam && cam->node()) {
    const Vector3 c = cam->node()->worldPosition();
    const Vector2 view = cam->viewSize();
    room = {std::max(room.x0, c.x - view.x / 2), std::max(room.y0, c.y - view.y / 2),
            std::min(room.x1, c.x + view.x / 2), std::min(room.y1, c.y + view.y / 2)};
  }

  float bottom = sticker.y1 + toolsGap;
  if (bottom + size.y > room.y1 && sticker.y0 - toolsGap - size.y >= room.y0) bottom = sticker.y0 - toolsGap - size.y;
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
  if (e.pointerId > 0) return;
  pressedOnSticker_ = true;
  StickersController::SelectSticker(node());
}

void Sticker::onPointerUp(PointerEvent& e) {
  if (e.pointerId <= 0) pressedOnSticker_ = false;
}

void Sticker::onDrag(PointerEvent& e) {
  Node* self = node();
  if (e.pointerId > 0 || !pressedOnSticker_ || !self || StickersController::currentSticker.get() != self) return;
  const Vector2 world = PointerRaycaster::screenToWorld(*engine(), e.position);
  Collider2D* under = Physics2D::overlapPoint(*engine(), world);
  if (!under || !under->node() || under->node()->name != kLayerName) return;
  self->setWorldPosition({world.x, world.y, self->worldPosition().z});
  Vector3 local = self->localPosition();
  local.z = 0;
  self->setLocalPosition(local);
}

}  // namespace Pelanor
