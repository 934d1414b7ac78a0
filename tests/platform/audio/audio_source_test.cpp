/*
 * Checks AudioSource playback with a backend that makes no sound, so playing, ending and looping
 * follow the engine's clock alone. Calls on a source reach the backend in two forms: voice calls,
 * from which GainSpy keeps the present gain of each live voice, and recorded events, which tests
 * read back through played(), count() and events(). With a frame fixed at 1/60 s, the end of a
 * clip can be named to the frame.
 */
#include "platform/audio/audio_source.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/audio/audio.h"
#include "platform/audio/recording_backend.h"
#include "platform/core/engine.h"

using namespace engine;
using Kind = AudioEvent::Kind;

namespace {

// Records the gain of every voice as the backend last heard it.
struct GainSpy : RecordingBackend {
  std::map<VoiceId, float> gains;
  std::map<VoiceId, bool> paused;
  // The voice overrides do not call the base class, yet the event list still fills, so the events
  // do not depend on them.
  void startVoice(VoiceId v, const AudioClip&, bool, float gain) override { gains[v] = gain; }
  void setVoiceGain(VoiceId v, float gain) override { gains[v] = gain; }
  void pauseVoice(VoiceId v, bool p) override { paused[v] = p; }
  void stopVoice(VoiceId v) override { gains.erase(v); }
  // A voice leaves the map when it is stopped and also when it is forgotten, so the size of
  // `gains` is the number of voices still alive.
  void forgetVoice(VoiceId v) override { gains.erase(v); }
};

struct Sources : ::testing::Test {
  Engine engine;
  Audio audio{engine, std::make_unique<GainSpy>()};
  // Refers to the backend owned by `audio`, so it must be declared after it.
  GainSpy& spy = *audio.backendAs<GainSpy>();
  Node* sounds = nullptr;
  AudioSource* music = nullptr;
  AudioSource* sfx = nullptr;
  std::shared_ptr<AudioClip> song = AudioClip::make("song", 2.0);
  std::shared_ptr<AudioClip> click = AudioClip::make("click", 0.25);

