// Tessaro::AudioSources: the puzzle side's two audio sources, music (element 0) and effects
// (element 1), on one persistent root node. Every start rewrites the two volume keys (music 0.1,
// effects 1.0) and applies them. A later copy removes its own node when it comes alive.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/controller.h"

namespace Tessaro {

class AudioSources : public engine::ComponentOf<AudioSources, engine::Controller> {
 public:
  const char* typeName() const override { return "Tessaro.AudioSources"; }

  static inline engine::Ref<AudioSources> instance;
  static inline const std::string musicAudioSourceVolumeKey = "MusicAudioSourceMute";
  static inline const std::string sfxAudioSourceVolumeKey = "SFXAudioSourceMute";

  // The audio sources on this controller's own node, in node order, collected when it comes alive.
  std::vector<engine::Ref<engine::AudioSource>> audioSources;

  // Null when the node carries fewer sources than that.
  engine::AudioSource* MusicAudioSource() const;
  engine::AudioSource* SFXAudioSource() const;
  // Once on the effect source at volume scale 1; stopCurrentClip first cuts off what sounds there.
  // A missing clip does nothing.
  void PlaySFXClip(const std::shared_ptr<engine::AudioClip>& clip, bool stopCurrentClip);

  void awake() override;
  void fields(engine::Fields& f) override;

 private:
  void setUpVolumes();
  engine::AudioSource* element(size_t index) const;
};

}  // namespace Tessaro
