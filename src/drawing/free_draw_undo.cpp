// Undo and clear of the free-drawing screen, its delete and message pop-ups, the back key and leaving.
#include <string>

#include "colouring/undo_history.h"
#include "drawing/free_draw_controller.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "shell/pelanor_config.h"
#include "shell/sound/sound_manager.h"

namespace Pelanor {

namespace {

SoundManager* sound() { return SoundManager::instance.get(); }

// A missing animator is passed over, so the pop-up methods still change their flags and play their
// sounds without one.
void play(const engine::Ref<engine::Animator>& animator, const char* state) {
  if (engine::Animator* a = animator.get()) a->play(state);
}

}  // namespace

void FreeDrawController::ClearLastOne() {
  undo_history::dropLast(*engine(), HistoryOperations, currentOrder);
  if (SoundManager* s = sound()) s->PlayBtnSound();
}

// HideDeletePop runs here whether or not the pop-up is open, so its flag ends false on every path
// and its pop sound comes before the button sound.
void FreeDrawController::ClearAll() {
  undo_history::dropAll(*engine(), HistoryOperations, currentOrder, HistoryBack.get());
  HideDeletePop();
  if (SoundManager* s = sound()) s->PlayBtnSound();
}

void FreeDrawController::ShowDeletePop() {
  // With nothing in the history there is nothing to delete, so the flag, the sound and the
  // animation are all left alone.
  if (HistoryOperations.empty()) return;
  isShowDeletePopShow = true;
  if (SoundManager* s = sound()) s->PlayPop();
  play(popAnimator, "showDeletePop");
}

void FreeDrawController::HideDeletePop() {
  isShowDeletePopShow = false;
  if (SoundManager* s = sound()) s->PlayPop();
  play(popAnimator, "hideDeletePop");
}

void FreeDrawController::ShowMessagePop() {
  isMessagePopShow = true;
  if (SoundManager* s = sound()) s->PlayPop();
  play(popAnimator, "showMessagePop");
}

void FreeDrawController::HideMessagePop() {
  isMessagePopShow = false;
  if (SoundManager* s = sound()) s->PlayPop();
  play(popAnimator, "hideMessagePop");
}

void FreeDrawController::update() {
  const auto* input = engine()->service<engine::Input>();
  if (!input || !input->backWentDown()) return;
  // The back key is taken in two steps: while the delete pop-up is open a press only closes it,
  // and the next press leaves the screen. isShowDeletePopShow alone decides which.
  if (isShowDeletePopShow) HideDeletePop();
  else BackToMainMenu();
}

void FreeDrawController::BackToMainMenu() {
  Config::sharedConfig().isPenAndStickerLoaded = false;
  if (SoundManager* s = sound()) s->PlayBtnSound();
  engine()->loadScreen("HomeScene");
}

}  // namespace Pelanor
