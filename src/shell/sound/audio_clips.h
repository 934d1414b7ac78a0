// Tessaro::AudioClips: the puzzle side's clips and the operations that play them through
// AudioSources::instance — music on element 0, effects on element 1, each only while that source is
// not muted. One instance lives for the run on a persistent root node; a later copy removes itself.
#pragma once

#include <memory>
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/controller.h"

namespace Tessaro {

class AudioClips : public engine::ComponentOf<AudioClips, engine::Controller> {
 public:
  const char* typeName() const override { return "Tessaro.AudioClips"; }

  static inline engine::Ref<AudioClips> instance;

  // --- Designer data
  std::shared_ptr<engine::AudioClip> backgroundMusic;
  std::shared_ptr<engine::AudioClip> poppingBubble, rocketMusic, win, explode, select, bubble;

  // --- Operations (bound by name)
  // Gives the music source backgroundMusic, looping, and starts it.
  void PlayBackgroundMusic();
  void PlayPoppingBubbleSFX();
  void bubbleSFX();
  void RocketSFX();
  void PlayFinishSFX();
  void ExplodeSFX();
  void ButtonSFX();
  // The built-in clip of that name ("startPlay"); a name with no clip plays nothing.
  void JigsawSFX(const std::string& clipName);
  // As JigsawSFX, and a name with no clip logs "music is null".
  void BlocksSFX(const std::string& clipName);

  void awake() override;
  void fields(engine::Fields& f) override;

 private:
  void playEffect(const std::shared_ptr<engine::AudioClip>& clip);
  std::shared_ptr<engine::AudioClip> loadNamed(const std::string& clipName);
};

}  // namespace Tessaro
