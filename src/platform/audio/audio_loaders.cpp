#include "platform/audio/audio_loaders.h"

#include "platform/audio/audio.h"
#include "platform/core/resources.h"

namespace engine {

void registerAudioLoaders(Resources& resources, Audio& audio) {
  resources.registerLoader<AudioClip>([&resources, &audio](const std::string& path) -> std::shared_ptr<AudioClip> {
    // The clip is named after its file, as the designers name them.
    const size_t slash = path.find_last_of('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    for (const char* ext : {".wav", ".ogg"})
      if (auto clip = audio.loadClip(resources.file(path, ext), name)) return clip;
    return nullptr;
  });
}

}  // namespace engine
