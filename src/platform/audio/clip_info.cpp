/*
 * Tells WAV from Ogg by the leading tags, then finds the channels, the rate and the number of
 * sample frames, whose quotient with the rate is the length. readWav walks the chunks forwards and
 * needs the format before the data; readOgg takes the first packet and then searches backwards for
 * the last usable page. The small byte readers check no bounds, so each caller must do so first.
 */
#include "platform/audio/clip_info.h"

#include <cstring>

namespace engine {

namespace {

uint16_t le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
uint32_t le32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
uint64_t le64(const uint8_t* p) { return uint64_t(le32(p)) | uint64_t(le32(p + 4)) << 32; }
bool tagIs(const uint8_t* p, const char* tag) { return std::memcmp(p, tag, std::strlen(tag)) == 0; }

std::optional<ClipInfo> readWav(std::span<const uint8_t> b, std::string& error) {
  ClipInfo info;
  uint32_t blockAlign = 0;
  bool haveFormat = false;
  // Skips the RIFF tag, the size field and the WAVE tag.
  size_t pos = 12;
  while (pos + 8 <= b.size()) {
    const uint8_t* chunk = b.data() + pos;
    const uint64_t size = le32(chunk + 4);
    const size_t body = pos + 8;
    if (tagIs(chunk, "fmt ")) {
      if (size < 16 || body + 16 > b.size()) break;
      const uint16_t format = le16(b.data() + body);
      if (format != 1 && format != 3 && format != 0xFFFE) {
        error = "unsupported WAV encoding " + std::to_string(format);
        return std::nullopt;
      }
      info.channels = le16(b.data() + body + 2);
      info.sampleRate = int(le32(b.data() + body + 4));
      blockAlign = le16(b.data() + body + 12);
      haveFormat = true;
    } else if (tagIs(chunk, "data")) {
      if (!haveFormat || info.channels <= 0 || info.sampleRate <= 0 || blockAlign == 0) {
        error = "WAV data before a valid format";
        return std::nullopt;
      }
      // A truncated file plays what it holds.
      const uint64_t available = std::min<uint64_t>(size, b.size() - body);
      // Whole frames only: 176,400 bytes at 4 bytes a frame are 44,100 frames, which at 44,100 Hz
      // last 1 second.
      info.length = double(available / blockAlign) / info.sampleRate;
      return info;
    }
    // A chunk of size 5 moves pos on by 14: 8 of header, 5 of body and 1 of padding.
    pos = body + size + (size & 1);  // chunks are padded to even sizes
  }
  error = haveFormat ? "WAV without data" : "WAV without a format";
  return std::nullopt;
}

// Ogg: the rate comes from the first packet, the sample count from the last page's granule.
std::optional<ClipInfo> readOgg(std::span<const uint8_t> b, std::string& error) {
  constexpr size_t kPageHeader = 27;
  if (b.size() < kPageHeader + 1) {
    error = "Ogg file too short";
    return std::nullopt;
  }
  // Byte 26 counts the entries of the segment table that follows the header; with one entry the
  // packet starts at 28.
  const size_t segments = b[26];
  const size_t packet = kPageHeader + segments;
  ClipInfo info;
  uint64_t preSkip = 0;
  if (packet + 16 <= b.size() && b[packet] == 1 && tagIs(b.data() + packet + 1, "vorbis")) {
    info.channels = b[packet + 11];
    info.sampleRate = int(le32(b.data() + packet + 12));
  } else if (packet + 19 <= b.size() && tagIs(b.data() + packet, "OpusHead")) {
    info.channels = b[packet + 9];
    preSkip = le16(b.data() + packet + 10);
    info.sampleRate = 48000;  // Opus granules always count at 48 kHz
  } else {
    error = "Ogg stream is neither Vorbis nor Opus";
    return std::nullopt;
  }
  if (info.channels <= 0 || info.sampleRate <= 0) {
    error = "Ogg header without channels or rate";
    return std::nullopt;
  }
  // Starts at the last offset where a whole page header fits, 73 for 100 bytes, so the reads below
  // stay in bounds. The size check above keeps the subtraction from wrapping.
  for (size_t pos = b.size() - kPageHeader + 1; pos-- > 0;) {
    if (!tagIs(b.data() + pos, "OggS") || b[pos + 4] != 0) continue;
    const uint64_t granule = le64(b.data() + pos + 6);
    if (granule == ~uint64_t(0)) continue;  // a page where no packet ends
    // Opus granules include the pre-skip: 48,312 less 312 gives 48,000 samples, 1 second. The
    // comparison keeps the unsigned difference from wrapping.
    info.length = granule > preSkip ? double(granule - preSkip) / info.sampleRate : 0;
    return info;
  }
  error = "Ogg stream without a final page";
  return std::nullopt;
}

}  // namespace

std::optional<ClipInfo> readClipInfo(std::span<const uint8_t> bytes, std::string& error) {
  // The size tests must come first, as tagIs reads without looking at the length.
  if (bytes.size() >= 12 && tagIs(bytes.data(), "RIFF") && tagIs(bytes.data() + 8, "WAVE")) return readWav(bytes, error);
  if (bytes.size() >= 4 && tagIs(bytes.data(), "OggS")) return readOgg(bytes, error);
  error = "not a WAV or Ogg file";
  return std::nullopt;
}

}  // namespace engine
