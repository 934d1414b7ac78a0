// Small pieces the colouring page's screen design is made of: UI nodes, images, labels, buttons.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/core/node.h"
#include "platform/render/image.h"
#include "platform/render/sprite.h"
#include "platform/render/text.h"
#include "platform/ui/button.h"
#include "shell/ui_nodes.h"

namespace Pelanor::design {

inline constexpr engine::Color kPageColour{1.0f, 0.95f, 0.86f, 1};      // warm paper around the picture
inline constexpr engine::Color kControlColour{0.36f, 0.62f, 0.96f, 1};  // friendly blue for the controls
inline constexpr engine::Color kInkColour{0.22f, 0.2f, 0.38f, 1};

using ui::stretch;

// The page's nodes keep their pivot at their centre wherever they are anchored.
inline engine::Node* uiNode(engine::Node* parent, const char* name, engine::Vector2 anchor, engine::Vector2 pos,
                            engine::Vector2 size) {
  return ui::uiNode(parent, name, anchor, pos, size, engine::Vector2{0.5f, 0.5f});
}

inline engine::Image* imageOn(engine::Node* n, engine::Color colour, std::shared_ptr<engine::Sprite> sprite = nullptr,
                              bool hits = false) {
  auto* img = n->add<engine::Image>();
  img->color = colour;
  img->sprite = std::move(sprite);
  img->raycastTarget = hits;
  return img;
}

using ui::label;

// A button: a tinted background that takes the finger, with the button over it.
inline engine::Button* buttonOn(engine::Node* n, engine::Color colour, std::shared_ptr<engine::Sprite> sprite = nullptr) {
  auto* bg = imageOn(n, colour, std::move(sprite), true);
  auto* b = n->add<engine::Button>();
  b->targetGraphic = bg;
  return b;
}

// A choice on a pop-up's panel: a picture button from the resources, centred at (x, y) above the
// panel's bottom edge.
inline engine::Button* popChoice(engine::Engine& engine, engine::Node& panel, const char* name, float x, float y,
                                 float size, const char* sprite) {
  engine::Node* n = uiNode(&panel, name, {0.5f, 0}, {x, y}, {size, size});
  auto* image = imageOn(n, engine::Color::white(), engine.resources().load<engine::Sprite>(sprite), true);
  image->preserveAspect = true;
  auto* b = n->add<engine::Button>();
  b->targetGraphic = image;
  return b;
}

struct PopUpLook {
  const char* name;       // the pop-up's node under the animator's
  const char* panelName;  // its panel, which grows in and shrinks out
  float veilAlpha;        // the veil over the page takes every touch below it
  engine::Vector2 panelPosition, panelSize;
  const char* showState;  // animator states that show and hide it
  const char* hideState;
};

// A pop-up under the animator's node: a veil over the whole page and a paper panel that
// `fill` furnishes; it starts hidden, and the animator's show and hide states pop it in and out.
inline engine::Node* addPopUp(engine::Engine& engine, engine::Animator& animator, const PopUpLook& look,
                              const std::function<void(engine::Node& panel)>& fill) {
  engine::Node* pop = animator.node()->createChild(look.name);
  stretch(pop);
  imageOn(pop, {0.1f, 0.08f, 0.2f, look.veilAlpha}, nullptr, true);
  engine::Node* panel = uiNode(pop, look.panelName, {0.5f, 0.5f}, look.panelPosition, look.panelSize);
  imageOn(panel, kPageColour, engine.resources().load<engine::Sprite>("home/panel"), true);
  fill(*panel);
  pop->setActive(false);

  const std::string panelPath = std::string(look.name) + "/" + look.panelName;
  auto& show = animator.addState(look.showState);
  show.track(engine::AnimProperty::Shown, look.name).key(0, 1);
  show.track(engine::AnimProperty::LocalScale, panelPath).key(0, {0.6f, 0.6f, 1}).key(0.18f, {1, 1, 1});
  auto& hide = animator.addState(look.hideState);
  hide.track(engine::AnimProperty::LocalScale, panelPath).key(0, {1, 1, 1}).key(0.12f, {0.6f, 0.6f, 1});
  hide.track(engine::AnimProperty::Shown, look.name).key(0, 1).key(0.12f, 0);
  return pop;
}

}  // namespace Pelanor::design
