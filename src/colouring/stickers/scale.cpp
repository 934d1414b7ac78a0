/*
 * Turns a sideways drag on the handle into a new square size for the sticker above it. The press
 * records the sticker's size and the pointer's place in the sticker's own space; each drag event
 * is measured against those two, so steps don't add up rounding. The press must come first.
 */
#include "colouring/stickers/scale.h"

#include <algorithm>

#include "colouring/stickers/stickers_controller.h"
#include "platform/core/engine.h"
#include "platform/core/fields.h"
#include "platform/input/box_collider3d.h"
#include "platform/input/pointer_raycaster.h"

namespace Pelanor {

using namespace engine;

void Scale::start() {
  if (node()) recParent = node()->parent();
}

uint32_t Scale::pointerMask() const {
  // The whole gesture stays on the handle: none of it moves the sticker or reaches the picture.
  return kPointerDown | kPointerUp | kPointerClick | kBeginDrag | kDrag | kEndDrag;
}

// Local units match sizeDelta, so the sticker's zoom and turn need no correction.
Vector2 Scale::localPointer(Node& sticker, Vector2 screenPoint) const {
  const Vector2 world = PointerRaycaster::screenToWorld(*engine(), screenPoint);
  return sticker.toLocal({world.x, world.y, sticker.worldPosition().z}).xy();
}

void Scale::onPointerDown(PointerEvent& e) {
  if (!recParent && node()) recParent = node()->parent();
  Node* sticker = recParent.get();
  if (!sticker) return;
  originalSizeDelta = sticker->rect().sizeDelta;
  originalLocalPointerPosition = localPointer(*sticker, e.position);
}

void Scale::onDrag(PointerEvent& e) {
  Node* sticker = recParent.get();
  // A sticker that is no longer the selected one keeps its size.
  if (!sticker || StickersController::currentSticker.get() != sticker) return;
  const float d = localPointer(*sticker, e.position).x - originalLocalPointerPosition.x;
  // From width 100, a move from local x 40 to 65 gives 125; a move to 110 would give 170 and is
  // held at 150.
  const float s = std::clamp(originalSizeDelta.x + d, kMinSize, kMaxSize);
  sticker->rect().sizeDelta = {s, s};
  if (auto* box = sticker->get<BoxCollider3D>()) box->size = {s + kColliderMargin, s + kColliderMargin, 0};
}

void Scale::fields(engine::Fields& f) {
  Controller::fields(f);
  f("recParent", recParent)("originalSizeDelta", originalSizeDelta)
   ("originalLocalPointerPosition", originalLocalPointerPosition);
}

}  // namespace Pelanor
