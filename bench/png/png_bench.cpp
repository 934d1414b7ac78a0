// Saving a work: RGB 1024² at level 1 with the SUB filter (what the game writes) against libpng's
// default settings, measured in the same run. BM_FastVersusDefault reports the time ratio and both
// sizes; the two single benchmarks give each side's own timing.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

#include "platform/io/image_codec.h"

namespace {

constexpr int kSide = 1024;

// A drawn picture: flat colour regions, black outlines, a few soft strokes.
const std::vector<uint8_t>& picture() {
  static const std::vector<uint8_t> rgb = [] {
    std::vector<uint8_t> p(size_t(kSide) * kSide * 3);
    for (int y = 0; y < kSide; ++y) {
      for (int x = 0; x < kSide; ++x) {
        const int cx = x - 512, cy = y - 512, r2 = cx * cx + cy * cy;
        const int region = (r2 / 9000) % 7 + ((x / 128 + y / 160) % 3) * 7;
        uint8_t c[3] = {uint8_t(40 + region * 9), uint8_t(200 - region * 7), uint8_t(90 + (region * 37) % 160)};
        const bool outline = r2 % 9000 < 160 || x % 128 < 3 || y % 160 < 3;
        const bool stroke = std::abs((x + 2 * y) % 300 - 150) < 6;
        uint8_t* out = &p[(size_t(y) * kSide + x) * 3];
        for (int i = 0; i < 3; ++i) {
          int v = outline ? 0 : c[i];
          if (stroke && !outline) v = (v + 255 - (x % 40)) / 2;  // a brush stroke with a soft gradient
          out[i] = uint8_t(v);
        }
      }
    }
    return p;
  }();
  return rgb;
}

const engine::PngEncodeOptions kFast{};                     // level 1, SUB
const engine::PngEncodeOptions kLibpngDefault{-1, false};  // zlib default level, libpng's filter choice

void encodeWith(benchmark::State& state, const engine::PngEncodeOptions& options) {
  size_t size = 0;
  for (auto _ : state) {
    auto r = engine::encodePngRgb(picture(), kSide, kSide, engine::RowOrder::BottomFirst, options);
    size = r.bytes.size();
    benchmark::DoNotOptimize(r.bytes.data());
  }
  state.counters["bytes"] = double(size);
}

void BM_EncodeFast(benchmark::State& state) { encodeWith(state, kFast); }
void BM_EncodeLibpngDefault(benchmark::State& state) { encodeWith(state, kLibpngDefault); }

void BM_FastVersusDefault(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  double fast = 0, slow = 0;
  size_t fastBytes = 0, slowBytes = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    auto a = engine::encodePngRgb(picture(), kSide, kSide, engine::RowOrder::BottomFirst, kFast);
    auto t1 = Clock::now();
    auto b = engine::encodePngRgb(picture(), kSide, kSide, engine::RowOrder::BottomFirst, kLibpngDefault);
    auto t2 = Clock::now();
    fast += std::chrono::duration<double>(t1 - t0).count();
    slow += std::chrono::duration<double>(t2 - t1).count();
    fastBytes = a.bytes.size();
    slowBytes = b.bytes.size();
  }
  state.counters["default_over_fast_time"] = slow / fast;
  state.counters["fast_bytes"] = double(fastBytes);
  state.counters["default_bytes"] = double(slowBytes);
  state.counters["fast_over_default_size"] = double(fastBytes) / double(slowBytes);
}

BENCHMARK(BM_EncodeFast)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeLibpngDefault)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FastVersusDefault)->Unit(benchmark::kMillisecond);

}  // namespace
