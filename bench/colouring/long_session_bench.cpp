// A long colouring session on the real page at 1080×1920 (software renderer): a thousand fills and
// a thousand strokes, interleaved, then the frames a child makes next — nothing changing, an undo,
// a zoom step, a pan step — each against its peer in the same run, the same frame with the caches
// off (everything drawn). Also the idle frame zoomed twelve times against the idle frame at the
// starting zoom, and the memory after the session against the freshly opened page. Medians of
// every timed frame; the table at the end gives ours, the peer, the ratio and the goal.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>

#include "paint_bench_page.h"

namespace {
using namespace engine;
using Clock = std::chrono::steady_clock;

double residentMb() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double peakMb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_maxrss) / 1024.0;
}

struct LongPage : benchpage::Page {
  double freshMb = 0, sessionMb = 0;
  std::vector<Vector2> taps;

  LongPage() {
    if (!pc) return;
    game->frame(3);
    freshMb = residentMb();
    taps = regionTaps();
    Pelanor::Config& config = Pelanor::Config::sharedConfig();
    // GLIMMERBY_SESSION_STEPS: fewer steps for a quick look (a profile); a thousand by default.
    const char* steps = std::getenv("GLIMMERBY_SESSION_STEPS");
    const int n = steps ? std::max(1, std::atoi(steps)) : 1000;
    for (int i = 0; i < n; ++i) {
      pc->OnSelectMode("Fill");
      config.currentColor = colour(size_t(i));
      game->tap(taps[size_t(i) % taps.size()]);
      pc->OnSelectMode("Free");
      config.currentColor = colour(size_t(i) + 3);
      stroke(i);
    }
    pc->OnSelectMode("Fill");
    game->frame(3);
    sessionMb = residentMb();
  }
  // A short wavy stroke somewhere over the picture, clear of the buttons at its lower corners.
  void stroke(int i) {
    const float x = 200 + float((i * 37) % 600), y = 620 + float((i * 53) % 700);
    game->press({x, y});
    for (int k = 1; k <= 6; ++k) game->move({x + 18 * float(k), y + 14 * std::sin(float(k + i))});
    game->release({x + 110, y});
  }
  void setCaches(bool on) { game->game().renderer().setCachesEnabled(on); }
};

std::unique_ptr<LongPage> shared;
LongPage* page() {
  if (!shared) shared = std::make_unique<LongPage>();
  return shared->pc ? shared.get() : nullptr;
}

std::map<std::string, std::vector<double>> samples;  // milliseconds a frame, by case
std::map<int, double> zoomedMb;  // resident memory after idle frames, by zoom

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : 0.5 * (v[v.size() / 2 - 1] + v[v.size() / 2]);
}

// Times `step` alone in every iteration; `between` runs untimed before it.
template <class Between, class Step>
void timeFrames(benchmark::State& state, const std::string& name, Between between, Step step) {
  LongPage* p = page();
  if (!p) return state.SkipWithError("the colouring page did not load");
  auto& out = samples[name];
  for (auto _ : state) {
    between();
    const auto t0 = Clock::now();
    step();
    const double s = std::chrono::duration<double>(Clock::now() - t0).count();
    state.SetIterationTime(s);
    out.push_back(1000 * s);
    if (std::getenv("GLIMMERBY_SESSION_TRACE")) {
      const RenderStats& st = p->game->game().renderer().stats();
      std::fprintf(stderr, "%s: %.1f ms, baked %d, live %d, rebuilds %d, rewinds %d, uploaded %lld, triangles %lld\n",
                   name.c_str(), 1000 * s, st.baked, st.drawnLive, st.cacheRebuilds, st.cacheRewinds,
                   (long long)st.texelsUploaded, (long long)st.triangles);
    }
  }
  const RenderStats& st = p->game->game().renderer().stats();
  state.counters["live"] = st.drawnLive;
  state.counters["baked"] = st.baked;
  state.counters["rebuilds"] = st.cacheRebuilds;
  state.counters["rewinds"] = st.cacheRewinds;
}

// Ours with the caches on, then the peer with them off, the same frames.
template <class Between, class Step>
void bothWays(benchmark::State& state, const std::string& name, Between between, Step step) {
  LongPage* p = page();
  if (!p) return state.SkipWithError("the colouring page did not load");
  const bool peer = state.range(0) == 0;
  p->setCaches(!peer);
  p->game->frame(2);
  timeFrames(state, name + (peer ? "/peer" : "/ours"), between, step);
  p->setCaches(true);
  p->game->frame(2);
}

