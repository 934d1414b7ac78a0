/*
 * Registers itself with the engine as the sound service and turns files into clips. A clip's
 * length is read from the file's own headers by readClipInfo, and only then is the backend asked
 * for samples, so timing does not depend on which backend is in use.
 */
#include "platform/audio/audio.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "platform/audio/clip_info.h"
#include "platform/audio/sdl_mixer_backend.h"
#include "platform/core/engine.h"

namespace engine {

namespace {
// 64 << 20 is 67,108,864 bytes; a file of exactly that size still loads.
constexpr std::streamoff kMaxClipBytes = 64 << 20;  // a clip bigger than this is no clip of ours
}

const char* toString(AudioEvent::Kind kind) {
  switch (kind) {
    case AudioEvent::Kind::Play: return "play";
    case AudioEvent::Kind::OneShot: return "oneShot";
    case AudioEvent::Kind::Stop: return "stop";
    case AudioEvent::Kind::Pause: return "pause";
    case AudioEvent::Kind::UnPause: return "unPause";
    case AudioEvent::Kind::Mute: return "mute";
    case AudioEvent::Kind::Volume: return "volume";
  }
  return "?";
}

// A null backend is replaced by a silent one, because backend() dereferences the pointer without a
// check.
Audio::Audio(Engine& engine, std::unique_ptr<AudioBackend> backend)
    : engine_(engine), backend_(backend ? std::move(backend) : std::make_unique<SilentBackend>()) {
  engine_.provide<Audio>(this);
}

Audio::~Audio() {
  // Sources that outlive the service find no service rather than a dangling one.
  if (engine_.service<Audio>() == this) engine_.provide<Audio>(nullptr);
}

double Audio::now() const { return engine_.clock().time(); }

std::shared_ptr<AudioClip> Audio::loadClip(const std::string& file, const std::string& name) {
  // Opened at the end so that tellg gives the size; the seek back to 0 must come before the read.
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) return nullptr;
  const std::streamoff size = in.tellg();
  if (size < 0 || size > kMaxClipBytes) {
    engine_.log().line("audio clip \"" + file + "\" is too large to load");
    return nullptr;
  }
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) {
    engine_.log().line("cannot read audio clip \"" + file + "\"");
    return nullptr;
  }
  std::string why;
  auto info = readClipInfo(bytes, why);
  if (!info) {
    engine_.log().line("audio clip \"" + file + "\" is unreadable: " + why);
    return nullptr;
  }
  // The backend may return null here; the clip is still made and keeps its length, only without
  // samples.
  return std::make_shared<AudioClip>(name, info->length, backend_->loadClipData(bytes, name, engine_.log()));
}

std::unique_ptr<AudioBackend> openSoundBackend(Log& log, bool headless) {
  if (!headless)
    if (auto mixer = SdlMixerBackend::open(log)) return mixer;
  return std::make_unique<SilentBackend>();
}

}  // namespace engine
