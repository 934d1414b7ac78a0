// Reads the format and length of a WAV (PCM or float) or Ogg (Vorbis, Opus) file from its bytes,
// without decoding it, so every backend knows how long a clip lasts.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace engine {

struct ClipInfo {
  int channels = 0;
  int sampleRate = 0;
  double length = 0;  // seconds
};

// nullopt with a reason in `error` when the bytes are no audio we know or are damaged.
std::optional<ClipInfo> readClipInfo(std::span<const uint8_t> bytes, std::string& error);

}  // namespace engine
