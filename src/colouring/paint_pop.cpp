// The message pop-up of the colouring page, the back key that opens and closes it, and leaving.
#include "colouring/paint_controller.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "shell/pelanor_config.h"
#include "shell/sound/sound_manager.h"

namespace Pelanor {

namespace {

SoundManager* sound() { return SoundManager::instance.get(); }

}  // namespace

// The sticker layer follows last, so that it takes up the picture's place after this frame's pinch
// and wheel zoom.
void PaintController::update() {
  backKey();
  pinchStep();
  wheelZoom();
  stickerLayerFollows();
}

// The optional savePopTakesBackKey hook is asked first, and true means it used the press.
// Otherwise isMessagePopShow decides between closing and opening.
void PaintController::backKey() {
  const auto* input = engine()->service<engine::Input>();
  if (!input || !input->backWentDown()) return;
  if (savePopTakesBackKey && savePopTakesBackKey(*this)) return;
  if (isMessagePopShow) HideMessagePop();
  else ShowMessagePop();
}

void PaintController::ShowMessagePop() {
  isMessagePopShow = true;
  if (SoundManager* s = sound()) s->PlayPop();
  if (engine::Animator* a = popAnimator.get()) a->play("showMessagePop");
}

void PaintController::HideMessagePop() {
  isMessagePopShow = false;
  if (SoundManager* s = sound()) s->PlayPop();
  if (engine::Animator* a = popAnimator.get()) a->play("hideMessagePop");
}

// The flag lives in the shared Config, which outlasts this page, so it is cleared before the
// screen changes. SaveImage also leaves through here.
void PaintController::BackToMainMenu() {
  Config::sharedConfig().isPenAndStickerLoaded = false;
  if (SoundManager* s = sound()) s->PlayBtnSound();
  engine()->loadScreen("MainMenu");
}

}  // namespace Pelanor
