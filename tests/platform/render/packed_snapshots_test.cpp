// Deflated snapshots: what is read back is what went in (deflated or not yet), undone ones go, and
// past the budget the oldest thin out first with their spacing doubling.
#include "platform/render/packed_snapshots.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

constexpr int kW = 300, kH = 500;  // larger than a slice: deflated over several steps

// A picture like a child's page: flat areas, a few edges, a patch of noise (a crayon's grain).
std::vector<uint32_t> picture(size_t seed) {
  std::vector<uint32_t> p(size_t(kW) * kH);
  uint32_t noise = uint32_t(seed) * 2654435761u + 1;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      uint32_t& c = p[size_t(y) * kW + size_t(x)];
      c = 0xff000000u | (y < int(seed % kH) ? 0xe04030u : 0x3070c0u);
      if (x > 100 && x < 140 && y > 200 && y < 260) c ^= (noise = noise * 1664525u + 1013904223u) >> 8;
    }
  return p;
}

std::vector<uint32_t> readAll(PackedSnapshots& shots, size_t items, bool all) {
  std::vector<uint32_t> out(size_t(kW) * kH, 0);
  int next = 0;
  if (!shots.startUnpack(items)) return {};
  for (int step = 0; step < 2 * kH; ++step) {
    const bool done = shots.unpack(
        [&](int y, int n, const uint32_t* rows) {
          EXPECT_EQ(y, next);
          std::copy(rows, rows + size_t(n) * kW, out.begin() + std::ptrdiff_t(size_t(y) * kW));
          next = y + n;
        },
        all);
    if (done) return out;
    if (!shots.unpacking()) return {};
  }
  return {};
}

TEST(PackedSnapshots, WhatIsReadBackIsWhatWentIn) {
  PackedSnapshots shots;
  shots.add(16, picture(16), kW, kH);
  EXPECT_EQ(readAll(shots, 16, false), picture(16)) << "still raw";
  shots.work();  // a slice: neither raw nor deflated throughout
  shots.add(32, picture(32), kW, kH);  // deflates the one before it to the end
  shots.finish();
  EXPECT_LT(shots.bytes(), size_t(kW) * kH * 4 / 10) << "deflated";
  for (bool all : {false, true}) {
    EXPECT_EQ(readAll(shots, 16, all), picture(16));
    EXPECT_EQ(readAll(shots, 32, all), picture(32));
  }
  EXPECT_TRUE(readAll(shots, 48, true).empty()) << "none of 48 items";
}

TEST(PackedSnapshots, UndoneOnesGoAndAReadOfOneEndsWithIt) {
  PackedSnapshots shots;
  for (size_t items : {16, 32, 48, 64}) shots.add(items, picture(items), kW, kH);
  shots.finish();
  ASSERT_TRUE(shots.startUnpack(48));
  EXPECT_FALSE(shots.unpack([](int, int, const uint32_t*) {}));  // a slice of it
  shots.dropAbove(40);
  EXPECT_EQ(shots.items(), (std::vector<size_t>{16, 32}));
  EXPECT_FALSE(shots.unpacking());
  EXPECT_FALSE(shots.unpack([](int, int, const uint32_t*) {}));
  EXPECT_EQ(shots.newestBelow(33), std::optional<size_t>(32));
  EXPECT_EQ(shots.newestBelow(32), std::optional<size_t>(16));
  EXPECT_EQ(shots.newestBelow(16), std::nullopt);
}

TEST(PackedSnapshots, TheThinnestIsTheOldestAtTheFinestSpacing) {
  struct Case {
    std::vector<size_t> items;
    size_t drop;
  } cases[] = {
      {{16, 32, 48, 64}, 0},   // the oldest odd multiple of 16
      {{32, 48, 64, 96}, 1},   // 48, the only one
      {{32, 64, 96, 128}, 0},  // all multiples of 32: the oldest
      {{64, 128, 144}, 2},     // the newest of these when it alone is at the finest
      {{16}, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(PackedSnapshots::thinnest(c.items), c.drop) << c.items.front();
}

TEST(PackedSnapshots, PastTheBudgetTheOldestThinWithTheirSpacingDoubling) {
  PackedSnapshots probe;
  probe.add(16, picture(16), kW, kH);
  probe.finish();
  const size_t one = probe.bytes();
  const size_t raw = size_t(kW) * kH * 4;
  PackedSnapshots shots(raw + one * 6);  // one waiting in raw pixels and about six deflated
  for (size_t items = 16; items <= 16 * 40; items += 16) {
    shots.add(items, picture(items), kW, kH);
    EXPECT_LE(shots.bytes(), raw + one * 6 + one) << items;  // deflated sizes differ a little
    shots.finish();
  }
  const std::vector<size_t> kept = shots.items();
  ASSERT_GE(kept.size(), 4u);
  EXPECT_EQ(kept.back(), 16u * 40) << "the newest stays";
  for (size_t i = 1; i + 1 < kept.size(); ++i)
    EXPECT_LE(kept[i + 1] - kept[i], kept[i] - kept[i - 1]) << "spacing grows with age, at " << kept[i];
  EXPECT_LE(kept.front(), 16u * 40 / 4) << "older pictures are still there";
}

}  // namespace
}  // namespace engine::test
