// The real glow screen on the offscreen software renderer at 1080×1920, over a whole session: 200
// touches already drawn at 16 copies each (3,200 strokes on the canvas), then a 16-copy stroke
// growing by one point a frame under the finger (300 points, then lifted and kept, and the next
// one begun, as a child goes on drawing). Its peer is the same frame with the caches off
// (everything redrawn). Whole frames are timed (input, ticks, draw); the ratio is printed, and
// both sides are checked to draw the same frame.
//
// A long session on the free-drawing screen (1,000 strokes each drawn and undone) shows that
// memory stays bounded: the resident set after 100 and after 1,000 strokes is printed.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <unistd.h>

#include "drawing/drawing_screens.h"
#include "drawing/free_draw_controller.h"
#include "drawing/glow_controller.h"
#include "platform/input/input.h"
#include "platform/io/preference_store.h"
#include "platform/render/renderer.h"
#include "shell/pelanor_config.h"
#include "shell/pref_store.h"
#include "test_game.h"
#include "glow_session.h"

namespace {
using namespace engine;
using namespace benchdrawing;
using Clock = std::chrono::steady_clock;

double growMs = 0, redrawMs = 0;
bool sameFrame = false;
std::unique_ptr<Glow> shared;
Glow* glowScreen() {
  if (!shared) shared = std::make_unique<Glow>();
  return shared->ready() ? shared.get() : nullptr;
}

// Resident memory in MiB, from /proc (0 where there is none).
double residentMiB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  if (!(statm >> pages >> resident)) return 0;
  return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void growing(benchmark::State& state, bool caches, double& out) {
  Glow* g = glowScreen();
  if (!g) return state.SkipWithError("the glow screen did not take its 200 touches");
  g->game->game().renderer().setCachesEnabled(caches);
  g->startStroke();
  double total = 0;
  int64_t frames = 0, rebuilds = 0;
  for (auto _ : state) {
    if (g->moves >= kPoints) {
      g->finishStroke();
      g->startStroke();
    }
    const auto t0 = Clock::now();
    g->growOne();
    const double s = std::chrono::duration<double>(Clock::now() - t0).count();
    state.SetIterationTime(s);
    rebuilds += g->game->game().renderer().stats().cacheRebuilds;
    total += s;
    ++frames;
  }
  out = frames ? 1000 * total / double(frames) : 0;
  const RenderStats& st = g->game->game().renderer().stats();
  if (caches) sameFrame = g->cachedMatchesEverythingRedrawn();
  state.counters["live"] = st.drawnLive;
  state.counters["rebuilds"] = double(rebuilds);
  state.counters["rss_MiB"] = residentMiB();  // 16 surfaces of a stroke as large as the screen are held while it grows
  state.counters["triangles"] = double(st.triangles);
  state.counters["texels"] = double(st.texelsUploaded);
  g->finishStroke();
  g->game->game().renderer().setCachesEnabled(true);
}

void BM_GlowFrame16CopiesGrowing(benchmark::State& state) { growing(state, true, growMs); }
void BM_GlowFrameRedrawEverything(benchmark::State& state) { growing(state, false, redrawMs); }

// One whole stroke of 300 points; the peer redraws 3,200 strokes a frame, so a few frames do.
BENCHMARK(BM_GlowFrame16CopiesGrowing)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kPoints);
BENCHMARK(BM_GlowFrameRedrawEverything)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);

double after100 = 0, after1000 = 0;

void BM_FreeDrawLongSession(benchmark::State& state) {
  for (auto _ : state) {
    Screen screen(Pelanor::kFreeDrawScreen);
    size_t history = 0;
    const bool ran = freeDrawSession(screen, [&](int s, Pelanor::FreeDrawController& fd) {
      if (s == 100) after100 = residentMiB();
      history = fd.HistoryOperations.size();
    });
    if (!ran) return state.SkipWithError("the free-drawing screen did not open");
    after1000 = residentMiB();
    state.counters["history"] = double(history);
  }
  state.counters["rss_after_100_MiB"] = after100;
  state.counters["rss_after_1000_MiB"] = after1000;
}
BENCHMARK(BM_FreeDrawLongSession)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (growMs > 0 && redrawMs > 0)
    std::printf("glow frame, 1080x1920 software, 200 touches x 16 copies + 16 growing copies: %.2f ms, redraw everything %.2f ms, "
                "ratio %.3f (%.1fx faster)\n",
                growMs, redrawMs, growMs / redrawMs, redrawMs / growMs);
  std::printf("the cached frame %s the one with everything redrawn\n", sameFrame ? "matches" : "DIFFERS FROM");
  if (after1000 > 0)
    std::printf("free drawing, 1,000 strokes drawn and undone: resident %.1f MiB after 100, %.1f MiB after 1,000\n",
                after100, after1000);
  return 0;
}
