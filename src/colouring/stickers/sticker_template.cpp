/*
 * Builds the sticker layer in code: a holder with a 2D collider, its controller, and the template
 * that placed stickers are cloned from. The controller has to exist before the template, because
 * the tool buttons are bound to it. Sticker, SelectSticker and InstantiateSticker reach the
 * template's children by index, so the tool row, delete and resize must be created in that order.
 */
#include "colouring/stickers/sticker_template.h"

#include <memory>
#include <string>

#include "colouring/stickers/scale.h"
#include "colouring/stickers/sticker.h"
#include "colouring/stickers/stickers_controller.h"
#include "platform/core/engine.h"
#include "platform/input/box_collider2d.h"
#include "platform/input/box_collider3d.h"
#include "platform/render/image.h"
#include "platform/ui/button.h"

namespace Pelanor {

using namespace engine;

namespace {

constexpr float kStickerSize = 100;
constexpr float kControlSize = kStickerControlSize;
constexpr float kToolGap = 8;
constexpr float kCornerOut = 10;

// The anchor is a point of the parent, 0 to 1 on each axis, and pos is the offset from it.
Node* controlNode(Node* parent, const char* name, Vector2 anchor, Vector2 pos, std::shared_ptr<Sprite> icon) {
  Node* n = parent->createChild(name);
  // The controller's deselect ray tests this layer, so together with the 3D collider below it
  // makes a press on the control count as a press on the sticker.
  n->layer = kUIStickerLayer;
  RectTransform& r = n->rect();
  r.anchorMin = r.anchorMax = anchor;
  r.anchoredPosition = pos;
  r.sizeDelta = {kControlSize, kControlSize};
  auto* image = n->add<Image>();
  image->sprite = std::move(icon);
  image->preserveAspect = true;
  n->add<BoxCollider3D>()->size = {kControlSize, kControlSize, 0};
  return n;
}

// The node must already have its Image, which becomes the button's target graphic.
Button* buttonOn(Node* n) {
  auto* b = n->add<Button>();
  b->targetGraphic = n->get<Image>();
  return b;
}

// Pressing starts a repeating change and releasing stops it. x is measured from the row's left
// edge, at half its height.
void holdButton(Node* tools, const char* name, float x, std::shared_ptr<Sprite> icon, StickersController& c,
                const char* operation, void (StickersController::*start)()) {
  Node* n = controlNode(tools, name, {0, 0.5f}, {x, 0}, std::move(icon));
  Button* b = buttonOn(n);
  b->onPress.add(&c, operation, "", [start](StickersController& s) { (s.*start)(); });
  b->onRelease.add(&c, "StopStickerTransform", "", [](StickersController& s) { s.StopStickerTransform(); });
}

}  // namespace

Node* makeStickerTemplate(Engine& engine, StickersController& stickers) {
  Resources& res = engine.resources();
  auto icon = [&](const char* name) { return res.load<Sprite>(std::string("sticker_controls/") + name); };

  Node* t = engine.makeTemplate("StickerTemplate");
  t->layer = kUIStickerLayer;
  t->rect().sizeDelta = {kStickerSize, kStickerSize};
  auto* image = t->add<Image>();
  image->preserveAspect = true;
  auto* sticker = t->add<Sticker>();
  sticker->toolsGap = kToolGap;
  sticker->cornerOut = kCornerOut;
  t->add<BoxCollider3D>()->size = {kStickerSize + Scale::kColliderMargin, kStickerSize + Scale::kColliderMargin, 0};

  // Child 0: the tool row; the Sticker places it above or below the sticker.
  const float step = kControlSize + kToolGap;
  Node* tools = t->createChild("Tools");
  // Four controls and three gaps: 4 × 92 + 3 × 8 = 392 units wide. With a step of 100 the controls
  // are centred at 46, 146, 246 and 346, which leaves 46 at both ends.
  tools->rect().sizeDelta = {4 * kControlSize + 3 * kToolGap, kControlSize};
  holdButton(tools, "ShrinkBtn", kControlSize / 2, icon("shrink"), stickers, "ScaleDown", &StickersController::ScaleDown);
  holdButton(tools, "GrowBtn", kControlSize / 2 + step, icon("grow"), stickers, "ScaleUp", &StickersController::ScaleUp);
  holdButton(tools, "RotateLeftBtn", kControlSize / 2 + 2 * step, icon("turn_left"), stickers, "RotateLeft",
             &StickersController::RotateLeft);
  holdButton(tools, "RotateRightBtn", kControlSize / 2 + 3 * step, icon("turn_right"), stickers, "RotateRight",
             &StickersController::RotateRight);

  // Child 1: delete, bound when a sticker is placed. Child 2: the resize handle.
  // The Sticker keeps both a little outside their corners, so they hide less of it.
  buttonOn(controlNode(t, "Delete", {0, 1}, {}, icon("delete")));
  // Has to be a direct child of the sticker: Scale resizes its node's parent.
  controlNode(t, "Resize", {1, 0}, {}, icon("resize"))->add<Scale>();

  // A clone starts with its controls hidden, and selecting it shows them.
  for (size_t i = 0; i < 3; ++i) t->child(i)->setActive(false);
  return t;
}

StickersController* addStickersController(Engine& engine, Node& holder) {
  auto* c = holder.add<StickersController>();
  // Without a template InstantiateSticker places nothing, so it is set before the controller is
  // handed out.
  c->stickerTemplate = makeStickerTemplate(engine, *c);
  return c;
}

StickersController* addStickersHolder(Engine& engine, Node& parent, Vector2 size, std::optional<int> drawOrder) {
  // Sticker's drag looks for this name on the collider under the finger, so the name and the 2D
  // collider belong on the same node.
  Node* holder = parent.createChild(Sticker::kLayerName);
  RectTransform& r = holder->rect();
  r.anchorMin = r.anchorMax = {0.5f, 0.5f};
  r.sizeDelta = size;
  holder->add<BoxCollider2D>()->size = size;
  // An empty value is passed on as it is.
  holder->setDrawOrder(drawOrder);
  return addStickersController(engine, *holder);
}

}  // namespace Pelanor
