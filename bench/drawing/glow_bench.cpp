// The real glow screen on the offscreen software renderer at 1080×1920, a canvas already holding
// 200 finished strokes: the frame where a 16-copy stroke grows by one point under the finger (up to
// 300 points, then lifted and started again), and its peer, the same frame with caches off
// (everything redrawn). Whole frames are timed (input, ticks, draw); the ratio is printed.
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

namespace {
using namespace engine;
using Clock = std::chrono::steady_clock;

constexpr int kFinished = 200, kCopies = 16, kPoints = 300;

struct Screen {
  std::unique_ptr<enginetest::TestGame> game = std::make_unique<enginetest::TestGame>();
  Pelanor::PrefStoreAdapter<PreferenceStore> prefs{game->game().store()};

  explicit Screen(const char* name) {
    game->log().setEchoToStderr(false);
    Pelanor::Config::sharedConfig().startRun(game->engine().paths().assets, &prefs);
    Pelanor::addDrawingScreens(game->engine().screens());
    game->open(name);
    game->frame(2);
  }
  ~Screen() { Pelanor::Config::sharedConfig().attachStore(nullptr); }
  Input& input() { return game->game().input(); }
};

struct Glow : Screen {
  Pelanor::GlowController* glow = nullptr;
  int moves = 0;

  Glow() : Screen(Pelanor::kGlowScreen) {
    Node* host = game->engine().find("Canvas/GlowController");
    glow = host ? host->get<Pelanor::GlowController>() : nullptr;
    if (!glow) return;
    // 200 wavy one-copy strokes across the canvas, each of 60 points.
    for (int s = 0; s < kFinished; ++s) {
      const float y = 300 + 7 * float(s);
      game->press({100, y});
      for (int i = 1; i <= 60; ++i) game->move({100 + 14 * float(i), y + 25 * std::sin(float(i) * 0.35f + float(s))});
      game->release({940, y});
    }
    while (glow->nPathPerStroke != kCopies) glow->UpdateMode();
    game->frame(3);
  }
  bool ready() const { return glow && glow->HistoryOperations.size() == size_t(kFinished); }

  // A spiral out from near the middle: every copy stays on screen.
  Vector2 at(int i) const {
    const float t = float(i) * 0.06f;
    return {540 + (60 + 1.2f * float(i)) * std::cos(t), 960 + (60 + 1.2f * float(i)) * std::sin(t)};
  }
  void startStroke() {
    moves = 0;
    game->press(at(0));
    game->frame();
  }
  // The 16 copies are lifted and taken away again, so every run draws over the same 200 strokes.
  void finishStroke() {
    game->release(at(moves));
    game->frame(2);
    auto& history = glow->HistoryOperations;
    while (history.size() > size_t(kFinished)) {
      if (Node* n = history.back().get()) n->destroy();
      history.pop_back();
    }
    game->frame(2);
  }
  void growOne() {
    ++moves;
    input().move(0, at(moves));
    game->frame();
  }
};

double growMs = 0, redrawMs = 0;
std::unique_ptr<Glow> shared;
Glow* glowScreen() {
  if (!shared) shared = std::make_unique<Glow>();
  return shared->ready() ? shared.get() : nullptr;
}

void growing(benchmark::State& state, bool caches, double& out) {
  Glow* g = glowScreen();
  if (!g) return state.SkipWithError("the glow screen did not take its 200 strokes");
  g->game->game().renderer().setCachesEnabled(caches);
  g->startStroke();
  double total = 0;
  int64_t frames = 0;
  for (auto _ : state) {
    if (g->moves >= kPoints) {
      g->finishStroke();
      g->startStroke();
    }
    const auto t0 = Clock::now();
    g->growOne();
    const double s = std::chrono::duration<double>(Clock::now() - t0).count();
    state.SetIterationTime(s);
    total += s;
    ++frames;
  }
  out = frames ? 1000 * total / double(frames) : 0;
  const RenderStats& st = g->game->game().renderer().stats();
  state.counters["live"] = st.drawnLive;
  state.counters["triangles"] = double(st.triangles);
  g->finishStroke();
  g->game->game().renderer().setCachesEnabled(true);
}

void BM_GlowFrame16CopiesGrowing(benchmark::State& state) { growing(state, true, growMs); }
void BM_GlowFrameRedrawEverything(benchmark::State& state) { growing(state, false, redrawMs); }

// Frames are slow enough that a few hundred give a steady mean: one whole stroke of 300 points.
BENCHMARK(BM_GlowFrame16CopiesGrowing)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kPoints);
BENCHMARK(BM_GlowFrameRedrawEverything)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);

// Resident memory in MiB, from /proc (0 where there is none).
double residentMiB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  if (!(statm >> pages >> resident)) return 0;
  return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double after100 = 0, after1000 = 0;

void BM_FreeDrawLongSession(benchmark::State& state) {
  for (auto _ : state) {
    Screen screen(Pelanor::kFreeDrawScreen);
    Node* host = screen.game->engine().find("Canvas/FreeDrawController");
    auto* fd = host ? host->get<Pelanor::FreeDrawController>() : nullptr;
    if (!fd) return state.SkipWithError("the free-drawing screen did not open");
    const char* pens[] = {"Color", "WaterColor", "Magic", "Eraser"};
    for (int s = 1; s <= 1000; ++s) {
      fd->OnSelectMode(pens[s % 4]);
      const float y = 900 + float(s % 40) * 10;
      screen.game->press({150, y});
      for (int i = 1; i <= 6; ++i) screen.game->move({150 + 126 * float(i), y + 40 * std::sin(float(i) * 1.2f)});
      screen.game->release({910, y});
      // Every second stroke stays a while before it is undone, so the canvas is never empty.
      if (s % 2 == 0) {
        fd->ClearLastOne();
        fd->ClearLastOne();
        screen.game->frame();
      }
      if (s == 100) after100 = residentMiB();
    }
    after1000 = residentMiB();
    state.counters["history"] = double(fd->HistoryOperations.size());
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
    std::printf("glow frame, 1080x1920 software, 200 strokes + 16 growing copies: %.2f ms, redraw everything %.2f ms, "
                "ratio %.3f (%.1fx faster)\n",
                growMs, redrawMs, growMs / redrawMs, redrawMs / growMs);
  if (after1000 > 0)
    std::printf("free drawing, 1,000 strokes drawn and undone: resident %.1f MiB after 100, %.1f MiB after 1,000\n",
                after100, after1000);
  return 0;
}
