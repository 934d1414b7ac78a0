// Game: one running game — the engine with every service wired in the frame order the engine
// writes down (input → fetches → fixed steps → pointers → ticks → routines → animation → draw).
// The app, the replay runner and the tests all make one of these; only the setup differs.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/engine.h"

namespace engine {

class Renderer;
class Input;
class PointerDispatcher;
class Audio;
class AudioBackend;
class Log;
class RecordingBackend;
class Animation;
class Fetcher;
class PreferenceStore;
class NativeHost;
class RecordingHost;

struct GameSetup {
  std::string assets = "assets";
  std::string resources = "resources";
  std::string data;                  // required: the writable data folder
  std::string server;                // content server root, "" for none
  int width = 1080, height = 1920;   // screen size in pixels
  bool window = false;               // a real window; otherwise offscreen
  bool fullscreen = false;           // the window covers the display (F11 toggles)
  double frameTime = 1.0 / 60;       // fixed frame time; 0: real time
  uint64_t seed = 1;
  enum class Sound { Device, Silent, Recording } sound = Sound::Recording;
  // When set, makes the sound backend instead (benchmarks that time the mixer).
  std::function<std::unique_ptr<AudioBackend>(Log&)> makeSound;
  enum class Host { Desktop, Recording } host = Host::Recording;
  bool echoLog = false;              // log lines also to stderr
  bool logFile = true;               // and to "glimmerby.log" in the data folder
};

class Game {
 public:
  explicit Game(const GameSetup& setup);
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // Empty when everything started; else why the game cannot run (no window, for example).
  const std::string& error() const { return error_; }

  Engine& engine() { return engine_; }
  Renderer& renderer() { return *renderer_; }
  Input& input() { return *input_; }
  PointerDispatcher& pointers() { return *dispatcher_; }
  Audio& audio() { return *audio_; }
  Animation& animation() { return *animation_; }
  Fetcher& fetcher() { return *fetcher_; }
  PreferenceStore& store() { return *store_; }
  NativeHost& host() { return *host_; }
  RecordingHost* recordingHost();        // nullptr unless the host records
  RecordingBackend* recordingSound();    // nullptr unless the sound records
  const GameSetup& setup() const { return setup_; }

  void frame();
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  // Wall time of the frames run so far (a soak run reports its slowest frame and how many missed
  // a 60 Hz and a 30 Hz display's deadline).
  struct FrameStats {
    static constexpr double kSixtieth = 1.0 / 60, kThirtieth = 1.0 / 30;
    int64_t frames = 0, over60 = 0, over30 = 0;
    double slowest = 0, total = 0;  // seconds
  };
  const FrameStats& frameStats() const { return frameStats_; }
  // Frames until the given game time has passed (at least one frame).
  void runFor(double seconds);

  // The screen as drawn last, as a PNG file; false (logged) when it cannot be written.
  bool saveScreenshot(const std::string& path);

 private:
  void registerResourceLoaders();
  void setWindowIcon();

  GameSetup setup_;
  std::string error_;
  FrameStats frameStats_;
  Engine engine_;  // first in, last out: every service below refers to it
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<Input> input_;
  std::unique_ptr<PointerDispatcher> dispatcher_;
  std::unique_ptr<Audio> audio_;
  std::unique_ptr<Animation> animation_;
  std::unique_ptr<Fetcher> fetcher_;
  std::unique_ptr<PreferenceStore> store_;
  std::unique_ptr<NativeHost> host_;
};

}  // namespace engine
