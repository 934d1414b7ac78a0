// The undo list shared by the colouring page and the free-drawing canvas: each step a node (a
// stroke, a fill, a sticker), newest last, with the draw order the next step takes.
#pragma once

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/node.h"

namespace Pelanor::undo_history {

using Steps = std::vector<engine::Ref<engine::Node>>;

// The newest step goes, with its node.
inline void dropLast(engine::Engine& engine, Steps& steps, int& currentOrder) {
  engine.log().line("清除上一条线");
  if (steps.empty()) return;
  if (engine::Node* last = steps.back().get()) last->destroy();
  steps.pop_back();
  --currentOrder;
}

// Every step goes, and whatever else hangs under `back`.
inline void dropAll(engine::Engine& engine, Steps& steps, int& currentOrder, engine::Node* back) {
  engine.log().line("清除所有的线条... 共计" + std::to_string(steps.size()));
  for (auto& step : steps)
    if (engine::Node* n = step.get()) n->destroy();
  steps.clear();
  currentOrder = 10;
  if (back)
    for (const auto& child : back->children()) child->destroy();
}

}  // namespace Pelanor::undo_history
