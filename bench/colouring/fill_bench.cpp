// A tap fill on a 1024² colour map: painting one region through the region index (what the page
// does) against its peers measured in the same run, a full scan that compares every pixel and a
// 4 MiB memset (the floor of touching the whole layer once). BM_IndexedVersusScan reports both
// ratios; BM_IndexBuild is the one-off cost when a picture loads.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "colouring/region_index.h"

namespace {

constexpr int kSide = 1024;
using Pixels = std::vector<engine::Color32>;

// A colouring picture: about 70 flat regions of rings and tiles, black outlines between them.
const Pixels& colourMap() {
  static const Pixels map = [] {
    Pixels p(size_t(kSide) * kSide);
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) {
        const int cx = x - 512, cy = y - 512, r2 = cx * cx + cy * cy;
        const int region = (r2 / 9000) % 7 + ((x / 128 + y / 160) % 10) * 7;
        const bool outline = r2 % 9000 < 160 || x % 128 < 3 || y % 160 < 3;
        p[size_t(y) * kSide + size_t(x)] =
            outline ? engine::Color32{0, 0, 0, 255}
                    : engine::Color32{uint8_t(40 + region * 3), uint8_t(200 - region * 2), uint8_t(90 + region), 255};
      }
    return p;
  }();
  return map;
}

// The tapped colour: a middling region, neither the largest nor a sliver.
engine::Color32 tapped() { return colourMap()[size_t(300) * kSide + 300]; }

const Pelanor::RegionIndex& index() {
  static const Pelanor::RegionIndex i(colourMap(), kSide, kSide);
  return i;
}

void indexedFill(Pixels& layer, engine::Color32 colour) {
  if (const auto* region = index().find(tapped())) index().paint(*region, layer, colour);
}

void scanFill(Pixels& layer, engine::Color32 colour) {
  const engine::Color32 t = tapped();
  const Pixels& map = colourMap();
  for (size_t i = 0; i < map.size(); ++i)
    if (map[i] == t) layer[i] = colour;
}

void BM_IndexedFill(benchmark::State& state) {
  Pixels layer(colourMap().size());
  uint8_t shade = 0;
  for (auto _ : state) {
    indexedFill(layer, {shade++, 10, 20, 255});
    benchmark::DoNotOptimize(layer.data());
  }
}

void BM_ScanFill(benchmark::State& state) {
  Pixels layer(colourMap().size());
  uint8_t shade = 0;
  for (auto _ : state) {
    scanFill(layer, {shade++, 10, 20, 255});
    benchmark::DoNotOptimize(layer.data());
  }
}

void BM_Memset4MiB(benchmark::State& state) {
  Pixels layer(colourMap().size());
  int value = 0;
  for (auto _ : state) {
    std::memset(static_cast<void*>(layer.data()), value++ & 0xff, layer.size() * sizeof(engine::Color32));
    benchmark::DoNotOptimize(layer.data());
  }
}

void BM_IndexedVersusScan(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  Pixels layer(colourMap().size());
  double indexed = 0, scan = 0, memset = 0;
  uint8_t shade = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    indexedFill(layer, {shade, 1, 2, 255});
    benchmark::DoNotOptimize(layer.data());
    auto t1 = Clock::now();
    scanFill(layer, {shade, 3, 4, 255});
    benchmark::DoNotOptimize(layer.data());
    auto t2 = Clock::now();
    std::memset(static_cast<void*>(layer.data()), shade, layer.size() * sizeof(engine::Color32));
    benchmark::DoNotOptimize(layer.data());
    auto t3 = Clock::now();
    ++shade;
    indexed += std::chrono::duration<double>(t1 - t0).count();
    scan += std::chrono::duration<double>(t2 - t1).count();
    memset += std::chrono::duration<double>(t3 - t2).count();
  }
  state.counters["scan_over_indexed"] = scan / indexed;
  state.counters["memset_over_indexed"] = memset / indexed;
  const auto* region = index().find(tapped());
  state.counters["region_runs"] = region ? double(region->runs.size()) : 0;
  state.counters["regions"] = double(index().regionCount());
}

void BM_IndexBuild(benchmark::State& state) {
  for (auto _ : state) {
    Pelanor::RegionIndex i(colourMap(), kSide, kSide);
    benchmark::DoNotOptimize(i.regionCount());
  }
}

BENCHMARK(BM_IndexedFill)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScanFill)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Memset4MiB)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IndexedVersusScan)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IndexBuild)->Unit(benchmark::kMillisecond);

}  // namespace
