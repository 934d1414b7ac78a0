/*
 * Gathers the audio sources of its own node and serves them by position, so the order of
 * components on the node decides which is music and which is effects. awake claims the shared
 * instance, collects the sources and then sets their volumes, which needs the collected list.
 * AudioClips and MusicToggle reach the sources through instance.
 */
#include "shell/sound/audio_sources.h"

#include "platform/core/engine.h"
#include "platform/core/fields.h"
#include "shell/sound/sound_prefs.h"

namespace Tessaro {

using Pelanor::SoundPrefs;

void AudioSources::awake() {
  if (instance && instance.get() != this) {
    node()->destroy();
    return;
  }
  instance = this;
  // Starting from an empty list keeps the positions tied to the node's components alone; a source
  // added ahead of the music one would shift both roles.
  audioSources.clear();
  for (auto& c : node()->components())
    if (auto* s = dynamic_cast<engine::AudioSource*>(c.get())) audioSources.emplace_back(s);
  // Too few sources is logged but not fatal: the accessors return null for the absent one and the
  // callers skip it.
  if (audioSources.size() < 2)
    engine()->log().line("AudioSources on \"" + node()->path() + "\" needs a music and an effect source, has " +
                         std::to_string(audioSources.size()));
  setUpVolumes();
  if (node()->parent())
    engine()->log().line("AudioSources on \"" + node()->path() + "\" is not on a root node and goes with its screen");
  node()->persistent = true;
}

// Despite the "Mute" in their text, both keys hold volumes as floats; the mute choice lives under
// MusicToggle's key.
void AudioSources::setUpVolumes() {
  // Written every start, so the stored values are what the sources take below.
  SoundPrefs::setFloat(musicAudioSourceVolumeKey, 0.1f);
  SoundPrefs::setFloat(sfxAudioSourceVolumeKey, 1.0f);
  if (engine::AudioSource* m = MusicAudioSource(); m && SoundPrefs::hasKey(musicAudioSourceVolumeKey))
    m->setVolume(SoundPrefs::getFloat(musicAudioSourceVolumeKey, 0.1f));
  if (engine::AudioSource* s = SFXAudioSource(); s && SoundPrefs::hasKey(sfxAudioSourceVolumeKey))
    s->setVolume(SoundPrefs::getFloat(sfxAudioSourceVolumeKey, 1.0f));
}

// Null covers both an index past the end and a reference that no longer holds a source.
engine::AudioSource* AudioSources::element(size_t index) const {
  return index < audioSources.size() ? audioSources[index].get() : nullptr;
}

engine::AudioSource* AudioSources::MusicAudioSource() const { return element(0); }

engine::AudioSource* AudioSources::SFXAudioSource() const { return element(1); }

void AudioSources::PlaySFXClip(const std::shared_ptr<engine::AudioClip>& clip, bool stopCurrentClip) {
  if (!clip) return;
  engine::AudioSource* sfx = SFXAudioSource();
  if (!sfx) return;
  // Reached only with a clip in hand, so a missing clip never silences what is playing.
  if (stopCurrentClip) sfx->stop();
  sfx->playOneShot(clip, 1.0f);
}



void AudioSources::fields(engine::Fields& f) {
  f.show("instance", instance.get() == this);
  f("audioSources", audioSources, [](const auto& sources) {
    auto list = nlohmann::json::array();
    // An empty reference is listed as a JSON null, so positions in the output still match the
    // element numbers.
    for (auto& ref : sources) {
      const engine::AudioSource* s = ref.get();
      list.push_back(s ? nlohmann::json{{"clip", s->clip ? s->clip->name() : ""}, {"mute", s->mute()},
                                        {"volume", s->volume()}}
                       : nlohmann::json());
    }
    return list;
  });
  f("musicAudioSourceVolumeKey", musicAudioSourceVolumeKey)("sfxAudioSourceVolumeKey", sfxAudioSourceVolumeKey);
}

}  // namespace Tessaro
