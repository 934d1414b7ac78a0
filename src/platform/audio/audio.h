// Audio: the sound service. Owns the backend, hands out voice ids and loads clips from files.
// Constructing it provides it to the engine (engine.service<Audio>()); AudioSource finds it there.
// IMPORTANT: destroy it before its engine (declare it after the engine).
//
//   Audio audio(engine, std::make_unique<RecordingBackend>());   // tests
//   Audio audio(engine, openSoundBackend(engine.log(), headless));  // the app
#pragma once

#include <memory>
#include <string>

#include "platform/audio/audio_backend.h"

namespace engine {

class Engine;

class Audio {
 public:
  Audio(Engine& engine, std::unique_ptr<AudioBackend> backend);
  ~Audio();
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  AudioBackend& backend() { return *backend_; }
  // The backend as its own type, nullptr when it is another.
  template <class B>
  B* backendAs() { return dynamic_cast<B*>(backend_.get()); }

  VoiceId newVoice() { return ++lastVoice_; }
  double now() const;

  // A WAV or Ogg file, named `name`; nullptr (logged) when missing or not audio we can read.
  std::shared_ptr<AudioClip> loadClip(const std::string& file, const std::string& name);

 private:
  Engine& engine_;
  std::unique_ptr<AudioBackend> backend_;
  VoiceId lastVoice_ = 0;
};

// The mixer on the audio device, or silence for headless runs and when no device opens (logged).
std::unique_ptr<AudioBackend> openSoundBackend(Log& log, bool headless);

}  // namespace engine
