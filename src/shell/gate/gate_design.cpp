#include "shell/gate/gate_design.h"

#include <algorithm>
#include <string>

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/image.h"
#include "platform/render/sprite.h"
#include "platform/render/text.h"
#include "platform/ui/button.h"
#include "shell/gate/parental_gate.h"
#include "shell/ui_nodes.h"

namespace Pelanor {

using namespace engine;

namespace {

constexpr Color kInk{0.27f, 0.22f, 0.45f, 1};
constexpr Color kSoftInk{0.45f, 0.4f, 0.6f, 1};
constexpr Color kDim{0.16f, 0.12f, 0.3f, 0.7f};
// The card is laid out in these units and scaled to the screen: 1080 × 1920 upright fits it at 1.
constexpr Vector2 kCard{900, 1330};

// The gate's nodes are centred on their parents.
Node* uiNode(Node* parent, const char* name, Vector2 pos, Vector2 size) {
  return ui::uiNode(parent, name, {0.5f, 0.5f}, pos, size);
}

// Its pictures fill their nodes.
Image* picture(Node* n, std::shared_ptr<Sprite> sprite, bool takesPointers) {
  Image* img = ui::picture(n, std::move(sprite), takesPointers);
  img->preserveAspect = false;
  return img;
}

using ui::label;

// A key of the pad: its face, its label, and the operation it runs.
template <class Fn>
Button* key(Engine& e, Node* parent, const char* name, Vector2 pos, const std::string& text, ParentalGate* gate,
            const char* op, const std::string& arg, Fn fn) {
  Node* n = uiNode(parent, name, pos, {200, 150});
  auto* b = n->add<Button>();
  b->targetGraphic = picture(n, e.resources().load<Sprite>("home/gate_key"), true);
  b->onClick.add<ParentalGate>(gate, op, arg, fn);
  Node* face = uiNode(n, "Label", {0, 6}, {200, 150});
  label(face, text, 76, kInk);
  return b;
}

void pad(Engine& e, Node* asking, ParentalGate* gate) {
  Node* pad = uiNode(asking, "Pad", {0, -215}, {680, 660});
  for (int d = 0; d <= 9; ++d) {
    // 1 2 3 / 4 5 6 / 7 8 9 / ← 0, as on a phone.
    const int slot = d == 0 ? 10 : d - 1;
    const Vector2 pos{float(slot % 3 - 1) * 230, 255 - float(slot / 3) * 170};
    const std::string digit(1, char('0' + d));
    key(e, pad, ("Key" + digit).c_str(), pos, digit, gate, "GateDigit", digit,
        [d](ParentalGate& g) { g.GateDigit(d); });
  }
  key(e, pad, "Erase", {-230, -255}, "←", gate, "GateErase", "", [](ParentalGate& g) { g.GateErase(); });
}

}  // namespace

ParentalGate* buildParentalGate(Engine& e) {
  Node* root = e.createRoot("ParentalGate");
  root->setDrawOrder(ParentalGate::kDrawOrder);
  auto* canvas = root->add<engine::Canvas>();
  canvas->fit();  // sized now, so the backdrop takes taps before the next drawing
  auto* gate = root->add<ParentalGate>();

  Node* backdrop = root->createChild("Backdrop");
  RectTransform& r = backdrop->rect();
  r.anchorMin = {0, 0};
  r.anchorMax = {1, 1};
  r.sizeDelta = {};
  backdrop->add<Image>()->color = kDim;  // takes every tap that misses the card's keys

  const Camera* cam = Camera::main(e);
  const Vector2 view = cam ? cam->viewSize() : Vector2{1080, 1920};
  const float k = std::min(view.x / 1080, view.y / (kCard.y + 160));
  Node* card = uiNode(root, "Card", {}, kCard);
  card->setLocalScale({k, k, 1});
  picture(card, e.resources().load<Sprite>("home/panel"), true);
  picture(uiNode(card, "Badge", {0, 615}, {150, 150}), e.resources().load<Sprite>("home/privacy"), false);
  label(uiNode(card, "Title", {0, 495}, {820, 80}), "请大人来帮忙 · Ask a grown-up", 52, kInk);

  Node* asking = uiNode(card, "Asking", {}, kCard);
  gate->asking = asking;
  gate->questionCh = label(uiNode(asking, "QuestionCh", {0, 395}, {820, 70}), "", 50, kInk);
  gate->questionEn = label(uiNode(asking, "QuestionEn", {0, 320}, {820, 70}), "", 40, kSoftInk);
  for (int i = 0; i < ParentalGate::kAnswerDigits; ++i) {
    Node* slot = uiNode(asking, ("Slot" + std::to_string(i)).c_str(), {float(i - 1) * 150, 195}, {130, 130});
    picture(slot, e.resources().load<Sprite>("home/gate_key"), false)->color = {1, 1, 1, 0.75f};
    gate->slots[i] = label(uiNode(slot, "Digit", {0, 4}, {130, 130}), "", 80, kInk);
  }
  pad(e, asking, gate);

  Node* locked = uiNode(card, "Locked", {0, -60}, {820, 500});
  gate->lockedNote = locked;
  // One label a line: a wrapped label sets its lines flush left.
  label(uiNode(locked, "MessageCh", {0, 170}, {820, 70}), "请一分钟后再试", 50, kInk);
  label(uiNode(locked, "MessageEn", {0, 95}, {820, 70}), "Please try again in a minute", 40, kSoftInk);
  gate->countdown = label(uiNode(locked, "Countdown", {0, -80}, {400, 140}), "", 96, kSoftInk);
  locked->setActive(false);

  // Outside the pad, so a locked gate can still be closed.
  Node* close = uiNode(card, "Close", {230, -470}, {150, 150});
  auto* b = close->add<Button>();
  b->targetGraphic = picture(close, e.resources().load<Sprite>("home/close"), true);
  b->onClick.add<ParentalGate>(gate, "GateClose", "", [](ParentalGate& g) { g.GateClose(); });
  return gate;
}

}  // namespace Pelanor
