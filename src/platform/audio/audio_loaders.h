// Lets Resources load AudioClip by path: "<resources>/<path>.wav", else ".ogg". A missing or
// unreadable file is nullptr and a log line.
#pragma once

namespace engine {

class Audio;
class Resources;

void registerAudioLoaders(Resources& resources, Audio& audio);

}  // namespace engine
