// Tiny sound files made in code: a 16-bit PCM WAV and the two Ogg pages a length reader needs.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace fixture {

inline void put16(std::vector<uint8_t>& b, uint32_t v) {
  b.push_back(uint8_t(v));
  b.push_back(uint8_t(v >> 8));
}
inline void put32(std::vector<uint8_t>& b, uint32_t v) {
  put16(b, v & 0xFFFF);
  put16(b, v >> 16);
}
inline void putTag(std::vector<uint8_t>& b, const char* tag) { b.insert(b.end(), tag, tag + std::strlen(tag)); }

// frames of silence; `extraChunk` adds an odd-sized chunk before the format, as editors write.
inline std::vector<uint8_t> wav(uint32_t frames, uint16_t channels = 1, uint32_t rate = 44100, bool extraChunk = false,
                                uint16_t format = 1) {
  std::vector<uint8_t> b;
  const uint32_t block = channels * 2u;
  putTag(b, "RIFF");
  put32(b, 0);  // patched below
  putTag(b, "WAVE");
  if (extraChunk) {
    putTag(b, "LIST");
    put32(b, 3);
    b.insert(b.end(), {'a', 'b', 'c', 0});  // 3 bytes and the pad byte
  }
  putTag(b, "fmt ");
  put32(b, 16);
  put16(b, format);
  put16(b, channels);
  put32(b, rate);
  put32(b, rate * block);
  put16(b, block);
  put16(b, 16);
  putTag(b, "data");
  put32(b, frames * block);
  b.resize(b.size() + frames * block, 0);
  const uint32_t riff = uint32_t(b.size() - 8);
  std::memcpy(b.data() + 4, &riff, 4);
  return b;
}

inline void oggPage(std::vector<uint8_t>& b, uint64_t granule, const std::vector<uint8_t>& packet) {
  putTag(b, "OggS");
  b.push_back(0);  // version
  b.push_back(0);  // flags
  put32(b, uint32_t(granule));
  put32(b, uint32_t(granule >> 32));
  put32(b, 1);  // serial
  put32(b, 0);  // sequence
  put32(b, 0);  // checksum (not checked)
  b.push_back(1);
  b.push_back(uint8_t(packet.size()));
  b.insert(b.end(), packet.begin(), packet.end());
}

// An Ogg Vorbis stream header page and a last page ending at sample `samples`.
inline std::vector<uint8_t> oggVorbis(uint32_t rate, uint64_t samples) {
  std::vector<uint8_t> id{1, 'v', 'o', 'r', 'b', 'i', 's', 0, 0, 0, 0, 2};
  put32(id, rate);
  id.resize(30, 0);
  std::vector<uint8_t> b;
  oggPage(b, 0, id);
  oggPage(b, samples / 2, std::vector<uint8_t>(40, 7));
  oggPage(b, samples, std::vector<uint8_t>(40, 7));
  return b;
}

inline std::vector<uint8_t> oggOpus(uint16_t preSkip, uint64_t granule) {
  std::vector<uint8_t> head{'O', 'p', 'u', 's', 'H', 'e', 'a', 'd', 1, 2};
  put16(head, preSkip);
  put32(head, 48000);
  head.resize(19, 0);
  std::vector<uint8_t> b;
  oggPage(b, 0, head);
  oggPage(b, granule, std::vector<uint8_t>(20, 3));
  return b;
}

}  // namespace fixture
