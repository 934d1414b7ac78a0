/*
 * Places, selects, deletes and transforms stickers, with one sticker selected at a time across the
 * program. Placing clones the template, selects the clone and adds it to the host screen's undo
 * list; deleting takes it off that list and hides it. The tool buttons start a coroutine that
 * changes the selected sticker step by step until a stop, a limit or the loss of the selection
 * ends it. A press that misses the sticker layer calls Done. Pointer events on the layer itself
 * can be handed to another node.
 */
#include "colouring/stickers/stickers_controller.h"

#include <algorithm>

#include "colouring/stickers/sticker.h"
#include "colouring/stickers/sticker_undo_list.h"
#include "platform/core/engine.h"
#include "platform/core/fields.h"
#include "platform/input/input.h"
#include "platform/input/physics3d.h"
#include "platform/input/pointer_dispatcher.h"
#include "platform/render/camera.h"
#include "platform/render/image.h"
#include "platform/ui/button.h"
#include "shell/sound/sound_manager.h"

namespace Pelanor {

using namespace engine;

namespace {

constexpr float kDeselectRayLength = 100;
// Seconds between two steps of a held button, so about 50 steps a second.
constexpr double kTransformStep = 0.02;

void showControls(Node& sticker, bool on) {
  for (size_t i = 0; i < 3; ++i)
    if (Node* c = sticker.child(i)) c->setActive(on);
}

// Goes root by root, testing a root's own name before searching below it; the first match wins.
Node* findHost(const Engine& engine, std::string_view name) {
  for (auto& root : engine.roots()) {
    if (root->name == name) return root.get();
    if (Node* n = root->findDeep(name)) return n;
  }
  return nullptr;
}

}  // namespace

// --- Placing and selecting

Node* StickersController::InstantiateSticker(std::shared_ptr<Sprite> sprite) {
  Node* layer = node();
  const Node* templ = stickerTemplate.get();
  if (!layer || !templ) {
    if (engine()) engine()->log().line("Stickers: no sticker template, nothing placed");
    return nullptr;
  }
  Node* sticker = engine()->instantiate(*templ, layer);
  sticker->name = "Sticker";
  // Turn, scale and position are reset, so each sticker starts upright, at scale 1, at the layer's
  // origin.
  sticker->setLocalEulerAngles({});
  sticker->setLocalScale({1, 1, 1});
  sticker->setLocalPosition({0, 0, 0});
  if (auto* image = sticker->get<Image>()) image->sprite = std::move(sprite);
  // Delete is bound on the clone. It acts on the selected sticker, which is the one whose controls
  // are showing.
  if (Node* del = sticker->child(1))
    if (auto* button = del->get<Button>())
      button->onClick.add(this, "DeleteSelectedSticker", "", [](StickersController& c) { c.DeleteSelectedSticker(); });
  SelectSticker(sticker);
  // After selecting, because the layout skips hidden controls; doing it now means they don't wait
  // for the next update to be placed.
  if (auto* s = sticker->get<Sticker>()) s->layoutControls();
  if (StickerUndoList* undo = currentUndoList()) undo->stickerUndoList().emplace_back(sticker);
  return sticker;
}

void StickersController::SelectSticker(Node* sticker) {
  Node* previous = currentSticker.get();
  // Selecting the same sticker again leaves its controls showing. Null hides the old ones and
  // selects nothing.
  if (previous && previous != sticker) showControls(*previous, false);
  currentSticker = sticker;
  if (sticker) showControls(*sticker, true);
}

void StickersController::DeleteSelectedSticker() {
  Node* sticker = currentSticker.get();
  if (!sticker) return;
  // Leaves the undo list first, so that undo can't come upon a deleted sticker.
  if (StickerUndoList* undo = currentUndoList())
    std::erase_if(undo->stickerUndoList(), [&](const Ref<Node>& n) { return n.get() == sticker; });
  // The node is switched off, not destroyed.
  sticker->setActive(false);
  SelectSticker(nullptr);
}

StickerUndoList* StickersController::currentUndoList() {
  Engine* e = engine();
  if (!e) return nullptr;
  // The paint screen has its own host node; every other screen name falls to the free-drawing one.
  const char* hostName = e->screenName() == kPaintScreenName ? kPaintHostNode : kFreeDrawHostNode;
  if (Node* host = findHost(*e, hostName))
    if (auto* list = host->get<StickerUndoList>()) return list;
  // Looked up again on each call but logged once per controller, so repeated placing doesn't fill
  // the log.
  if (!warnedNoUndoList_) {
    warnedNoUndoList_ = true;
    e->log().line(std::string("Stickers: no undo list on node \"") + hostName + "\"; stickers are placed without undo");
  }
  return nullptr;
}

// --- Growing, shrinking, turning

void StickersController::ScaleUp() { startTransform(Transform::Grow); }
void StickersController::ScaleDown() { startTransform(Transform::Shrink); }
void StickersController::RotateLeft() { startTransform(Transform::TurnLeft); }
void StickersController::RotateRight() { startTransform(Transform::TurnRight); }

void StickersController::StopStickerTransform() {
  canTransfrom = false;
  // Ends routines that are still waiting. Say one began at serial 4: a release makes it 5, and a
  // quick new press sets canTransfrom back to true, but the old routine sees 4 against 5 and
  // returns. Without the serial both would run and the change would go twice as fast.
  ++stopSerial_;
}

void StickersController::OnApplicationPause(bool paused) {
  // Stops a held transform when the application is paused, without waiting for a button release.
  if (paused) StopStickerTransform();
}

void StickersController::startTransform(Transform kind) {
  if (currentSticker.get()) startRoutine(transformRoutine(kind));
}

Routine StickersController::transformRoutine(Transform kind) {
  canTransfrom = true;
  const uint64_t serial = stopSerial_;
  const float step = 0.8f * scaleFactor;
  for (;;) {
    // Read afresh on every pass, since the sticker may be deselected or deleted during the wait.
    // If another was selected meanwhile, the change carries on with that one.
    Node* s = currentSticker.get();
    if (!canTransfrom || serial != stopSerial_ || !s) co_return;
    const Vector3 scale = s->localScale();
    switch (kind) {
      case Transform::Grow:
        // The limit is tested before the step, so the last step may land up to one step beyond it.
        // Negated, so a NaN scale stops the routine as well.
        if (!(scale.x < scaleMax)) co_return;
        s->setLocalScale({scale.x + step, scale.y + step, scale.z});
        break;
      case Transform::Shrink:
        if (!(scale.x > scaleMin)) co_return;
        s->setLocalScale({scale.x - step, scale.y - step, scale.z});
        break;
      case Transform::TurnLeft:
      case Transform::TurnRight: {
        Vector3 euler = s->localEulerAngles();
        // A positive z angle turns to the left. There is no limit here, so turning lasts until a
        // stop.
        euler.z += kind == Transform::TurnLeft ? float(rotateAngle) : -float(rotateAngle);
        s->setLocalEulerAngles(euler);
        break;
      }
    }
    // Lays the controls out at once, so they don't grow or turn with the sticker until the next
    // update.
    if (auto* sticker = s->get<Sticker>()) sticker->layoutControls();
    co_await seconds(kTransformStep);
  }
}

// --- Engine events

void StickersController::start() { mask = layerBit(kUIStickerLayer); }

void StickersController::update() {
  Engine* e = engine();
  auto* input = e ? e->service<Input>() : nullptr;
  // Works on the press itself, not on a held finger, and has nothing to do while no sticker is
  // selected.
  if (!input || !input->primaryWentDown() || !currentSticker.get()) return;
  const Camera* cam = Camera::main(*e);
  if (!cam) return;
  const Ray ray = Physics3D::screenPointToRay(*cam, input->primaryPosition());
  // Stickers and their controls carry 3D colliders on the masked layer, so a press on one of them
  // hits and keeps the selection.
  if (!Physics3D::raycast(*e, ray, kDeselectRayLength, mask)) Done();
}

uint32_t StickersController::pointerMask() const {
  // With no target the mask is 0, so the layer asks for no pointer events.
  return passPointersTo.get() ? kPointerDown | kPointerUp | kPointerClick | kBeginDrag | kDrag | kEndDrag : 0;
}

void StickersController::passOn(uint32_t maskBit, PointerEvent& e) {
  // maskBit names the one event being passed; it serves both to find the handler from the target
  // and to send the event.
  if (Node* target = passPointersTo.get()) sendPointerEvent(pointerHandlerFor(target, maskBit), maskBit, e);
}

void StickersController::onPointerDown(PointerEvent& e) { passOn(kPointerDown, e); }
void StickersController::onPointerUp(PointerEvent& e) { passOn(kPointerUp, e); }
void StickersController::onPointerClick(PointerEvent& e) { passOn(kPointerClick, e); }
void StickersController::onBeginDrag(PointerEvent& e) { passOn(kBeginDrag, e); }
void StickersController::onDrag(PointerEvent& e) { passOn(kDrag, e); }
void StickersController::onEndDrag(PointerEvent& e) { passOn(kEndDrag, e); }

void StickersController::fields(engine::Fields& f) {
  Controller::fields(f);
  f("stickerTemplate", stickerTemplate)("passPointersTo", passPointersTo)("scaleFactor", scaleFactor)
   ("scaleMax", scaleMax)("scaleMin", scaleMin)("rotateAngle", rotateAngle)("canTransfrom", canTransfrom)
   ("mask", mask);
  // Shared by the whole program, so not a field that follows a clone.
  const Node* current = currentSticker.get();
  // Shown as the node's path, or null when nothing is selected.
  f.show("currentSticker", current ? nlohmann::json(current->path()) : nlohmann::json(nullptr));
}



void addStickerTapAction(Button& button, StickersController& stickers, std::shared_ptr<Sprite> sprite) {
  const std::string name = sprite ? sprite->name : std::string{};
  // The callback holds its own share of the sprite, so the sprite lives as long as the binding. A
  // null sprite is allowed and gives an empty name.
  button.onClick.add(&stickers, "InstantiateSticker", name, [sprite](StickersController& c) {
    c.InstantiateSticker(sprite);
    // The click sound is skipped when there is no sound manager; the sticker is placed either way.
    if (auto* sound = SoundManager::instance.get()) sound->GamePlayCilck();
  });
}

}  // namespace Pelanor
