// AudioBackend: where the sources' requests go. Two layers, both optional to implement:
//   note()            what the game asked of a source (the recording backend keeps these);
//   loadClipData() …  the voices a sound backend plays, one per play or one-shot.
// Playing state and clip ends are kept by the sources from the engine clock, so game logic runs
// the same on every backend (see AudioSource).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/audio/audio_clip.h"

namespace engine {

class Log;

using VoiceId = uint64_t;

struct AudioEvent {
  enum class Kind { Play, OneShot, Stop, Pause, UnPause, Mute, Volume };
  Kind kind = Kind::Play;
  std::string source;  // path of the source's node
  std::string clip;    // clip played or, for the other kinds, the source's clip ("" when none)
  float value = 0;     // gain of a play (volume × scale), 1/0 for mute, the new volume
  double time = 0;     // engine time of the request
};

const char* toString(AudioEvent::Kind kind);

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  virtual void note(const AudioEvent&) {}

  // Decodes a clip's file bytes for playing; nullptr when this backend plays nothing.
  virtual std::unique_ptr<ClipData> loadClipData(std::span<const uint8_t>, const std::string& /*name*/, Log&) {
    return nullptr;
  }
  // gain is volume × scale, 0 while muted.
  virtual void startVoice(VoiceId, const AudioClip&, bool /*loop*/, float /*gain*/) {}
  virtual void stopVoice(VoiceId) {}
  virtual void pauseVoice(VoiceId, bool /*paused*/) {}
  virtual void setVoiceGain(VoiceId, float /*gain*/) {}
  // The voice ended by the clock; free what it holds without cutting the sound's tail.
  virtual void forgetVoice(VoiceId) {}
};

// For --headless: plays nothing; sources still keep time, so game logic behaves the same.
class SilentBackend : public AudioBackend {};

}  // namespace engine
