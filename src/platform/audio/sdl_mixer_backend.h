// SdlMixerBackend: plays voices on SDL_mixer channels (44100 Hz stereo, 32 channels); clips are
// decoded into chunks when they load, so a play only starts a channel. The device buffer is
// kBufferFrames long: a key's sound reaches the speaker within one frame of the press. Volumes and
// mutes change a playing channel at once. When every channel is busy a new voice is dropped (the
// game's sounds are short).
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_backend.h"

namespace engine {

class SdlMixerBackend : public AudioBackend {
 public:
  static constexpr int kChannels = 32;
  static constexpr int kRate = 44100;
  static constexpr int kBufferFrames = 512;  // 11.6 ms; the mixer fills the next while one plays
  static constexpr double bufferMilliseconds() { return 1000.0 * kBufferFrames / kRate; }

  // Opens the audio device; nullptr (logged) when there is none.
  static std::unique_ptr<SdlMixerBackend> open(Log& log);
  ~SdlMixerBackend() override;

  std::unique_ptr<ClipData> loadClipData(std::span<const uint8_t> bytes, const std::string& name, Log& log) override;
  void startVoice(VoiceId voice, const AudioClip& clip, bool loop, float gain) override;
  void stopVoice(VoiceId voice) override;
  void pauseVoice(VoiceId voice, bool paused) override;
  void setVoiceGain(VoiceId voice, float gain) override;
  void forgetVoice(VoiceId voice) override;

  // The device stays open until the backend and every chunk made by it are gone; only open() makes one.
  struct Device;
  explicit SdlMixerBackend(std::shared_ptr<Device> device);

 private:
  int channelOf(VoiceId voice) const;

  std::shared_ptr<Device> device_;
  std::unordered_map<VoiceId, int> channels_;
  std::vector<VoiceId> owners_;  // voice on each channel, 0 for none
};

}  // namespace engine
