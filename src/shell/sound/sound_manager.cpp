/*
 * Plays the music and one-shot effects behind one stored on/off switch. Each effect operation
 * hands its clip and its own name to playEffect, which reads the switch on every call, so effects
 * follow a change at once. The music follows only when UpdateMusic runs: setIsSoundOn just stores
 * the value, so a caller that flips the switch must call UpdateMusic afterwards.
 */
#include "shell/sound/sound_manager.h"

#include "platform/core/engine.h"
#include "platform/core/fields.h"
#include "shell/sound/sound_prefs.h"

namespace Pelanor {

namespace {
constexpr const char* kSoundOnKey = "SoundOn";
}  // namespace

bool SoundManager::isSoundOn() { return SoundPrefs::getInt(kSoundOnKey, 1) == 1; }

void SoundManager::setIsSoundOn(bool on) { SoundPrefs::setInt(kSoundOnKey, on ? 1 : 0); }

void SoundManager::awake() {
  // A later copy leaves before it touches the setting or the music, so the first instance plays
  // on. The identity test keeps the live instance from destroying itself.
  if (instance && instance.get() != this) {
    node()->destroy();
    return;
  }
  instance = this;
  if (node()->parent())
    engine()->log().line("SoundManager on \"" + node()->path() + "\" is not on a root node and goes with its screen");
  node()->persistent = true;
  // Written only when the key is absent, so a stored "off" survives the next start. With no store
  // the write is dropped, yet isSoundOn still answers true through its default.
  if (!SoundPrefs::hasKey(kSoundOnKey)) setIsSoundOn(true);
  UpdateMusic();
}

void SoundManager::UpdateMusic() {
  engine::AudioSource* m = music.get();
  if (!m) {
    if (engine::Engine* e = engine()) e->log().line("SoundManager has no music source");
    return;
  }
  if (isSoundOn())
    m->play();  // play() always starts from the beginning
  else
    m->stop();
}

void SoundManager::playEffect(const std::shared_ptr<engine::AudioClip>& clip, const char* operation) {
  // Tested before the source and clip, so a missing one is not logged while sound is off.
  if (!isSoundOn()) return;
  engine::AudioSource* s = sound.get();
  if (!s || !clip) {
    if (engine::Engine* e = engine())
      e->log().line(std::string("SoundManager.") + operation + " has no " + (s ? "clip" : "sound source"));
    return;
  }
  s->playOneShot(clip);
}

void SoundManager::PlayBtnSound() { playEffect(click1, "PlayBtnSound"); }
void SoundManager::PlayBtnSound2() { playEffect(click2, "PlayBtnSound2"); }
void SoundManager::PlayPop() { playEffect(click3, "PlayPop"); }
void SoundManager::GamePlayCilck() { playEffect(click4, "GamePlayCilck"); }
void SoundManager::PlayCameraSFX() { playEffect(cameraSFX, "PlayCameraSFX"); }
void SoundManager::PlayPoppingBubble() { playEffect(poppingBubble, "PlayPoppingBubble"); }
void SoundManager::PlayRocketMusic() { playEffect(rocketMusic, "PlayRocketMusic"); }
void SoundManager::PlayWin() { playEffect(win, "PlayWin"); }
void SoundManager::PlayExplode() { playEffect(explode, "PlayExplode"); }
void SoundManager::PlaySelect() { playEffect(select, "PlaySelect"); }
void SoundManager::PlayBubble() { playEffect(bubble, "PlayBubble"); }



void SoundManager::fields(engine::Fields& f) {
  f.show("instance", instance.get() == this).show("isSoundOn", isSoundOn());
  f("music", music)("sound", sound)("click1", click1)("click2", click2)("click3", click3)("click4", click4)
   ("cameraSFX", cameraSFX)("poppingBubble", poppingBubble)("rocketMusic", rocketMusic)("win", win)
   ("explode", explode)("select", select)("bubble", bubble);
}

}  // namespace Pelanor
