/*
 * Builds the nodes and graphics of screen layouts. Every helper works on a node the caller
 * supplies, adding a child, setting its rectangle or adding components, and those that create
 * something return it for further set-up.
 */
#include "shell/ui_nodes.h"

#include "platform/core/node.h"
#include "platform/render/image.h"
#include "platform/render/sprite.h"
#include "platform/render/text.h"
#include "platform/ui/button.h"

namespace Pelanor::ui {

using namespace engine;

Node* uiNode(Node* parent, const std::string& name, Vector2 anchor, Vector2 pos, Vector2 size,
             std::optional<Vector2> pivot) {
  Node* n = parent->createChild(name);
  RectTransform& r = n->rect();
  // Both anchors on one point make sizeDelta the node's own size, whatever the parent measures.
  r.anchorMin = r.anchorMax = anchor;
  r.pivot = pivot ? *pivot : anchor;
  r.anchoredPosition = pos;
  r.sizeDelta = size;
  return n;
}

void stretch(Node* n) {
  RectTransform& r = n->rect();
  r.anchorMin = {0, 0};
  r.anchorMax = {1, 1};
  r.anchoredPosition = {};
  // With the anchors on opposite corners, sizeDelta is the difference from the parent's size, so
  // zero means equal.
  r.sizeDelta = {};
}

Image* picture(Node* n, std::shared_ptr<Sprite> sprite, bool takesPointers) {
  auto* img = n->add<Image>();
  img->sprite = std::move(sprite);
  img->preserveAspect = true;
  img->raycastTarget = takesPointers;
  return img;
}

Button* pictureButton(Node* n, std::shared_ptr<Sprite> sprite, const std::function<void(Button&)>& bind) {
  auto* b = n->add<Button>();
  b->targetGraphic = picture(n, std::move(sprite), true);
  // Runs last, so the handler can rely on targetGraphic being set.
  bind(*b);
  return b;
}

Text* label(Node* n, const std::string& text, float size, Color colour) {
  auto* t = n->add<Text>();
  t->text = text;
  t->fontSize = size;
  t->color = colour;
  t->raycastTarget = false;
  return t;
}

}  // namespace Pelanor::ui
