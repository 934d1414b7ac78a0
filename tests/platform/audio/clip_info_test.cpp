/*
 * Checks how readClipInfo works out a clip's length from raw file bytes, and that it gives a
 * reason when it rejects them. The files are built in memory by the fixture, whole or damaged on
 * purpose.
 */
#include "platform/audio/clip_info.h"

#include <gtest/gtest.h>

#include "wav_fixture.h"

using namespace engine;

namespace {

struct Case {
  const char* what;
  std::vector<uint8_t> bytes;
  double length;  // < 0: rejected
};

TEST(ClipInfo, LengthsOfWellFormedAndDamagedFiles) {
  auto truncated = fixture::wav(44100);
  // One second of mono 16-bit sound is 88200 bytes; without 44100 of them 22050 frames remain. The
  // expected 0.5 s therefore comes from the bytes present, not from the size in the header.
  truncated.resize(truncated.size() - 44100);  // half the samples are gone
  auto noData = fixture::wav(0);
  // With no samples the file ends in the data chunk's tag and size, 4 bytes each.
  noData.resize(noData.size() - 8);  // the data chunk header itself is missing
  const Case cases[] = {
      {"mono 16-bit", fixture::wav(4410), 0.1},
      {"stereo 22 kHz", fixture::wav(11025, 2, 22050), 0.5},
      {"odd chunk before the format", fixture::wav(4410, 1, 44100, true), 0.1},
      {"data shorter than its header says", truncated, 0.5},
      {"compressed WAV", fixture::wav(10, 1, 44100, false, 2), -1},
      {"no data chunk", noData, -1},
      {"Vorbis", fixture::oggVorbis(44100, 22050), 0.5},
      {"Opus minus its pre-skip", fixture::oggOpus(312, 48312), 1.0},
      {"Ogg that is cut before any page ends", std::vector<uint8_t>{'O', 'g', 'g', 'S'}, -1},
      {"text", std::vector<uint8_t>{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}, -1},
      {"empty", {}, -1},
  };
  // An Ogg length comes from the last page's position: 22050 / 44100 = 0.5 for Vorbis, and (48312
  // - 312) / 48000 = 1.0 for Opus.
  for (const auto& c : cases) {
    std::string why;
    auto info = readClipInfo(c.bytes, why);
    if (c.length < 0) {
      EXPECT_FALSE(info) << c.what;
      EXPECT_FALSE(why.empty()) << c.what;
    } else {
      ASSERT_TRUE(info) << c.what << ": " << why;
      EXPECT_NEAR(info->length, c.length, 1e-9) << c.what;
    }
  }
}

TEST(ClipInfo, EveryPrefixOfAFileIsReadWithoutFault) {
  // Cut files come from broken downloads; under ASan this shows no read runs past the end.
  for (const auto& full : {fixture::wav(100, 2, 44100, true), fixture::oggVorbis(44100, 1000)})
    for (size_t n = 0; n <= full.size(); ++n) {
      std::string why;
      // A copy of just n bytes, so that a read beyond the cut leaves the allocation; a shortened
      // view of `full` would hide it.
      std::vector<uint8_t> cut(full.begin(), full.begin() + long(n));
      (void)readClipInfo(cut, why);
    }
}

}  // namespace
