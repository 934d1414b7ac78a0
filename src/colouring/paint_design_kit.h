// Small pieces the colouring page's screen design is made of: UI nodes, images, labels, buttons.
#pragma once

#include <memory>
#include <string>

#include "platform/core/node.h"
#include "platform/render/image.h"
#include "platform/render/sprite.h"
#include "platform/render/text.h"
#include "platform/ui/button.h"

namespace Pelanor::design {

inline constexpr engine::Color kPageColour{1.0f, 0.95f, 0.86f, 1};      // warm paper around the picture
inline constexpr engine::Color kControlColour{0.36f, 0.62f, 0.96f, 1};  // friendly blue for the controls
inline constexpr engine::Color kInkColour{0.22f, 0.2f, 0.38f, 1};

inline engine::Node* uiNode(engine::Node* parent, const char* name, engine::Vector2 anchor, engine::Vector2 pos,
                            engine::Vector2 size) {
  engine::Node* n = parent->createChild(name);
  engine::RectTransform& r = n->rect();
  r.anchorMin = r.anchorMax = anchor;
  r.anchoredPosition = pos;
  r.sizeDelta = size;
  return n;
}

inline engine::Image* imageOn(engine::Node* n, engine::Color colour, std::shared_ptr<engine::Sprite> sprite = nullptr,
                              bool hits = false) {
  auto* img = n->add<engine::Image>();
  img->color = colour;
  img->sprite = std::move(sprite);
  img->raycastTarget = hits;
  return img;
}

inline engine::Text* label(engine::Node* n, const std::string& text, float size, engine::Color colour) {
  auto* t = n->add<engine::Text>();
  t->text = text;
  t->fontSize = size;
  t->color = colour;
  t->raycastTarget = false;
  return t;
}

inline void stretch(engine::Node* n) {
  engine::RectTransform& r = n->rect();
  r.anchorMin = {0, 0};
  r.anchorMax = {1, 1};
  r.anchoredPosition = {};
  r.sizeDelta = {};
}

// A button: a tinted background that takes the finger, with the button over it.
inline engine::Button* buttonOn(engine::Node* n, engine::Color colour, std::shared_ptr<engine::Sprite> sprite = nullptr) {
  auto* bg = imageOn(n, colour, std::move(sprite), true);
  auto* b = n->add<engine::Button>();
  b->targetGraphic = bg;
  return b;
}

}  // namespace Pelanor::design
