// The picture browser listing an album of twelve pictures in the real "MainMenu" (offscreen,
// 1080×1920), from a content server on loopback against the assets folder: each listing is timed
// from the album press to the twelfth line image shown, whole frames included. "cold": the first
// listing of a fresh install (a new data folder), so every line image comes from its source and
// is copied; "warm": the same album listed again in one session, read from those copies. Ratios
// (server ÷ assets) are printed.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "catalogue/main_menu_screen.h"
#include "catalogue/mian_controller.h"
#include "folder_server.h"
#include "platform/io/data_files.h"
#include "platform/io/fetcher.h"
#include "platform/io/preference_store.h"
#include "platform/ui/control_lookup.h"
#include "shell/pelanor_config.h"
#include "shell/pref_store.h"
#include "test_game.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kPictures = 12;

std::string pictureName(int i) { return "p" + std::string(i < 9 ? "0" : "") + std::to_string(i + 1); }

// A catalogue of one album, "dozen", whose twelve line images are the installed pictures' own.
fs::path makeCatalogue() {
  const fs::path root = fs::temp_directory_path() / ("glimmerby-listing-" + std::to_string(::getpid()));
  const fs::path assets = enginetest::sourceRoot() + "/assets";
  fs::create_directories(root / "dozen");
  const char* sources[] = {"zwfolder/zw01", "zwfolder/zw02", "zwfolder/zw03", "zwfolder/zw04",
                           "zwfolder/zw05", "zwfolder/zw06", "zwfolder/zw07", "animals/turtle",
                           "animals/snail", "animals/bunny", "animals/owl",   "animals/pig"};
  std::string list = "{\"TextureName\": [";
  for (int i = 0; i < kPictures; ++i) {
    fs::copy_file(assets / (std::string(sources[i]) + "_line.png"), root / "dozen" / (pictureName(i) + "_line.png"),
                  fs::copy_options::overwrite_existing);
    list += std::string(i ? ", " : "") + "{\"name\": \"" + pictureName(i) + "\"}";
  }
  engine::writeFileAtomic((root / "dozen" / "images.json").string(), list + "]}");
  engine::writeFileAtomic((root / "Album.json").string(), R"([{"name": "dozen", "folder": "dozen"}])");
  return root;
}

struct Session {
  std::unique_ptr<enginetest::TestGame> game;
  std::unique_ptr<Pelanor::PrefStoreAdapter<engine::PreferenceStore>> prefs;
  Pelanor::MianController* browser = nullptr;
  int frames = 0;  // of the last runUntil

  Session(const fs::path& catalogue, const std::string& server) {
    enginetest::TestGameOptions options;
    options.assets = catalogue.string();
    options.server = server;
    game = std::make_unique<enginetest::TestGame>(options);
    game->log().setEchoToStderr(false);
    prefs = std::make_unique<Pelanor::PrefStoreAdapter<engine::PreferenceStore>>(game->game().store());
    Pelanor::Config::sharedConfig().startRun(options.assets, prefs.get());
    game->engine().screens().add("MainMenu", Pelanor::buildMainMenuScreen);
    if (!game->open("MainMenu")) return;
    auto* ctl = game->engine().find("Canvas/MainMenu")->get<Pelanor::MianController>();
    if (runUntil([&] { return Pelanor::Config::sharedConfig().assetsPath && idle(ctl) && ctl->routineCount() == 0; }))
      browser = ctl;
  }
  ~Session() { Pelanor::Config::sharedConfig().attachStore(nullptr); }

  bool idle(Pelanor::MianController* ctl) { return !ctl->isListing() && game->game().fetcher().pending() == 0; }
  template <class Done>
  bool runUntil(Done done) {
    const auto end = Clock::now() + std::chrono::seconds(20);
    for (frames = 0; !done(); ++frames)
      if (Clock::now() > end) return false;
      else game->frame();
    return true;
  }
  // Back to the album chooser, where the album's button is, as a child goes back.
  void backToChooser() {
    browser->showSelectPanel();
    game->frame(2);
  }
  bool list() {
    auto* album = engine::findControlByOperation(game->engine(), Pelanor::CatalogueBrowser::kAlbumOperation, "dozen");
    if (!album || !engine::clickControl(game->engine(), *album)) return false;
    return runUntil([&] { return idle(browser); }) && browser->textureItemList.size() == size_t(kPictures);
  }
};

fs::path catalogue;
std::unique_ptr<catalogue_tool::FolderServer> server;
std::map<std::string, double> msPerListing;

// Times one listing of the album; cold listings each have a session (a data folder) of their own.
void listing(benchmark::State& state, bool fromServer, bool cold) {
  const std::string root = fromServer ? server->root() : "";
  std::unique_ptr<Session> session;
  auto open = [&] {
    session.reset();  // first: a session lets go of the shared configuration as it ends
    session = std::make_unique<Session>(catalogue, root);
    return session->browser != nullptr;
  };
  // Warm: one session, as a child's, the album listed again and again after a first listing.
  if (!cold && (!open() || !session->list())) return state.SkipWithError("the first listing did not show twelve pictures");
  double total = 0;
  int64_t n = 0;
  for (auto _ : state) {
    if (cold) {
      state.PauseTiming();
      if (!open()) return state.SkipWithError("the browser did not open");
      state.ResumeTiming();
    } else {
      session->backToChooser();
    }
    const auto t0 = Clock::now();
    if (!session->list()) return state.SkipWithError("a listing did not show twelve pictures");
    const double s = std::chrono::duration<double>(Clock::now() - t0).count();
    state.SetIterationTime(s);
    total += s;
    ++n;
    state.counters["frames"] = session->frames;
  }
  msPerListing[std::string(fromServer ? "server" : "assets") + (cold ? " cold" : " warm")] = 1000 * total / double(n);
}

void BM_ListTwelveFromAssetsCold(benchmark::State& s) { listing(s, false, true); }
void BM_ListTwelveFromServerCold(benchmark::State& s) { listing(s, true, true); }
void BM_ListTwelveFromAssetsWarm(benchmark::State& s) { listing(s, false, false); }
void BM_ListTwelveFromServerWarm(benchmark::State& s) { listing(s, true, false); }
BENCHMARK(BM_ListTwelveFromAssetsCold)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);
BENCHMARK(BM_ListTwelveFromServerCold)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);
BENCHMARK(BM_ListTwelveFromAssetsWarm)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);
BENCHMARK(BM_ListTwelveFromServerWarm)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  catalogue = makeCatalogue();
  server = std::make_unique<catalogue_tool::FolderServer>(std::vector<fs::path>{catalogue});
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  server.reset();
  fs::remove_all(catalogue);
  auto ratio = [](const char* kind) {
    const double a = msPerListing[std::string("assets ") + kind], s = msPerListing[std::string("server ") + kind];
    if (a > 0 && s > 0) std::printf("listing 12 pictures, %s: server %.1f ms, assets %.1f ms; server/assets %.2f\n", kind, s, a, s / a);
  };
  ratio("cold");
  ratio("warm");
  return 0;
}
