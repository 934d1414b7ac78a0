// The picture browser with 200 saved works (1024² each, over seven pictures) on the offscreen
// renderer at 1080×1920: opening it until the works grid is filled, a frame of the works tab, and
// the pixels the cells hold. Thumbnails (what the browser reads) against the peer measured in the
// same run: every cell holding its full-size work and line image, decoded one after another, as
// the browser did before it had thumbnails. Ratios are printed at the end.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <ctime>
#include <cstdio>
#include <memory>
#include <set>

#include "catalogue/main_menu_screen.h"
#include "catalogue/mian_controller.h"
#include "platform/io/data_files.h"
#include "platform/io/fetcher.h"
#include "platform/io/image_codec.h"
#include "platform/io/preference_store.h"
#include "platform/render/raw_image.h"
#include "shell/pelanor_config.h"
#include "shell/pref_store.h"
#include "test_game.h"

namespace {
using Clock = std::chrono::steady_clock;
constexpr int kWorks = 200, kPictures = 7, kSide = 1024;

struct Browser {
  std::unique_ptr<enginetest::TestGame> game = std::make_unique<enginetest::TestGame>();
  Pelanor::PrefStoreAdapter<engine::PreferenceStore> prefs{game->game().store()};

  Browser() {
    game->log().setEchoToStderr(false);
    Pelanor::Config& config = Pelanor::Config::sharedConfig();
    config.startRun(game->engine().paths().assets, &prefs);
    game->engine().screens().add("MainMenu", Pelanor::buildMainMenuScreen);
    std::vector<engine::Color32> px(size_t(kSide) * kSide);
    for (size_t i = 0; i < px.size(); ++i) px[i] = {uint8_t(i % 251), uint8_t(i / 4096), 120, 255};
    const auto work = engine::encodePngRgba(px, kSide, kSide).bytes;
    const auto line = engine::encodePngRgba(std::vector<engine::Color32>(px.size(), {0, 0, 0, 0}), kSide, kSide).bytes;
    std::vector<std::string> keys;
    for (int i = 0; i < kWorks; ++i) {
      const std::string picture = "zwfolder_zw0" + std::to_string(i % kPictures + 1);
      const int n = i / kPictures + 1;
      engine::writeFileAtomic(game->dataFolder() + "/" + picture + "_history_" + std::to_string(n) + ".png", work);
      keys.push_back(picture + "_" + std::to_string(n));
    }
    for (int p = 1; p <= kPictures; ++p)
      engine::writeFileAtomic(game->dataFolder() + "/zwfolder_zw0" + std::to_string(p) + "_line.png", line);
    config.setHistoryImages(keys);
  }
  ~Browser() { Pelanor::Config::sharedConfig().attachStore(nullptr); }

  Pelanor::MianController* open() {
    game->open("MainMenu");
    auto* ctl = game->engine().find("Canvas/MainMenu")->get<Pelanor::MianController>();
    for (int i = 0; i < 100000 && (ctl->routineCount() > 0 || game->game().fetcher().pending() > 0); ++i) game->frame();
    ctl->showMyWorkPanel();
    game->frame(2);
    return ctl;
  }
};

// Pixels of the distinct textures the cells hold (cells of one picture may share a line image).
size_t cellPixels(Pelanor::MianController* ctl) {
  std::set<const engine::Texture*> seen;
  size_t n = 0;
  for (auto& item : ctl->historyItemList)
    for (const char* path : {"mask/history", "mask/line"})
      if (auto* raw = item.item()->find(path)->get<engine::RawImage>(); raw && raw->texture && seen.insert(raw->texture.get()).second)
        n += size_t(raw->texture->width()) * size_t(raw->texture->height());
  return n;
}

// The peer: what the browser held before thumbnails, each cell's full work and line image.
void holdFullSize(Browser& b, Pelanor::MianController* ctl) {
  for (auto& item : ctl->historyItemList) {
    const std::string key = item.name();
    const auto last = key.rfind('_');
    const std::string picture = key.substr(0, last);
    for (const auto& [path, file] : {std::pair{"mask/history", picture + "_history_" + key.substr(last + 1) + ".png"},
                                     std::pair{"mask/line", picture + "_line.png"}}) {
      const auto bytes = engine::readFile(b.game->dataFolder() + "/" + file);
      auto decoded = engine::decodePng(*bytes);
      item.item()->find(path)->get<engine::RawImage>()->texture =
          std::make_shared<engine::Texture>(decoded.image.width, decoded.image.height, std::move(decoded.image.pixels));
    }
  }
}

double seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

// The main thread's own CPU time: on a shared machine wall time mostly measures the neighbours.
double threadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

long maxRssMiB() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss / 1024;
}

double thumbOpen = 0, fullOpen = 0, thumbFrame = 0, fullFrame = 0;
size_t thumbPixels = 0, fullPixels = 0;
long thumbRss = 0, fullRss = 0;

void BM_WorksTabThumbnails(benchmark::State& state) {
  Browser b;
  b.open();  // the first opening makes the thumbnails, once
  const auto start = Clock::now();
  auto* ctl = b.open();
  thumbOpen = seconds(start);
  thumbPixels = cellPixels(ctl);
  for (auto _ : state) {
    const auto t = Clock::now();
    b.game->frame();
    state.SetIterationTime(seconds(t));
  }
  const double t = threadCpuSeconds();
  b.game->frame(20);
  thumbFrame = (threadCpuSeconds() - t) / 20;
  thumbRss = maxRssMiB();
  state.counters["cell_MiB"] = double(thumbPixels) * 4 / (1 << 20);
  state.counters["open_s"] = thumbOpen;
}

void BM_WorksTabFullSizePeer(benchmark::State& state) {
  Browser b;
  auto* ctl = b.open();
  const auto start = Clock::now();
  holdFullSize(b, ctl);
  fullOpen = seconds(start);
  b.game->frame(2);
  fullPixels = cellPixels(ctl);
  for (auto _ : state) {
    const auto t = Clock::now();
    b.game->frame();
    state.SetIterationTime(seconds(t));
  }
  const double t = threadCpuSeconds();
  b.game->frame(20);
  fullFrame = (threadCpuSeconds() - t) / 20;
  fullRss = maxRssMiB();
  state.counters["cell_MiB"] = double(fullPixels) * 4 / (1 << 20);
  state.counters["decode_s"] = fullOpen;
}

BENCHMARK(BM_WorksTabThumbnails)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WorksTabFullSizePeer)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  std::printf("\n200 works: frame %.2f ms main-thread CPU (thumbnails) against %.2f ms (full size), ratio %.3f\n", thumbFrame * 1e3,
              fullFrame * 1e3, fullFrame > 0 ? thumbFrame / fullFrame : 0.0);
  std::printf("cell pixels %.1f MiB against %.1f MiB, ratio %.3f; peak RSS after each %ld MiB, %ld MiB\n",
              double(thumbPixels) * 4 / (1 << 20), double(fullPixels) * 4 / (1 << 20),
              fullPixels ? double(thumbPixels) / double(fullPixels) : 0.0, thumbRss, fullRss);
  std::printf("opening with thumbnails %.2f s; the peer's full-size decodes alone %.2f s\n", thumbOpen, fullOpen);
  return 0;
}
