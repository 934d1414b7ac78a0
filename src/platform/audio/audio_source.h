// AudioSource: plays clips on its node. One main play (play/stop/pause/unPause, looping or not) and
// any number of one-shots that overlap it and each other. Mute silences all of them without
// stopping them; volume and mute apply at once to whatever sounds.
//
// Playing state follows the engine clock: a clip of length L played at time T is playing until
// time T + L (never, when looping), whatever the backend. isPlaying counts one-shots too.
// A source whose node is hidden (or that is disabled) plays nothing; the request is still noted.
// IMPORTANT: volume and mute are set through setVolume/setMute so sounding voices follow them.
#pragma once

#include <memory>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/controller.h"

namespace engine {

class Audio;

class AudioSource : public ComponentOf<AudioSource, Controller> {
 public:
  AudioSource() = default;
  // A copy takes the settings, not what the original is playing.
  AudioSource(const AudioSource& o);
  ~AudioSource() override;
  const char* typeName() const override { return "AudioSource"; }

  std::shared_ptr<AudioClip> clip;
  bool loop = false;
  bool playOnAwake = false;

  bool mute() const { return mute_; }
  void setMute(bool on);
  float volume() const { return volume_; }
  void setVolume(float v);  // clamped to 0..1

  // Starts `clip` from its beginning, replacing the main play; nothing without a clip.
  void play();
  // Stops the main play and every one-shot.
  void stop();
  void pause();
  void unPause();
  bool isPlaying() const;
  // Plays a clip once over whatever sounds, at volume × volumeScale.
  void playOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1);
  // Position of the main play in its clip, seconds (0 when there is none).
  double time() const;

  void awake() override;
  void onDetached() override;
  void dump(nlohmann::json& out) const override;

 private:
  struct Voice {
    VoiceId id = 0;
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    float scale = 1;
    double start = 0;
    double pausedAt = -1;  // engine time of the pause, < 0 when running
    double elapsed(double now) const { return (pausedAt >= 0 ? pausedAt : now) - start; }
    bool ended(double now) const;
  };
  Audio* audio() const;
  double now() const;
  void note(AudioEvent::Kind kind, const std::string& clipName, float value) const;
  bool canSound() const;  // as in the engines the game was made for: a hidden source is silent
  void startVoice(Voice v);
  void endVoice(const Voice& v);
  void prune() const;
  float gain(const Voice& v) const { return mute_ ? 0.0f : volume_ * v.scale; }
  std::string clipName() const { return clip ? clip->name() : std::string(); }

  bool mute_ = false;
  float volume_ = 1;
  // The main play is voices_[0] when hasMain_; one-shots follow. Pruned lazily as time passes.
  mutable std::vector<Voice> voices_;
  mutable bool hasMain_ = false;
};

}  // namespace engine
