// glimmerby: the game. See `glimmerby --help`.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "app/engine_check_screen.h"
#include "app/options.h"
#include "app/replay_runner.h"
#include "app/replay_script.h"
#include "app/screen_table.h"
#include "app/settings_file.h"
#include "app/wiring.h"
#include "platform/core/paths.h"
#include "platform/game/event_pump.h"
#include "platform/game/game.h"
#include "platform/io/preference_store.h"
#include "shell/sound/music_toggle.h"
#include "shell/sound/sound_manager.h"

namespace {

namespace fs = std::filesystem;

// Next to the program as installed (PREFIX/bin → PREFIX/share/glimmerby), so an install moved to any
// prefix still runs; then the configured prefix, the source tree it was built from, the working folder.
std::string findFolder(const std::string& given, const char* name) {
  // A folder named by the user is returned unchecked and the search is skipped, so a mistyped path
  // is not silently replaced by an installed one.
  if (!given.empty()) return given;
  std::vector<fs::path> places;
  // Without a known program folder this candidate would become a path relative to the working
  // folder, so it is left out.
  if (const std::string exe = engine::Paths::executableFolder(); !exe.empty())
    places.push_back(fs::path(exe) / ".." / "share" / "glimmerby" / name);
  places.push_back(fs::path(GLIMMERBY_INSTALL_DATA) / name);
  places.push_back(fs::path(GLIMMERBY_SOURCE_DIR) / name);
  // The first existing folder wins. The ".." is folded as text:
  // /opt/g/bin/../share/glimmerby/assets comes back as /opt/g/share/glimmerby/assets.
  for (const fs::path& p : places)
    if (fs::is_directory(p)) return p.lexically_normal().string();
  return name;
}

// Hands the code back so that a caller can print and leave main in one statement.
int fail(const std::string& why, int code) {
  std::fprintf(stderr, "glimmerby: %s\n", why.c_str());
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  const auto parsed = app::parseOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "glimmerby: %s\n\n%s", parsed.error.c_str(), app::usage().c_str());
    return 2;
  }
  const app::Options& o = parsed.options;
  // The comma expression prints and then yields 0. Parse errors were handled above, so --help
  // beside an unknown option still ends with 2.
  if (o.help) return std::printf("%s", app::usage().c_str()), 0;
  if (o.version) return std::printf("glimmerby %s\n", GLIMMERBY_VERSION), 0;

  std::vector<app::ReplayCommand> replay;
  // The script is read and parsed before the game is built, so a bad one ends the program before a
  // window opens.
  if (!o.replay.empty()) {
    std::ifstream in(o.replay, std::ios::binary);
    if (!in) return fail("cannot read the replay file " + o.replay, 2);
    std::stringstream ss;
    ss << in.rdbuf();
    auto script = app::parseReplay(ss.str());
    if (!script.ok()) return fail(o.replay + ": " + script.error, 2);
    replay = std::move(script.commands);
  }

  // The parent's settings file; a flag given on the command line wins over it.
  const app::SettingsFile file = app::readSettingsFile(app::settingsFilePath());
  // Printed here because the game's log does not exist yet; the same lines go to that log once the
  // game is built.
  for (const auto& p : file.problems) std::fprintf(stderr, "glimmerby: %s\n", p.c_str());

  engine::GameSetup setup;
  setup.assets = findFolder(o.assets, "assets");
  setup.resources = findFolder(o.resources, "resources");
  setup.data = o.data.empty() ? engine::Paths::defaultDataFolder() : o.data;
  setup.server = o.server.empty() ? file.contentServer.value_or("") : o.server;
  setup.window = !o.headless;
  setup.sound = o.headless ? engine::GameSetup::Sound::Silent : engine::GameSetup::Sound::Device;
  setup.host = engine::GameSetup::Host::Desktop;
  // A parent starting the game wants no chatter on the terminal; errors are printed by main itself.
  setup.echoLog = o.verbose;
  setup.fullscreen = o.fullscreen || file.fullscreen.value_or(false);
  // An explicit --dt wins; otherwise a replay steps by 1/60 s, and 0 stands for real time.
  setup.frameTime = o.dt > 0 ? o.dt : (replay.empty() ? 0.0 : 1.0 / 60);
  // The separate flag keeps --seed 0 apart from no seed at all, which gives 1.
  setup.seed = o.seedGiven ? o.seed : 1;
  setup.width = o.width;
  setup.height = o.height;
  // The parser sets both sides together and accepts none below 64, so a width of 0 means that
  // --size was not given.
  if (setup.width == 0) {
    if (o.headless) {
      setup.width = 1080;
      setup.height = 1920;
    } else {
      engine::defaultWindowSize(setup.width, setup.height);
    }
  }

  app::SharedWiring shared;  // before the game: its teardown still writes preferences
  engine::Game game(setup);
  // A failed start is reported through error(), so this check must come before the engine is used.
  if (!game.error().empty()) return fail(game.error(), 1);
  engine::Settings& settings = game.engine().settings();
  // Only values present in the file replace the engine's own settings; an absent one leaves the
  // setting as it was.
  if (file.privacyAddress) settings.privacyAddress = *file.privacyAddress;
  if (file.appIdentifier) settings.appIdentifier = *file.appIdentifier;
  if (file.keepWorks) settings.keepWorks = *file.keepWorks;
  if (file.parentalGate) settings.parentalGate = *file.parentalGate;
  for (const auto& p : file.problems) game.engine().log().line(p);
  // Flags win over the file.
  if (o.parentalGateGiven) settings.parentalGate = o.parentalGate;
  if (!o.appIdentifier.empty()) settings.appIdentifier = o.appIdentifier;
  app::registerScreens(game.engine());
  if (o.engineCheck) game.engine().screens().add("EngineCheck", app::buildEngineCheckScreen);
  shared.wire(game);
  if (file.startMuted.value_or(false)) {
    // Each start begins silent; the child's switches still turn sound back on for this run.
    Pelanor::SoundManager::setIsSoundOn(false);
    game.store().setInt(Tessaro::MusicToggle::musicKey, 0);
  }
  // Checked after every registration above, so that EngineCheck is accepted when it was asked for
  // and the message lists all the names.
  if (!game.engine().screens().has(o.screen)) {
    std::string names;
    for (const auto& n : game.engine().screens().names()) names += (names.empty() ? "" : ", ") + n;
    return fail("no screen named \"" + o.screen + "\"; screens: " + names, 2);
  }
  game.engine().openScreen(o.screen);

  if (!replay.empty()) {
    const auto outcome = app::runReplay(game, replay, o.shots);
    if (o.frameStats) {
      // Times are kept in seconds and printed in milliseconds: 120 frames totalling 2.4 s give a
      // mean of 20.00 ms. With no frames the mean is printed as 0 rather than divided by zero.
      const auto& f = game.frameStats();
      std::printf("frames %lld, slowest %.1f ms, mean %.2f ms, over 16.7 ms %lld, over 33.3 ms %lld\n",
                  static_cast<long long>(f.frames), f.slowest * 1000, f.frames ? f.total * 1000 / double(f.frames) : 0.0,
                  static_cast<long long>(f.over60), static_cast<long long>(f.over30));
    }
    if (outcome.exitCode != 0) std::fprintf(stderr, "glimmerby: %s: %s\n", o.replay.c_str(), outcome.message.c_str());
    // A replay ends the program here, with the runner's code as the exit code, and never enters
    // the loop below.
    return outcome.exitCode;
  }
  while (!game.engine().quitRequested()) {
    // Taken before the events are pumped, so the time spent on them counts towards the frame that
    // paceFrame is given.
    const double start = engine::steadySeconds();
    // Headless runs have no window to pump, so this loop then ends only through a quit request.
    if (setup.window && !engine::pumpWindowEvents(game)) break;
    game.frame();
    engine::paceFrame(start);
  }
  return 0;
}
