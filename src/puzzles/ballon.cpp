/*
 * Removes a tapped object with a sound and a short show before its node is destroyed. Three of the
 * entry points go through pop, which borrows an effect node from the shared SuccessEfect instance,
 * hides the image and lets a routine finish the job. The fourth, ballon, uses no shared effect and
 * only times its own animator and destruction. Borrowed effects are switched off afterwards, not
 * destroyed, so they can be shown again.
 */
#include "puzzles/ballon.h"

#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/core/fields.h"
#include "platform/render/image.h"
#include "puzzles/success_efect.h"
#include "shell/sound/sound_manager.h"

namespace Tessaro {

namespace {

Pelanor::SoundManager* sounds() { return Pelanor::SoundManager::instance.get(); }

// The effect node of this name among the live celebration's, or nullptr.
engine::Node* effectFor(const std::string& name, std::initializer_list<std::pair<const char*, engine::Ref<engine::Node> SuccessEfect::*>> table) {
  // Without a live instance, or with a name not in the table, the result is null and pop carries
  // on without an effect.
  SuccessEfect* fx = SuccessEfect::instance.get();
  if (!fx) return nullptr;
  for (auto& [n, field] : table)
    if (name == n) return (fx->*field).get();
  return nullptr;
}

}  // namespace

void Ballon::HotBallonEffect() {
  if (auto* s = sounds()) s->PlayRocketMusic();
  // Node names count from 0 and the effect fields from 1, so HotBallon0 shows hotBallon1Effect.
  pop(effectFor(node()->name, {{"HotBallon0", &SuccessEfect::hotBallon1Effect},
                               {"HotBallon1", &SuccessEfect::hotBallon2Effect},
                               {"HotBallon2", &SuccessEfect::hotBallon3Effect}}));
}

void Ballon::rocketEffect() {
  if (auto* s = sounds()) s->PlayRocketMusic();
  pop(effectFor(node()->name, {{"redrocket", &SuccessEfect::rocketEffect},
                               {"bluerocket", &SuccessEfect::blueRocketEffect},
                               {"purplerocket", &SuccessEfect::purpleRocketEffect}}));
}

void Ballon::bubbleEffect() {
  if (auto* s = sounds()) s->PlayBubble();
  SuccessEfect* fx = SuccessEfect::instance.get();
  pop(fx ? fx->bubbleEffect.get() : nullptr);
}

void Ballon::pop(engine::Node* effect) {
  if (popped) return;  // a second tap on a popping object changes nothing
  popped = true;
  if (effect) {
    effect->setActive(true);
    effect->setWorldPosition(node()->worldPosition());
    // An effect with no Animator or no such state is simply shown.
    if (auto* anim = effect->get<engine::Animator>(); anim && anim->findState("burst")) anim->play("burst");
  }
  // Only the image is hidden now; the node has to last until vanish has switched the effect off.
  if (auto* image = node()->get<engine::Image>()) image->enabled = false;
  startRoutine(vanish(effect));
}

// Held as a Ref because the effect node may be destroyed during the wait.
engine::Routine Ballon::vanish(engine::Ref<engine::Node> effect) {
  co_await engine::seconds(0.7);
  if (auto* fx = effect.get()) fx->setActive(false);
  node()->destroy();
}

void Ballon::ballon() {
  // Both routines count from this call, so the animation flag clears at 0.05 s and the node goes
  // at 0.95 s.
  startRoutine(stopAnimation());
  if (auto* s = sounds()) s->PlayExplode();
  startRoutine(destroyLater(0.95));
}

engine::Routine Ballon::stopAnimation() {
  co_await engine::seconds(0.05);
  if (auto* anim = node()->get<engine::Animator>()) anim->setBool("play", false);
}

engine::Routine Ballon::destroyLater(double seconds) {
  co_await engine::seconds(seconds);
  node()->destroy();
}

void Ballon::fields(engine::Fields& f) {
  Controller::fields(f);
  f("popped", popped);
}

}  // namespace Tessaro
