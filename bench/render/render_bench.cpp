// A busy drawing page on the software renderer at 1080×1920: 8 full-size layers and 200 finished
// strokes of 100 points under a RenderCache, plus one stroke under the finger. The peer is the
// same frame with caches off (everything redrawn); the ratio grow-one / redraw-all is printed.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/raw_image.h"
#include "platform/render/render_cache.h"
#include "platform/render/renderer.h"
#include "platform/render/stroke_renderer.h"

namespace {
using namespace engine;

// engine is declared before renderer because the renderer is created with the engine's log;
// members are destroyed in reverse, so the log outlives it. live is a plain pointer to a component
// on a node under canvas.
struct Page {
  Engine engine;
  std::unique_ptr<Renderer> renderer = Renderer::createOffscreen(1080, 1920, &engine.log());
  StrokeRenderer* live = nullptr;
  std::vector<std::shared_ptr<Texture>> layers;

  Page() {
    renderer->install(engine);
    Node* cam = engine.createRoot("Main Camera");
    // 540 units across 1080 pixels makes a unit two pixels, so a 540 by 960 layer fills the frame.
    cam->add<Camera>()->worldWidth = 540;
    Node* canvas = engine.createRoot("canvas");
    canvas->add<RenderCache>()->clearColor = Color::white();
    for (int l = 0; l < 8; ++l) {
      // A fill layer: a quarter of it painted, the rest clear.
      auto tex = std::make_shared<Texture>(1080, 1920);
      // Each band is 480 rows high and starts 200 above the last, so neighbours overlap by 280
      // rows; layer 7 ends at row 1879, inside the 1920.
      for (int y = l * 200; y < l * 200 + 480; ++y)
        for (auto& p : tex->row(y)) p = Color32{uint8_t(30 * l), 120, uint8_t(255 - 30 * l), 255};
      tex->markDirty({0, 0, 1080, 1920});
      tex->apply();
      layers.push_back(tex);
      Node* n = canvas->createChild("layer");
      n->rect().sizeDelta = {540, 960};
      n->setDrawOrder(10 + l);
      n->add<RawImage>()->texture = tex;
    }
    // Orders run 20 to 219, above the layers' 10 to 17 and below the live stroke's 500, so growing
    // the live stroke changes only what is drawn last.
    for (int s = 0; s < 200; ++s) {
      auto* st = canvas->createChild("stroke")->add<StrokeRenderer>();
      st->startWidth = st->endWidth = 15;
      st->startColor = st->endColor = {float(s % 7) / 7, 0.5f, float(s % 3) / 3, 1};
      st->setSortingOrder(20 + s);
      for (int i = 0; i < 100; ++i)
        st->addPosition({-250.0f + 5.0f * float(i), -450.0f + 4.5f * float(s) + 20 * std::sin(float(i) * 0.2f)});
    }
    live = canvas->createChild("live")->add<StrokeRenderer>();
    live->startWidth = live->endWidth = 15;
    live->startColor = live->endColor = {1, 0, 0, 1};
    live->setSortingOrder(500);
  }
  // Adds one point per frame and starts over at 100, so the live stroke never outgrows a finished
  // one. At i = 100 the count is also 100: the points are cleared and x returns to -250.
  void grow(int i) {
    if (live->positionCount() >= 100) live->setPositionCount(0);
    live->addPosition({-250.0f + 5.0f * float(i % 100), 100 + 30 * std::cos(float(i) * 0.3f)});
  }
};

double growMs = 0, redrawMs = 0;

// The library may call this several times while it settles on an iteration count. Each call builds
// a new page outside the timed loop and overwrites out, so the last call's mean remains.
double run(benchmark::State& state, bool caches, double& out) {
  Page page;
  if (!page.renderer) {
    state.SkipWithError("no offscreen renderer");
    return 0;
  }
  page.renderer->setCachesEnabled(caches);
  for (int i = 0; i < 3; ++i) page.renderer->drawFrame(page.engine);  // warm: uploads, bakes
  int i = 0;
  int64_t frames = 0;
  // Timed here as well as by the library, because main needs both means after the benchmarks have
  // finished.
  const auto t0 = std::chrono::steady_clock::now();
  for (auto _ : state) {
    page.grow(i++);
    page.renderer->drawFrame(page.engine);
    ++frames;
  }
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  out = frames ? ms / double(frames) : 0;
  state.counters["triangles"] = double(page.renderer->stats().triangles);
  state.counters["live"] = page.renderer->stats().drawnLive;
  return out;
}

void BM_FrameGrowOneStroke(benchmark::State& state) { run(state, true, growMs); }
void BM_FrameRedrawEverything(benchmark::State& state) { run(state, false, redrawMs); }

BENCHMARK(BM_FrameGrowOneStroke)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_FrameRedrawEverything)->Unit(benchmark::kMillisecond)->MinTime(2.0);
}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // A filtered or skipped benchmark leaves its mean at 0, and then no ratio is printed.
  if (growMs > 0 && redrawMs > 0)
    std::printf("frame, 1080x1920 software: grow one stroke %.2f ms, redraw everything %.2f ms, ratio %.3f\n", growMs,
                redrawMs, growMs / redrawMs);
  return 0;
}
