// SoundManager: the colouring side's music and every click and effect of the game, behind one
// on/off switch kept under "SoundOn". One instance lives for the run on a persistent root node; a
// later copy removes its own node when it comes alive.
//
//   if (auto* s = Pelanor::SoundManager::instance.get()) s->PlayBtnSound();
#pragma once

#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/controller.h"

namespace Pelanor {

class SoundManager : public engine::ComponentOf<SoundManager, engine::Controller> {
 public:
  const char* typeName() const override { return "SoundManager"; }

  // The live instance; null until the first one comes alive, and again once its node is gone.
  static inline engine::Ref<SoundManager> instance;

  // "SoundOn" read with default 1; only 1 means on. Setting stores 1 or 0.
  static bool isSoundOn();
  static void setIsSoundOn(bool on);

  // --- Designer data
  engine::Ref<engine::AudioSource> music;  // its clip and looping are set by the design
  engine::Ref<engine::AudioSource> sound;  // one-shots, overlapping each other
  std::shared_ptr<engine::AudioClip> click1, click2, click3, click4, cameraSFX, poppingBubble, rocketMusic, win,
      explode, select, bubble;

  // --- Operations (bound by name). Each plays its clip once on `sound`, and only while sound is on.
  void PlayBtnSound();
  void PlayBtnSound2();
  void PlayPop();
  void GamePlayCilck();
  void PlayCameraSFX();
  void PlayPoppingBubble();
  void PlayRocketMusic();
  void PlayWin();
  void PlayExplode();
  void PlaySelect();
  void PlayBubble();
  // Sound on: the music from its beginning; off: the music stops.
  void UpdateMusic();

  void awake() override;
  void fields(engine::Fields& f) override;

 private:
  void playEffect(const std::shared_ptr<engine::AudioClip>& clip, const char* operation);
};

}  // namespace Pelanor
