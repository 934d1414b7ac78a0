// Undo and clear of the colouring page: the undo list holds fill layers, strokes, stickers and the
// restored work in the order made, and each step gives its sorting order back.
#include <string>

#include "colouring/paint_controller.h"
#include "colouring/undo_history.h"
#include "platform/core/engine.h"
#include "shell/sound/sound_manager.h"

namespace Pelanor {

namespace {

void playButtonSound() {
  if (SoundManager* sound = SoundManager::instance.get()) sound->PlayBtnSound();
}

}  // namespace

void PaintController::ClearLastOne() {
  undo_history::dropLast(*engine(), HistoryOperations, currentOrder);
  playButtonSound();
}

void PaintController::ClearAll() {
  // Whatever else hangs under HistoryBack goes too; the outline layer and line art lie beside it.
  undo_history::dropAll(*engine(), HistoryOperations, currentOrder, HistoryBack.get());
  playButtonSound();
}

}  // namespace Pelanor