  void SetUp() override {
    engine.log().setEchoToStderr(false);
    engine.clock().setFixedFrame(1.0 / 60);
    sounds = engine.createRoot("Sounds");
    music = sounds->add<AudioSource>();
    music->clip = song;
    music->loop = true;
    sfx = sounds->add<AudioSource>();
    engine.frame();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame();
  }
};

TEST_F(Sources, OneShotsOverlapEachOtherAndTheLoopingMusic) {
  music->play();
  sfx->playOneShot(click);
  frames(6);
  sfx->playOneShot(click, 0.5f);
  music->playOneShot(click);  // on the music's own source, too
  EXPECT_TRUE(music->isPlaying());
  EXPECT_TRUE(sfx->isPlaying());
  EXPECT_EQ(spy.gains.size(), 4u);  // nothing was cut off

  frames(60 * 3);  // past the music's end: it loops; the clicks are over
  EXPECT_TRUE(music->isPlaying());
  EXPECT_FALSE(sfx->isPlaying());
  // 6 + 180 frames are 3.1 s, and the position within a 2 s loop is 3.1 - 2 = 1.1.
  EXPECT_NEAR(music->time(), 1.1, 1e-6);  // 3.1 s into a 2 s loop

  EXPECT_EQ(spy.played(), (std::vector<std::string>{"song", "click", "click", "click"}));
  // Clips that run out by themselves are not recorded as stopped.
  EXPECT_EQ(spy.count(Kind::Stop), 0u);
  EXPECT_FLOAT_EQ(spy.events()[2].value, 0.5f);
  EXPECT_EQ(spy.events()[2].source, "Sounds");
  // One frame ran in SetUp and six since the music began, so this one-shot starts at 7/60 s.
  EXPECT_NEAR(spy.events()[2].time, 7.0 / 60, 1e-9);
}

TEST_F(Sources, MuteSilencesEveryVoiceWithoutStoppingAndVolumeAppliesLive) {
  music->setVolume(0.1f);
  music->play();
  music->playOneShot(click, 0.5f);
  frames(3);
  music->setMute(true);
  for (auto& [voice, gain] : spy.gains) EXPECT_EQ(gain, 0.0f) << voice;
  EXPECT_TRUE(music->isPlaying());
  const double before = music->time();
  // Muted sounds still run out: the 0.25 s click ends within these frames, which leaves one voice
  // below.
  frames(30);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_GT(music->time(), before);  // muted sound keeps its place

  music->setMute(false);
  music->setVolume(0.8f);
  ASSERT_EQ(spy.gains.size(), 1u);  // the one-shot is over; the song is left
  EXPECT_FLOAT_EQ(spy.gains.begin()->second, 0.8f);
  // Unmuting is recorded under the same kind as muting, hence two. The volumes are 0.1 and 0.8;
  // the call with 7 comes later and is clamped to 1.
  EXPECT_EQ(spy.count(Kind::Mute), 2u);
  EXPECT_EQ(spy.count(Kind::Volume), 2u);
  music->setVolume(7);
  EXPECT_EQ(music->volume(), 1.0f);
}

// 0.5 s are 30 frames: the clip still plays after 29 and is over on the 30th, when its time also
// returns to 0.
TEST_F(Sources, AClipEndsOnTheFrameItsLengthIsReached) {
  music->loop = false;
  music->clip = AudioClip::make("jingle", 0.5);
  music->play();
  frames(29);
  EXPECT_TRUE(music->isPlaying());
  frames(1);
  EXPECT_FALSE(music->isPlaying());
  EXPECT_DOUBLE_EQ(music->time(), 0);
}

TEST_F(Sources, PauseHoldsTheClipsPlaceAndUnPauseGoesOn) {
  music->loop = false;
  music->clip = AudioClip::make("jingle", 0.5);
  music->play();
  frames(15);
  music->pause();
  EXPECT_FALSE(music->isPlaying());
  frames(60);
  EXPECT_NEAR(music->time(), 0.25, 1e-9);
  music->unPause();
  EXPECT_TRUE(music->isPlaying());
  // 15 frames ran before the pause, so 15 remain; the 60 paused ones do not count.
  frames(14);
  EXPECT_TRUE(music->isPlaying());
  frames(1);
  EXPECT_FALSE(music->isPlaying());
  EXPECT_EQ(spy.count(Kind::Pause, "jingle"), 1u);
  EXPECT_EQ(spy.count(Kind::UnPause, "jingle"), 1u);
}

// stop() ends the one-shots as well as the main clip, while play() replaces only what play()
// started before.
TEST_F(Sources, StopCutsTheOneShotsAndPlayRestarts) {
  music->play();
  music->playOneShot(click);
  music->stop();
  EXPECT_FALSE(music->isPlaying());
  EXPECT_TRUE(spy.gains.empty());
  frames(30);
  music->play();
  music->play();
  EXPECT_EQ(spy.gains.size(), 1u);  // the second play replaced the first
  EXPECT_NEAR(music->time(), 0, 1e-9);
}

// The request is recorded even though no voice starts, so the event list tells what was asked for
// and isPlaying() what is really running.
TEST_F(Sources, AHiddenSourceIsNotedButSilent) {
  sounds->setActive(false);
  sfx->playOneShot(click);
  EXPECT_EQ(spy.count(Kind::OneShot, "click"), 1u);
  EXPECT_FALSE(sfx->isPlaying());
  EXPECT_TRUE(engine.log().contains("plays nothing"));
}

TEST_F(Sources, PlayOnAwakeStartsWhenTheNodeComesAlive) {
  auto* later = sounds->createChild("later");
  // Hidden before the source is added, so the clip and playOnAwake are set by the time the node
  // first comes alive. Showing it starts the clip at once, without a frame.
  later->setActive(false);
  auto* s = later->add<AudioSource>();
  s->clip = click;
  s->playOnAwake = true;
  EXPECT_FALSE(s->isPlaying());
  later->setActive(true);
  EXPECT_TRUE(s->isPlaying());
}

TEST_F(Sources, DestroyingTheNodeStopsItsVoices) {
  music->play();
  sfx->playOneShot(click);
  sounds->destroy();
  // Gives the destruction a frame to take effect; the voices need not end inside destroy() itself.
  engine.frame();
  EXPECT_TRUE(spy.gains.empty());
}

TEST_F(Sources, ACloneTakesTheSettingsButNotThePlay) {
  music->setVolume(0.3f);
  music->play();
  Node* copy = engine.instantiate(*sounds, nullptr);
  // The node carries two sources and this returns the first one added, the copy of the music.
  auto* m = copy->get<AudioSource>();
  EXPECT_EQ(m->clip, song);
  EXPECT_TRUE(m->loop);
  EXPECT_FLOAT_EQ(m->volume(), 0.3f);
  EXPECT_FALSE(m->isPlaying());
}

}  // namespace
