// Undo and clear of the colouring page: the undo list holds fill layers, strokes, stickers and the
// restored work in the order made, and each step gives its sorting order back.
#include <string>

#include "colouring/paint_controller.h"
#include "platform/core/engine.h"
#include "shell/sound/sound_manager.h"

namespace Pelanor {

namespace {

void playButtonSound() {
  if (SoundManager* sound = SoundManager::instance.get()) sound->PlayBtnSound();
}

}  // namespace

void PaintController::ClearLastOne() {
  engine()->log().line("清除上一条线");
  if (!HistoryOperations.empty()) {
    if (engine::Node* last = HistoryOperations.back().get()) last->destroy();
    HistoryOperations.pop_back();
    --currentOrder;
  }
  playButtonSound();
}

void PaintController::ClearAll() {
  engine()->log().line("清除所有的线条... 共计" + std::to_string(HistoryOperations.size()));
  for (auto& step : HistoryOperations)
    if (engine::Node* n = step.get()) n->destroy();
  HistoryOperations.clear();
  currentOrder = 10;
  // Whatever else hangs under HistoryBack goes too; the outline layer and line art lie beside it.
  if (engine::Node* history = HistoryBack.get())
    for (const auto& child : history->children()) child->destroy();
  playButtonSound();
}

}  // namespace Pelanor
