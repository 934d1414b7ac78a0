// Small helpers the puzzle screens share: finding nodes by name, the button sound, showing nodes,
// and numbers written into log lines.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/node.h"

namespace engine {
class Engine;
}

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

}  // namespace Tessaro
