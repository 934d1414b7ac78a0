/*
 * Assembles a running game from a GameSetup and drives it frame by frame. The constructor fills in
 * paths and settings first, then creates the renderer, input, fetcher, animation, sound,
 * preferences and host, publishing several of them through the engine and attaching work to its
 * frame hooks. Later steps rely on earlier ones, so their order matters. After that, frame() runs
 * and times one engine frame, runFor() repeats it over a span of game time, and the destructor
 * ends the screens before the services they use.
 */
#include "platform/game/game.h"

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "platform/anim/animation.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_loaders.h"
#include "platform/audio/recording_backend.h"
#include "platform/host/desktop_host.h"
#include "platform/host/recording_host.h"
#include "platform/input/input.h"
#include "platform/input/pointer_dispatcher.h"
#include "platform/io/data_files.h"
#include "platform/io/fetcher.h"
#include "platform/io/image_codec.h"
#include "platform/io/preference_store.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"

namespace engine {


Game::Game(const GameSetup& setup) : setup_(setup) {
  Log& log = engine_.log();
  log.setEchoToStderr(setup.echoLog);
  Paths& paths = engine_.paths();
  paths.assets = setup.assets;
  paths.resources = setup.resources;
  paths.data = setup.data;
  paths.pictures = Paths::defaultPicturesFolder();
  // Comes before the log file, the clean-up and the preference store, which all work inside this
  // folder. A failure is logged and the start goes on.
  if (!Paths::ensureFolder(paths.data)) log.line("cannot create the data folder " + paths.data);
  if (setup.logFile) log.openFile(paths.dataFile("glimmerby.log"));
  // Half-written copies from a run that was killed; the files they were to replace are intact.
  if (const int stale = removeStaleTempFiles(paths.data); stale > 0)
    log.line("removed " + std::to_string(stale) + " temporary file(s) left in the data folder by an earlier run");
  log.line("assets: " + paths.assets + ", resources: " + paths.resources);
  engine_.resources().setRoot(setup.resources);
  Settings& settings = engine_.settings();
  settings.contentServer = setup.server;
  settings.screenWidth = settings.windowWidth = setup.width;
  settings.screenHeight = settings.windowHeight = setup.height;
  engine_.clock().setFixedFrame(setup.frameTime);
  // A positive frame time marks a run on fixed steps, where waiting for image decodes keeps frames
  // repeatable.
  settings.waitForDecodes = setup.frameTime > 0;
  engine_.random().seed(setup.seed);

  // Without a display SDL would probe every driver (and libraries print their complaints) before
  // settling on one that draws nowhere: say so plainly instead.
  const bool noDisplay = setup.window && !Renderer::chooseDisplayDriver();
  if (noDisplay)
    renderer_ = nullptr;
  else
    renderer_ = setup.window ? Renderer::createWindow("Glimmerby", setup.width, setup.height, &log)
                             : Renderer::createOffscreen(setup.width, setup.height, &log);
  if (!renderer_) {
    // The missing display is tested first because setup.window is true in that case too.
    error_ = noDisplay       ? "there is no display (neither DISPLAY nor WAYLAND_DISPLAY is set), so no window can "
                               "open; --headless runs without one"
             : setup.window ? "no window could be opened (is there a display? try --headless)"
                            : "the offscreen renderer could not start";
    // A small offscreen renderer takes the place of the one asked for, so the rest can still be
    // set up while error_ keeps the reason. This can fail as well, hence the null checks that
    // follow.
    renderer_ = Renderer::createOffscreen(64, 64, &log);
  }
  // The icon and fullscreen mode apply only to a real window, so offscreen runs skip both.
  if (renderer_ && renderer_->hasWindow()) {
    setWindowIcon();
    if (setup.fullscreen) renderer_->setFullscreen(true);
  }
  if (renderer_) {
    // The renderer's size replaces the requested one, since they can differ: after the fallback
    // above it is 64 by 64, whatever setup asked for.
    settings.screenWidth = settings.windowWidth = renderer_->width();
    settings.screenHeight = settings.windowHeight = renderer_->height();
  }

  // Hooks in the engine's frame order; each module takes its own hook.
  input_ = std::make_unique<Input>(engine_);
  engine_.provide<Input>(input_.get());
  // Must be assigned before the fetcher is installed, because the fetcher chains onto this hook;
  // assigning it afterwards would drop the fetcher's part.
  engine_.hooks().pollInput = [this] { input_->beginFrame(); };
  fetcher_ = std::make_unique<Fetcher>(engine_.settings());
  fetcher_->install(engine_);  // chained after the input poll
  dispatcher_ = std::make_unique<PointerDispatcher>(engine_, *input_);
  engine_.provide<PointerDispatcher>(dispatcher_.get());
  engine_.hooks().dispatchPointers = [this] { dispatcher_->dispatch(); };
  animation_ = std::make_unique<Animation>(engine_);
  if (renderer_) renderer_->install(engine_);

  std::unique_ptr<AudioBackend> sound;
  // A caller's own sound factory takes precedence, and setup.sound is then ignored.
  if (setup.makeSound) sound = setup.makeSound(log);
  else switch (setup.sound) {
    case GameSetup::Sound::Device: sound = openSoundBackend(log, false); break;
    case GameSetup::Sound::Silent: sound = openSoundBackend(log, true); break;
    case GameSetup::Sound::Recording: sound = std::make_unique<RecordingBackend>(); break;
  }
  // Audio takes ownership of the backend, so recordingSound() has to ask it for the backend later.
  audio_ = std::make_unique<Audio>(engine_, std::move(sound));

  store_ = std::make_unique<PreferenceStore>(paths.dataFile("preferences.sqlite"), log);
  engine_.provide<PreferenceStore>(store_.get());
  engine_.dumpSections["preferences"] = [this] { return store_->all(); };

  if (setup.host == GameSetup::Host::Desktop)
    // Headless runs (replays, servers) never start a browser.
    host_ = std::make_unique<DesktopHost>(engine_, setup.window ? DesktopHost::UrlOpener{} : [&log](const std::string&) {
      log.line("host: headless, no browser");
      return true;
    });
  else
    host_ = std::make_unique<RecordingHost>();
  engine_.provide<NativeHost>(host_.get());

  // Comes after audio_ is created, because the audio loaders are given a reference to it.
  registerResourceLoaders();
}

// A destructor's body runs before its members are destroyed, so the services are still alive
// during this call.
Game::~Game() {
  // Screens first, while every service they use is still there.
  engine_.destroyAll(true);
}

// Null when the game runs with the desktop host.
RecordingHost* Game::recordingHost() { return dynamic_cast<RecordingHost*>(host_.get()); }
RecordingBackend* Game::recordingSound() { return audio_->backendAs<RecordingBackend>(); }

void Game::frame() {
  // Measures real time on the steady clock, not game time, so the figures show the cost of a frame
  // even when its game time is fixed.
  const auto t0 = std::chrono::steady_clock::now();
  engine_.frame();
  const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  ++frameStats_.frames;
  frameStats_.total += s;
  frameStats_.slowest = std::max(frameStats_.slowest, s);
  // Each comparison adds 0 or 1, and a frame slower than both limits is counted in both.
  frameStats_.over60 += s > FrameStats::kSixtieth;
  frameStats_.over30 += s > FrameStats::kThirtieth;
}

void Game::runFor(double seconds) {
  const double end = engine_.clock().time() + seconds;
  // At least one frame runs, even for zero seconds. The small margin absorbs rounding: ten steps
  // of 0.1 add up to slightly less than 1.0, and without it an eleventh frame would run.
  do {
    frame();
  } while (engine_.clock().time() + 1e-9 < end && !engine_.quitRequested());
}

bool Game::saveScreenshot(const std::string& path) {
  if (!renderer_) return false;
  const auto pixels = renderer_->screenshot();
  const auto png = encodePngRgba(pixels, renderer_->width(), renderer_->height(), RowOrder::TopFirst);
  std::string why;
  // Nothing is written when encoding fails, because the test stops at png.ok; the log line then
  // takes its reason from the encoder, otherwise from the writer.
  if (!png.ok || !writeFileAtomic(path, png.bytes, &why)) {
    engine_.log().line("cannot write screenshot " + path + ": " + (png.ok ? why : png.error));
    return false;
  }
  return true;
}

void Game::setWindowIcon() {
  auto bytes = readFile(setup_.resources + "/app/icon-128.png");
  // A missing or undecodable icon is passed over without a log line, and the window keeps the icon
  // it had.
  if (!bytes) return;
  auto png = decodePng(*bytes);
  if (!png.ok) return;
  // The codec keeps rows bottom first; a window icon wants them top first.
  const int w = png.image.width, h = png.image.height;
  // Target row y takes source row h - 1 - y, so with 128 rows, row 0 comes from row 127. The
  // size_t casts do the offset arithmetic in the wider type.
  std::vector<Color32> top(png.image.pixels.size());
  for (int y = 0; y < h; ++y)
    std::copy_n(png.image.pixels.begin() + size_t(h - 1 - y) * w, w, top.begin() + size_t(y) * w);
  renderer_->setWindowIcon(top, w, h);
}

void Game::registerResourceLoaders() {
  Resources& res = engine_.resources();
  registerAudioLoaders(res, *audio_);
  // Holding res by reference works because the loader is stored inside that same Resources object
  // and so cannot outlive it.
  auto loadTexture = [&res](const std::string& path) -> std::shared_ptr<Texture> {
    auto bytes = readFile(res.file(path, ".png"));
    if (!bytes) return nullptr;
    auto decoded = decodePng(*bytes);
    if (!decoded.ok) return nullptr;
    return std::make_shared<Texture>(decoded.image.width, decoded.image.height, std::move(decoded.image.pixels));
  };
  res.registerLoader<Texture>(loadTexture);
  // Going through load<Texture> makes the sprite share the cached texture of the same path. When
  // the picture is missing, both the texture load and the sprite load write a log line.
  res.registerLoader<Sprite>([&res](const std::string& path) -> std::shared_ptr<Sprite> {
    auto tex = res.load<Texture>(path);
    return tex ? Sprite::of(tex) : nullptr;
  });
}

}  // namespace engine
