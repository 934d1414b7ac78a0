#include "platform/audio/sdl_mixer_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <dlfcn.h>

#include <algorithm>

#include "platform/core/log.h"

namespace engine {

struct SdlMixerBackend::Device {
  ~Device() {
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
};

namespace {

struct ChunkFree {
  void operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
};

struct MixerClip : ClipData {
  std::shared_ptr<SdlMixerBackend::Device> device;  // freed after the chunk (member order)
  std::unique_ptr<Mix_Chunk, ChunkFree> chunk;
};

// ALSA prints its own complaints (no card, no mixer, unknown PCM) straight to stderr when SDL
// probes it, several lines at every start on a machine without sound. SDL loads the same shared
// library, so a silent handler set here holds for its calls too; SDL's own errors still reach the log.
void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

void silenceAlsa() {
  static const bool done = [] {
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!alsa) return false;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (!set) return false;
    set(ignoreAlsaError);
    return true;
  }();
  (void)done;
}

int toMixVolume(float gain) { return static_cast<int>(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

}  // namespace

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::open(Log& log) {
  silenceAlsa();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log.line(std::string("no audio device: ") + SDL_GetError());
    return nullptr;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(kRate, MIX_DEFAULT_FORMAT, 2, kBufferFrames) != 0) {
    log.line(std::string("cannot open the audio device: ") + Mix_GetError());
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(kChannels);
  return std::make_unique<SdlMixerBackend>(std::make_shared<Device>());
}

SdlMixerBackend::SdlMixerBackend(std::shared_ptr<Device> device)
    : device_(std::move(device)), owners_(kChannels, 0) {}

SdlMixerBackend::~SdlMixerBackend() { Mix_HaltChannel(-1); }

std::unique_ptr<ClipData> SdlMixerBackend::loadClipData(std::span<const uint8_t> bytes, const std::string& name, Log& log) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
  if (!chunk) {
    log.line("audio clip \"" + name + "\" cannot be decoded, it stays silent: " + Mix_GetError());
    return nullptr;
  }
  auto clip = std::make_unique<MixerClip>();
  clip->device = device_;
  clip->chunk.reset(chunk);
  return clip;
}

int SdlMixerBackend::channelOf(VoiceId voice) const {
  auto it = channels_.find(voice);
  if (it == channels_.end() || owners_[size_t(it->second)] != voice) return -1;
  return it->second;
}

void SdlMixerBackend::startVoice(VoiceId voice, const AudioClip& clip, bool loop, float gain) {
  const auto* data = dynamic_cast<const MixerClip*>(clip.data());
  if (!data) return;  // a clip without samples plays silently
  const int channel = Mix_PlayChannel(-1, data->chunk.get(), loop ? -1 : 0);
  if (channel < 0 || channel >= kChannels) return;
  // The channel's previous voice has ended; its id must no longer reach this channel.
  if (VoiceId old = owners_[size_t(channel)]) channels_.erase(old);
  owners_[size_t(channel)] = voice;
  channels_[voice] = channel;
  Mix_Volume(channel, toMixVolume(gain));
}

void SdlMixerBackend::stopVoice(VoiceId voice) {
  const int channel = channelOf(voice);
  if (channel >= 0) Mix_HaltChannel(channel);
  forgetVoice(voice);
}

void SdlMixerBackend::pauseVoice(VoiceId voice, bool paused) {
  const int channel = channelOf(voice);
  if (channel < 0) return;
  if (paused) Mix_Pause(channel);
  else Mix_Resume(channel);
}

void SdlMixerBackend::setVoiceGain(VoiceId voice, float gain) {
  const int channel = channelOf(voice);
  if (channel >= 0) Mix_Volume(channel, toMixVolume(gain));
}

void SdlMixerBackend::forgetVoice(VoiceId voice) {
  auto it = channels_.find(voice);
  if (it == channels_.end()) return;
  if (owners_[size_t(it->second)] == voice) owners_[size_t(it->second)] = 0;
  channels_.erase(it);
}

}  // namespace engine
