// Small helpers the puzzle screens share: finding nodes by name, the button sound, showing nodes,
// and numbers written into log lines.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/node.h"

#include "platform/core/math.h"

namespace engine {
class Engine;
class SpriteRenderer;
}  // namespace engine

namespace Tessaro {

// The first node of the live tree with this name, in tree order (inactive ones too); nullptr when none.
engine::Node* findNamed(const engine::Engine& engine, std::string_view name);
void setShown(const engine::Ref<engine::Node>& node, bool on);
void playBtnSound();
// "150", "-12.5": at most two decimals, no trailing zeros.
std::string num(float v);
// Screen width / height in single precision, and height / width in double precision.
float widthOverHeight(engine::Engine& engine);
double heightOverWidth(engine::Engine& engine);
// The world middle of a piece's picture: where a finger takes hold of it.
engine::Vector3 spriteMiddle(const engine::SpriteRenderer& piece);
// Where the finger is while a dragged piece, riding `offset` screen pixels away from it, lies at `piece`.
engine::Vector3 fingerFor(const engine::Engine& engine, engine::Vector3 piece, engine::Vector2 offset);

}  // namespace Tessaro
