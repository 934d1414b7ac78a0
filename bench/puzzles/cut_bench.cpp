// Cutting a 512 x 512 classic picture into 16 pieces (what the puzzle page does while its loading
// cover shows) against its peer in the same run: one pass that reads every picture pixel and
// writes it to a new texture through the same pixel calls, the floor of touching the board once.
// BM_OutlinesOfAPiece is the hit-area outline of one piece.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/render/texture.h"
#include "puzzles/classic_cut.h"
#include "puzzles/game_page.h"

namespace {

constexpr int kSide = 512;

// A 4 x 4 cut with a round tab on every inner edge, as the generated masks are.
const engine::Texture& mask() {
  static const auto t = [] {
    auto m = std::make_unique<engine::Texture>(kSide, kSide);
    const float cell = kSide / 4.0f, r = 0.2f * cell;
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) {
        int i = int(float(x) / cell), j = int(float(y) / cell);
        const float fx = float(x) - (float(i) + 1) * cell, fy = float(y) - (float(j) + 0.5f) * cell;
        if (i < 3 && fx * fx + fy * fy <= r * r) ++i;  // the right neighbour's tab reaches in
        m->setPixel(x, y, Tessaro::GamePage::ValidColorList[size_t(j * 4 + i)].to32());
      }
    return m;
  }();
  return *t;
}

const engine::Texture& picture() {
  static const auto t = [] {
    auto p = std::make_unique<engine::Texture>(kSide, kSide);
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) p->setPixel(x, y, {uint8_t(x / 2), uint8_t(y / 2), 180, 255});
    return p;
  }();
  return *t;
}

void BM_CutSixteenPieces(benchmark::State& state) {
  for (auto _ : state) {
    auto cut = Tessaro::cutClassic(picture(), mask(), 16, Tessaro::GamePage::ValidColorList, engine::Color::white());
    benchmark::DoNotOptimize(cut.board.get());
  }
}
BENCHMARK(BM_CutSixteenPieces)->Unit(benchmark::kMillisecond);

void BM_CopyEveryPixelOnce(benchmark::State& state) {
  for (auto _ : state) {
    auto copy = std::make_shared<engine::Texture>(kSide, kSide);
    for (int x = 0; x < kSide; ++x)
      for (int y = 0; y < kSide; ++y) copy->setPixel(x, y, picture().getPixel(x, y));
    copy->apply();
    benchmark::DoNotOptimize(copy.get());
  }
}
BENCHMARK(BM_CopyEveryPixelOnce)->Unit(benchmark::kMillisecond);

void BM_OutlinesOfAPiece(benchmark::State& state) {
  auto cut = Tessaro::cutClassic(picture(), mask(), 16, Tessaro::GamePage::ValidColorList, engine::Color::white());
  for (auto _ : state) benchmark::DoNotOptimize(Tessaro::opaqueOutlines(*cut.pieces[5].texture));
}
BENCHMARK(BM_OutlinesOfAPiece)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
