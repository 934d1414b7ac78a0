/*
 * Loads clips by path through the engine's resources, from sound files that each test writes into
 * its own temporary folder. A test first calls open() with a backend, which builds the Audio
 * service and registers the loaders that use it, then writes files and loads them without their
 * extension. Most of this runs on a recording backend; one test uses the real SDL mixer.
 */
#include "platform/audio/audio_loaders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <cstdlib>
#include <fstream>

#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/recording_backend.h"
#include "platform/audio/sdl_mixer_backend.h"
#include "platform/core/engine.h"
#include "wav_fixture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

struct Loading : ::testing::Test {
  // The process id and the test's name keep runs that go on at the same time out of each other's
  // files.
  fs::path root = fs::temp_directory_path() / ("gb_audio_" + std::to_string(::getpid()) + "_" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
  Engine engine;
  std::unique_ptr<Audio> audio;

  void SetUp() override {
    engine.log().setEchoToStderr(false);
    fs::create_directories(root / "sfx");
    engine.resources().setRoot(root.string());
  }
  void TearDown() override {
    // The service goes before the engine it was built on.
    audio.reset();
    fs::remove_all(root);
  }
  // Must come before the first load, since it is what makes the resources able to load an
  // AudioClip.
  void open(std::unique_ptr<AudioBackend> backend) {
    audio = std::make_unique<Audio>(engine, std::move(backend));
    registerAudioLoaders(engine.resources(), *audio);
  }
  void write(const std::string& rel, const std::vector<uint8_t>& bytes) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement and a
    // load right after it sees the whole file. SetUp creates only the "sfx" subfolder.
    std::ofstream(root / rel, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
  }
};

TEST_F(Loading, AWavOrOggByPathIsAClipNamedAfterItsFile) {
  open(std::make_unique<RecordingBackend>());
  write("sfx/beep.wav", fixture::wav(4410));
  write("startPlay.ogg", fixture::oggVorbis(22050, 22050));
  auto beep = engine.resources().load<AudioClip>("sfx/beep");
  ASSERT_TRUE(beep);
  EXPECT_EQ(beep->name(), "beep");
  // 4410 frames at the fixture's default rate of 44100 are 0.1 s.
  EXPECT_NEAR(beep->length(), 0.1, 1e-9);
  auto start = engine.resources().load<AudioClip>("startPlay");
  ASSERT_TRUE(start);
  EXPECT_NEAR(start->length(), 1.0, 1e-9);
  EXPECT_EQ(engine.resources().load<AudioClip>("sfx/beep"), beep);  // cached
}

TEST_F(Loading, AMissingOrDamagedClipIsNullAndLogged) {
  open(std::make_unique<RecordingBackend>());
  // This file exists but is no sound, so it must be logged as unreadable and not as missing.
  write("sfx/broken.wav", {'n', 'o', 't', ' ', 'a', ' ', 's', 'o', 'u', 'n', 'd', '!'});
  EXPECT_EQ(engine.resources().load<AudioClip>("sfx/none"), nullptr);
  EXPECT_TRUE(engine.log().contains("resource not found: \"sfx/none\""));
  EXPECT_EQ(engine.resources().load<AudioClip>("sfx/broken"), nullptr);
  EXPECT_TRUE(engine.log().contains("is unreadable"));
}

// The real mixer on SDL's dummy driver: chunks decode, voices start and stop, all is released.
TEST_F(Loading, TheMixerPlaysALoadedClip) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);  // no sound card needed
  // SDL picks its driver when its audio starts, so the variable has to be set before this. The 0
  // passed to setenv keeps a driver already chosen from outside.
  auto mixer = SdlMixerBackend::open(engine.log());
  if (!mixer) GTEST_SKIP() << "no audio device: " << engine.log().lines().back();
  open(std::move(mixer));
  write("sfx/beep.wav", fixture::wav(4410, 2));
  auto beep = engine.resources().load<AudioClip>("sfx/beep");
  ASSERT_TRUE(beep);
  EXPECT_NE(beep->data(), nullptr);
  auto* source = engine.createRoot("s")->add<AudioSource>();
  source->clip = beep;
  source->loop = true;
  // These calls are there to run through the real mixer; their effects are checked with the
  // recording backend elsewhere.
  source->play();
  source->playOneShot(beep, 0.5f);
  source->setMute(true);
  source->pause();
  source->unPause();
  source->stop();
  // Clips outlive the service here (the resource cache holds them): the device closes after them.
  audio.reset();
  engine.resources().clearCache();
}

}  // namespace
