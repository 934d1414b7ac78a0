// The real colouring page on the offscreen software renderer at 1080×1920, a catalogue picture with
// ten filled regions and twenty finished strokes: the frame where the stroke under the finger
// grows by a point, the frame where nothing changes, and the peer, the growing frame with caches
// off (everything redrawn). Whole frames are timed (input, ticks, draw); ratios are printed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <unordered_map>

#include "colouring/paint_controller.h"
#include "colouring/paint_screen.h"
#include "platform/input/input.h"
#include "platform/io/preference_store.h"
#include "platform/render/renderer.h"
#include "shell/pelanor_config.h"
#include "shell/pref_store.h"
#include "test_game.h"

namespace {
using namespace engine;
using Clock = std::chrono::steady_clock;

struct Page {
  std::unique_ptr<enginetest::TestGame> game = std::make_unique<enginetest::TestGame>();
  Pelanor::PrefStoreAdapter<PreferenceStore> prefs{game->game().store()};
  Pelanor::PaintController* pc = nullptr;
  int moves = 0;
  size_t historyBefore = 0;

  Page() {
    game->log().setEchoToStderr(false);
    Pelanor::Config& config = Pelanor::Config::sharedConfig();
    const std::string assets = game->engine().paths().assets;
    config.startRun(assets, &prefs);
    game->engine().screens().add("PaintGamePage", [](Engine& e) { Pelanor::buildPaintGamePage(e); });
    config.albumFolder = "sea";
    config.textureName = "whale";
    config.ImageUrl = assets + "/sea/whale_color.png";
    config.svgUrl = assets + "/sea/whale_svg.svg";
    config.isNewTexture = true;
    if (!game->open("PaintGamePage")) return;
    pc = game->engine().find("Scripts")->get<Pelanor::PaintController>();
    for (int i = 0; i < 600 && pc && !pc->loadHistory; ++i) game->frame();
    if (!pc || !pc->loadHistory) {
      pc = nullptr;
      return;
    }
    game->frame(2);
    paintAWhile();
  }
  ~Page() { Pelanor::Config::sharedConfig().attachStore(nullptr); }

  Vector2 cellOnScreen(int column, int row) const {
    const Pelanor::Config& config = Pelanor::Config::sharedConfig();
    const Vector3 s = game->engine().find("Canvas/ImageScaler")->localPosition();
    return game->toScreen({s.x + (float(column - config.Width / 2) + 0.5f) * pc->scale,
                           s.y + (float(row - config.Height / 2) + 0.5f) * pc->scale});
  }

  // The middle of a wide run of each of the ten biggest regions (neither outline nor paper).
  std::vector<Vector2> regionTaps() const {
    const Pelanor::Config& config = Pelanor::Config::sharedConfig();
    struct Seen {
      size_t pixels = 0;
      int column = -1, row = -1, run = 0;
    };
    std::unordered_map<uint32_t, Seen> seen;
    for (int y = 0; y < config.Height; ++y)
      for (int x = 0; x < config.Width;) {
        const Color32 c = pc->colors[size_t(y) * size_t(config.Width) + size_t(x)];
        int end = x;
        while (end < config.Width && pc->colors[size_t(y) * size_t(config.Width) + size_t(end)] == c) ++end;
        if (!(c.r == 0 && c.g == 0 && c.b == 0) && !(c == Color32{255, 255, 255, 255})) {
          Seen& s = seen[c.packed()];
          s.pixels += size_t(end - x);
          if (end - x > s.run) s = {s.pixels, (x + end) / 2, y, end - x};
        }
        x = end;
      }
    std::vector<Seen> all;
    for (auto& kv : seen) all.push_back(kv.second);
    std::sort(all.begin(), all.end(), [](const Seen& a, const Seen& b) { return a.pixels > b.pixels; });
    std::vector<Vector2> taps;
    for (size_t i = 0; i < all.size() && i < 10; ++i) taps.push_back(cellOnScreen(all[i].column, all[i].row));
    return taps;
  }

  static Color32 colour(size_t i) {
    static constexpr Color32 kPalette[] = {{230, 40, 40, 255}, {40, 200, 60, 255}, {30, 90, 250, 255},
                                           {250, 200, 30, 255}, {160, 60, 220, 255}, {250, 130, 30, 255}};
    return kPalette[i % std::size(kPalette)];
  }

  // Five rounds of two fills and four wavy strokes: fill layers and strokes interleave in the stack.
  void paintAWhile() {
    Pelanor::Config& config = Pelanor::Config::sharedConfig();
    const auto taps = regionTaps();
    size_t tap = 0;
    for (int round = 0; round < 5; ++round) {
      pc->OnSelectMode("Fill");
      for (int f = 0; f < 2 && tap < taps.size(); ++f) {
        config.currentColor = colour(tap);
        game->tap(taps[tap++]);
      }
      pc->OnSelectMode("Free");
      for (int s = 0; s < 4; ++s) {
        config.currentColor = colour(size_t(round * 4 + s + 3));
        const float y = 600 + 160 * float(round) + 35 * float(s);
        game->press({260, y});  // right of the zoom buttons
        for (int i = 1; i <= 40; ++i) game->move({260 + 14 * float(i), y + 30 * std::sin(float(i) * 0.4f)});
        game->release({820, y});
      }
    }
    game->frame(3);
  }

  // The live stroke: pressed and dragged past the threshold, outside the timing.
  void startStroke() {
    moves = 0;
    historyBefore = pc->HistoryOperations.size();
    game->press({300, 1000});
    game->move({330, 1000});
    game->frame(2);
  }
  // After sixty points the stroke is lifted and undone, so every run times the same stack.
  void restartIfLong() {
    if (moves < 60) return;
    finishStroke();
    startStroke();
  }
  void finishStroke() {
    game->release({330 + 10 * float(moves), 1000});
    if (pc->HistoryOperations.size() > historyBefore) pc->ClearLastOne();  // never a finished stroke
    game->frame(3);
  }
  void growOne() {
    ++moves;
    game->game().input().move(0, {330 + 10 * float(moves), 1000 + 40 * std::sin(float(moves) * 0.25f)});
    game->frame();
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
