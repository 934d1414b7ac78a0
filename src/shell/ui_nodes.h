// The few pieces every screen design is laid out with: a UI node placed on its parent, a node
// filling its parent, a sprite picture, a picture that is a button and a label.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/math.h"

namespace engine {
class Button;
class Image;
class Node;
class Text;
struct Sprite;
}  // namespace engine

namespace Pelanor::ui {

// A child anchored at `anchor` of its parent, `pos` away from it; its pivot sits at the anchor
// unless one is given.
engine::Node* uiNode(engine::Node* parent, const std::string& name, engine::Vector2 anchor, engine::Vector2 pos,
                     engine::Vector2 size, std::optional<engine::Vector2> pivot = std::nullopt);
// Fills its parent exactly.
void stretch(engine::Node* n);
// The sprite kept to its proportions; takes the finger only when asked.
engine::Image* picture(engine::Node* n, std::shared_ptr<engine::Sprite> sprite, bool takesPointers = false);
// A picture that is a button; `bind` attaches the operation.
engine::Button* pictureButton(engine::Node* n, std::shared_ptr<engine::Sprite> sprite,
                              const std::function<void(engine::Button&)>& bind);
// Text that lets a tap through to the control beneath it.
engine::Text* label(engine::Node* n, const std::string& text, float size, engine::Color colour);

}  // namespace Pelanor::ui
