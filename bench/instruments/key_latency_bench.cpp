// How soon a key sounds: the real "piano" screen on the offscreen renderer at 1920×1080, with the
// SDL mixer on SDL's dummy audio driver (a real device where one is set in SDL_AUDIODRIVER). A
// touch is queued as the device would queue it, then the frame runs; timed is the span from the
// start of that frame to the mixer call that starts the key's channel. Its peer, measured in the
// same run, is a whole frame of the same screen with nothing pressed. Printed: both, their ratio,
// the device buffer's length and the press-to-sound total against the 16.7 ms frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "instruments/instrument_screens.h"
#include "instruments/simple_instrument.h"
#include "platform/audio/sdl_mixer_backend.h"
#include "platform/game/game.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"

namespace {
using namespace engine;
using Clock = std::chrono::steady_clock;

// Forwards to the mixer and notes when a voice was asked for and how long the mixer took.
class TimedMixer : public AudioBackend {
 public:
  explicit TimedMixer(std::unique_ptr<SdlMixerBackend> mixer) : mixer_(std::move(mixer)) {}
  std::unique_ptr<ClipData> loadClipData(std::span<const uint8_t> b, const std::string& n, Log& l) override {
    return mixer_->loadClipData(b, n, l);
  }
  void startVoice(VoiceId v, const AudioClip& c, bool loop, float gain) override {
    asked = Clock::now();
    mixer_->startVoice(v, c, loop, gain);
    mixerCall = Clock::now() - asked;
    ++voices;
    if (!c.data()) std::fprintf(stderr, "clip %s was not decoded when its screen loaded\n", c.name().c_str());
  }
  void stopVoice(VoiceId v) override { mixer_->stopVoice(v); }
  void pauseVoice(VoiceId v, bool p) override { mixer_->pauseVoice(v, p); }
  void setVoiceGain(VoiceId v, float g) override { mixer_->setVoiceGain(v, g); }
  void forgetVoice(VoiceId v) override { mixer_->forgetVoice(v); }

  Clock::time_point asked;
  Clock::duration mixerCall{};
  int voices = 0;

 private:
  std::unique_ptr<SdlMixerBackend> mixer_;
};

struct Piano {
  std::unique_ptr<Game> game;
  TimedMixer* mixer = nullptr;
  std::vector<Vector2> keys;  // screen points of the white keys' centres
  size_t next = 0;

  Piano() {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    GameSetup setup;
    setup.assets = GLIMMERBY_SOURCE_DIR "/assets";
    setup.resources = GLIMMERBY_SOURCE_DIR "/resources";
    setup.data = "/tmp/glimmerby-key-latency-bench";
    setup.width = 1920;
    setup.height = 1080;
    setup.logFile = false;
    setup.makeSound = [this](Log& log) -> std::unique_ptr<AudioBackend> {
      auto device = SdlMixerBackend::open(log);
      if (!device) return nullptr;
      auto timed = std::make_unique<TimedMixer>(std::move(device));
      this->mixer = timed.get();
      return timed;
    };
    game = std::make_unique<Game>(setup);
    game->engine().screens().add("piano", instruments::buildPianoScreen);
    game->engine().openScreen("piano");
    game->frames(3);
    auto* inst = game->engine().find("Instrument")->get<instruments::SimpleInstrument>();
    const Camera* cam = Camera::main(game->engine());
    for (auto& k : inst->keys)
      if (k->name.size() == 2) keys.push_back(cam->worldToScreen(k->worldPosition().xy()));
  }

  // Press, frame, release, frame, a frame with no finger: answers the press-to-mixer span.
  double pressMs() {
    const Vector2 p = keys[next++ % keys.size()];
    Input& in = game->input();
    in.press(0, p);
    const int before = mixer->voices;
    const auto start = Clock::now();
    game->frame();
    const double ms = std::chrono::duration<double, std::milli>(mixer->asked - start).count();
    if (mixer->voices != before + 1) std::fprintf(stderr, "a press started %d voices\n", mixer->voices - before);
    in.release(0, p);
    game->frames(2);
    return ms;
  }
  double idleFrameMs() {
    const auto start = Clock::now();
    game->frame();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  }
};

Piano& piano() {
  static Piano p;
  return p;
}

double pressMean = 0, frameMean = 0, mixerCallUs = 0;

// Runs the benchmark's iterations, each timing itself in milliseconds; answers their mean.
template <class Step>
double meanOf(benchmark::State& state, Step step) {
  double sum = 0;
  int64_t n = 0;
  for (auto _ : state) {
    const double ms = step();
    state.SetIterationTime(ms / 1000);
    sum += ms;
    ++n;
  }
  return n ? sum / double(n) : 0;
}

void BM_PressToMixerCall(benchmark::State& state) {
  Piano& p = piano();
  if (!p.mixer) {
    state.SkipWithError("no audio device, not even SDL's dummy driver");
    return;
  }
  pressMean = meanOf(state, [&] { return p.pressMs(); });
  mixerCallUs = std::chrono::duration<double, std::micro>(p.mixer->mixerCall).count();
  state.counters["press_to_mixer_ms"] = pressMean;
  state.counters["mixer_call_us"] = mixerCallUs;
  state.counters["buffer_ms"] = SdlMixerBackend::bufferMilliseconds();
}
BENCHMARK(BM_PressToMixerCall)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);

void BM_IdleFramePeer(benchmark::State& state) {
  Piano& p = piano();
  frameMean = meanOf(state, [&] { return p.idleFrameMs(); });
}
BENCHMARK(BM_IdleFramePeer)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (pressMean > 0 && frameMean > 0) {
    const double total = pressMean + SdlMixerBackend::bufferMilliseconds();
    std::printf("press to mixer call %.3f ms = %.3f of an idle frame (%.3f ms); mixer call %.1f us\n", pressMean,
                pressMean / frameMean, frameMean, mixerCallUs);
    std::printf("press to mixer call + device buffer (%d frames at %d Hz, %.2f ms) = %.2f ms, %s the 16.7 ms frame\n",
                SdlMixerBackend::kBufferFrames, SdlMixerBackend::kRate, SdlMixerBackend::bufferMilliseconds(), total,
                total < 1000.0 / 60 ? "within" : "OVER");
  }
  return 0;
}
