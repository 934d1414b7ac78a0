// The real colouring page on the offscreen software renderer at 1080×1920, a catalogue picture with
// ten filled regions and twenty finished strokes: the frame where the stroke under the finger
// grows by a point, the frame where nothing changes, and the peer, the growing frame with caches
// off (everything redrawn). Whole frames are timed (input, ticks, draw); ratios are printed.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "paint_bench_page.h"

#include "platform/render/renderer.h"

namespace {
using namespace engine;
using Clock = std::chrono::steady_clock;

struct Page : benchpage::Page {
  Page() {
    if (pc) paintAWhile();
  }
};

double growMs = 0, stillMs = 0, redrawMs = 0;

// One page for every run: painting it takes hundreds of frames.
std::unique_ptr<Page> shared;
Page* page() {
  if (!shared) shared = std::make_unique<Page>();
  return shared->pc ? shared.get() : nullptr;
}

void counters(benchmark::State& state, Page& page) {
  const RenderStats& s = page.game->game().renderer().stats();
  state.counters["live"] = s.drawnLive;
  state.counters["baked"] = s.baked;
  state.counters["rebuilds"] = s.cacheRebuilds;
  state.counters["triangles"] = double(s.triangles);
  state.counters["uploaded"] = double(s.texelsUploaded);
}

// Times `step` alone in every iteration; `between` runs untimed before it.
template <class Between, class Step>
void timeFrames(benchmark::State& state, Page& page, double& out, Between between, Step step) {
  double total = 0;
  int64_t frames = 0;
  for (auto _ : state) {
    between();
    const auto t0 = Clock::now();
    step();
    const double s = std::chrono::duration<double>(Clock::now() - t0).count();
    state.SetIterationTime(s);
    total += s;
    ++frames;
  }
  out = frames ? 1000 * total / double(frames) : 0;
  counters(state, page);
}

void growing(benchmark::State& state, bool caches, double& out) {
  Page* p = page();
  if (!p) return state.SkipWithError("the colouring page did not load");
  p->game->game().renderer().setCachesEnabled(caches);
  p->startStroke();
  if (!p->pc->currentLineRenderer) return state.SkipWithError("no stroke under the finger");
  timeFrames(state, *p, out, [&] { p->restartIfLong(); }, [&] { p->growOne(); });
  p->finishStroke();
  p->game->game().renderer().setCachesEnabled(true);
  p->game->frame(3);
}

void BM_PageFrameGrowOneStroke(benchmark::State& state) { growing(state, true, growMs); }
void BM_PageFrameRedrawEverything(benchmark::State& state) { growing(state, false, redrawMs); }

void BM_PageFrameNothingChanges(benchmark::State& state) {
  Page* p = page();
  if (!p) return state.SkipWithError("the colouring page did not load");
  timeFrames(state, *p, stillMs, [] {}, [&] { p->game->frame(); });
}

BENCHMARK(BM_PageFrameGrowOneStroke)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);
BENCHMARK(BM_PageFrameNothingChanges)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);
BENCHMARK(BM_PageFrameRedrawEverything)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);
}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  shared.reset();
  if (redrawMs > 0)
    std::printf("page frame, 1080x1920 software: grow one stroke %.2f ms, nothing changes %.2f ms, redraw everything "
                "%.2f ms; grow/redraw %.3f, still/redraw %.3f\n",
                growMs, stillMs, redrawMs, growMs / redrawMs, stillMs / redrawMs);
  return 0;
}