void BM_LongStill(benchmark::State& state) {
  bothWays(state, "still", [] {}, [] { page()->game->frame(); });
}

// A stroke is drawn and settles untimed; the undo that takes it back is the timed frame.
void BM_LongUndo(benchmark::State& state) {
  int i = 0;
  bothWays(
      state, "undo",
      [&] {
        LongPage* p = page();
        p->pc->OnSelectMode("Free");
        p->stroke(i++);
        p->pc->OnSelectMode("Fill");
        p->game->frame(2);
      },
      [] {
        page()->pc->ClearLastOne();
        page()->game->frame();
      });
}

void BM_LongZoom(benchmark::State& state) {
  bool in = true;
  bothWays(state, "zoom", [] {}, [&] {
    page()->pc->Zoom(in);
    in = !in;
    page()->game->frame();
  });
}

// Zoomed in twice, the finger pans in Fill mode, a step a frame.
void BM_LongPan(benchmark::State& state) {
  LongPage* p = page();
  if (!p) return state.SkipWithError("the colouring page did not load");
  p->pc->Zoom(true);
  p->pc->Zoom(true);
  p->game->frame(2);
  const Vector2 from{540, 1000};
  p->game->press(from);
  p->game->move(from + Vector2{20, 0});
  int k = 0;
  bothWays(state, "pan", [] {}, [&] {
    ++k;
    page()->game->game().input().move(0, from + Vector2{20 + 40 * std::sin(float(k) * 0.3f), 30 * std::cos(float(k) * 0.2f)});
    page()->game->frame();
  });
  p->game->release(from);
  p->pc->Zoom(false);
  p->pc->Zoom(false);
  p->game->frame(2);
}

// Idle frames at the starting zoom (arg 1) and zoomed twelve times (arg 12), once settled.
void BM_LongIdleZoomed(benchmark::State& state) {
  LongPage* p = page();
  if (!p) return state.SkipWithError("the colouring page did not load");
  const bool zoomed = state.range(0) == 12;
  for (int z = 0; zoomed && z < 4; ++z) p->pc->Zoom(true);
  p->game->frame(300);  // time for the exact bake to catch up
  timeFrames(state, zoomed ? "idle/12x" : "idle/1x", [] {}, [] { page()->game->frame(); });
  zoomedMb[zoomed ? 12 : 1] = residentMb();
  for (int z = 0; zoomed && z < 4; ++z) p->pc->Zoom(false);
  p->game->frame(3);
}

BENCHMARK(BM_LongStill)->Arg(1)->Arg(0)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LongUndo)->Arg(1)->Arg(0)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LongZoom)->Arg(1)->Arg(0)->Iterations(6)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LongPan)->Arg(1)->Arg(0)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LongIdleZoomed)->Arg(1)->Arg(12)->Iterations(30)->UseManualTime()->Unit(benchmark::kMillisecond);

void row(const char* work, double ours, double peer, const char* unit, const char* goal, bool met) {
  std::printf("| %-34s | %9.2f %-2s | %9.2f %-2s | %7.3f | %-22s | %-4s |\n", work, ours, unit, peer, unit,
              peer > 0 ? ours / peer : 0, goal, met ? "yes" : "no");
}
}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (!shared || !shared->pc) return 0;
  std::printf("\nlong session, 1080x1920 software, 1000 fills + 1000 strokes (medians)\n");
  std::printf("| %-34s | %12s | %12s | %7s | %-22s | %-4s |\n", "work", "ours", "peer", "ratio", "goal", "met");
  for (const char* c : {"still", "undo", "zoom", "pan"}) {
    const double ours = median(samples[std::string(c) + "/ours"]), peer = median(samples[std::string(c) + "/peer"]);
    row((std::string(c) + " frame vs drawing everything").c_str(), ours, peer, "ms", "under 16.7 ms", ours < 16.7);
  }
  const double z1 = median(samples["idle/1x"]), z12 = median(samples["idle/12x"]);
  row("idle frame 12x vs 1x", z12, z1, "ms", "ratio at most 1.5", z1 > 0 && z12 / z1 <= 1.5);
  row("memory idle 12x vs 1x", zoomedMb[12], zoomedMb[1], "MB", "ratio at most 1.1", zoomedMb[12] <= 1.1 * zoomedMb[1]);
  row("memory after session vs fresh page", shared->sessionMb, shared->freshMb, "MB", "ratio at most 1.3",
      shared->sessionMb / shared->freshMb <= 1.3);
  std::printf("peak resident %.1f MB\n", peakMb());
  shared.reset();
  return 0;
}
