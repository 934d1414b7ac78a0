/*
 * Checks the puzzle's two sound components against a recording backend: AudioSources holds a music
 * and an effect source, and AudioClips picks a clip and plays it through them. Most tests call
 * start() first, then make requests and count the Play and OneShot events recorded for the
 * AudioSources node. Both sources sit on that one node, so the event kind tells music from
 * effects. Each source's own mute flag decides whether a request reaches the backend.
 */
#include <nlohmann/json.hpp>

#include "shell/sound/audio_clips.h"
#include "shell/sound/audio_sources.h"
#include "shell/sound/sound_design.h"
#include "sound_game.h"

using Tessaro::AudioClips;
using Tessaro::AudioSources;

namespace {

// Pairs an operation with the clip it must play. The lambdas capture nothing, so they convert to
// plain function pointers and the table can be shared by tests.
struct EffectOp {
  void (*play)(AudioClips&);
  const char* clip;
};
const EffectOp kEffectOps[] = {
    {[](AudioClips& c) { c.PlayPoppingBubbleSFX(); }, "poppingBubble"},
    {[](AudioClips& c) { c.bubbleSFX(); }, "bubble"},
    {[](AudioClips& c) { c.RocketSFX(); }, "rocketMusic"},
    {[](AudioClips& c) { c.PlayFinishSFX(); }, "win"},
    {[](AudioClips& c) { c.ExplodeSFX(); }, "explode"},
    {[](AudioClips& c) { c.ButtonSFX(); }, "select"}};

// The pointers are borrowed from the engine's nodes and stay null until start() has filled them.
struct PuzzleAudio : SoundGame {
  AudioSources* sources = nullptr;
  AudioClips* clips = nullptr;
  engine::AudioSource* music = nullptr;
  engine::AudioSource* sfx = nullptr;

  void start() {
    Tessaro::addPuzzleAudio(engine);
    frames(1);
    sources = AudioSources::instance.get();
    clips = AudioClips::instance.get();
    ASSERT_TRUE(sources && clips);
    music = sources->MusicAudioSource();
    sfx = sources->SFXAudioSource();
    ASSERT_TRUE(music && sfx);
  }
  // With no clip named this counts the one-shots of every clip on the node.
  size_t effects(const std::string& clip = {}) const { return count(Kind::OneShot, "AudioSources", clip); }
};

TEST_F(PuzzleAudio, EveryStartRewritesTheVolumeKeysAndAppliesThem) {
  // Despite their names these keys hold volumes as floats. The seeded 0.7 and 0.3 must not
  // survive: start() leaves 0.1 and 1.0 in the store and on the sources.
  store.values["MusicAudioSourceMute"] = 0.7f;
  store.values["SFXAudioSourceMute"] = 0.3f;
  start();
  EXPECT_EQ(storedFloat("MusicAudioSourceMute"), 0.1f);
  EXPECT_EQ(storedFloat("SFXAudioSourceMute"), 1.0f);
  EXPECT_FLOAT_EQ(music->volume(), 0.1f);
  EXPECT_FLOAT_EQ(sfx->volume(), 1.0f);
  ASSERT_EQ(sources->audioSources.size(), 2u);
  EXPECT_TRUE(music->loop);  // element 0 is the music, in node order
  EXPECT_TRUE(sources->node()->persistent);
  EXPECT_TRUE(clips->node()->persistent);
}

TEST_F(PuzzleAudio, BackgroundMusicLoopsUnlessTheMusicSourceIsMuted) {
  start();
  clips->PlayBackgroundMusic();
  EXPECT_EQ(count(Kind::Play, "AudioSources", "backgroundMusic"), 1u);
  EXPECT_TRUE(music->loop);
  EXPECT_TRUE(music->isPlaying());
  // Stopped before the second request, so that a source found playing afterwards could only have
  // been started by that request.
  music->stop();
  music->setMute(true);
  clips->PlayBackgroundMusic();
  // No clip is named, so a Play of anything else would show up here too.
  EXPECT_EQ(count(Kind::Play, "AudioSources"), 1u);
  EXPECT_FALSE(music->isPlaying());
}

TEST_F(PuzzleAudio, EffectsPlayTheirClipsUnlessTheEffectSourceIsMuted) {
  start();
  for (auto& o : kEffectOps) o.play(*clips);
  for (auto& o : kEffectOps) EXPECT_EQ(effects(o.clip), 1u) << o.clip;
  music->setMute(true);  // the music's mute is not the effects'
  clips->PlayFinishSFX();
  EXPECT_EQ(effects("win"), 2u);
  sfx->setMute(true);
  for (auto& o : kEffectOps) o.play(*clips);
  // Six from the first pass and one more win under the muted music make 7; the pass with the
  // effect source muted adds none.
  EXPECT_EQ(effects(), 7u);
}

TEST_F(PuzzleAudio, NamedClipsComeFromTheBuiltInSounds) {
  start();
  // Both operations look a clip up by name, but only BlocksSFX logs when it finds none; JigsawSFX
  // stays quiet. A name with a path in it counts as missing, even though its last part is a
  // built-in clip.
  const struct {
    const char* what;
    bool blocks;
    const char* name;
    bool plays;
    bool logsNull;
  } cases[] = {
      {"jigsaw start", false, "startPlay", true, false},
      {"blocks start", true, "startPlay", true, false},
      {"jigsaw missing", false, "noSuchClip", false, false},
      {"blocks missing", true, "noSuchClip", false, true},
      {"blocks path", true, "../sounds/win", false, true},
      {"blocks empty", true, "", false, true},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Cleared for each row, since a message left by an earlier row would satisfy the check below.
    engine.log().clear();
    const size_t before = effects();
    if (c.blocks)
      clips->BlocksSFX(c.name);
    else
      clips->JigsawSFX(c.name);
    EXPECT_EQ(effects() - before, c.plays ? 1u : 0u);
    EXPECT_EQ(engine.log().contains("music is null"), c.logsNull);
  }
  EXPECT_EQ(effects("startPlay"), 2u);
  sfx->setMute(true);
  engine.log().clear();
  clips->JigsawSFX("startPlay");
  clips->BlocksSFX("noSuchClip");
  EXPECT_EQ(effects(), 2u);
  EXPECT_FALSE(engine.log().contains("music is null"));  // a muted source asks for nothing
}

TEST_F(PuzzleAudio, StopCurrentClipCutsOffTheEffectSounding) {
  start();
  auto longClip = engine::AudioClip::make("long", 5.0);
  auto shortClip = engine::AudioClip::make("short", 0.25);
  // Three frames put the long clip 0.05 s into its 5 s when the short one starts. Thirty more
  // frames are 0.5 s, past the short clip's 0.25 s, so whatever still sounds then is the long
  // clip, and it sounds only if stop was false.
  for (bool stop : {false, true}) {
    SCOPED_TRACE(stop);
    // Ends the long clip left sounding by the previous pass.
    sfx->stop();
    sources->PlaySFXClip(longClip, false);
    frames(3);
    sources->PlaySFXClip(shortClip, stop);
    EXPECT_TRUE(sfx->isPlaying());
    frames(30);  // the short clip is over
    EXPECT_EQ(sfx->isPlaying(), !stop);
  }
  // All events are compared, so a Stop would be noticed as well as a OneShot.
  const size_t before = rec.events().size();
  sources->PlaySFXClip(nullptr, true);  // a missing clip does not even stop what sounds
  EXPECT_EQ(rec.events().size(), before);
}

TEST_F(PuzzleAudio, WithoutTheSourcesTheClipsPlayNothing) {
  Tessaro::addAudioClips(engine);
  frames(1);
  ASSERT_TRUE(AudioClips::instance);
  AudioClips::instance->PlayBackgroundMusic();
  AudioClips::instance->PlayFinishSFX();
  AudioClips::instance->BlocksSFX("noSuchClip");
  EXPECT_TRUE(rec.events().empty());
}

TEST_F(PuzzleAudio, SourcesMissingFromTheNodeAreLoggedAndAnswerNull) {
  // Built by hand with a single source, which becomes the music as element 0. No frame is run: the
  // instance and the log message must be there as soon as adoptRoot returns.
  auto root = std::make_unique<engine::Node>("AudioSources");
  root->add<engine::AudioSource>();
  root->add<AudioSources>();
  engine.adoptRoot(std::move(root));
  ASSERT_TRUE(AudioSources::instance);
  EXPECT_TRUE(engine.log().contains("needs a music and an effect source, has 1"));
  EXPECT_TRUE(AudioSources::instance->MusicAudioSource());
  EXPECT_FALSE(AudioSources::instance->SFXAudioSource());
  AudioSources::instance->PlaySFXClip(engine::AudioClip::make("x", 1), false);
  EXPECT_EQ(rec.count(Kind::OneShot), 0u);
}

TEST_F(PuzzleAudio, DumpsItsFieldsUnderTheirNames) {
  start();
  nlohmann::json s, c;
  sources->dump(s);
  clips->dump(c);
  EXPECT_EQ(s["audioSources"].size(), 2u);
  EXPECT_EQ(s["audioSources"][0]["volume"], 0.1f);
  // The dump gives the names of the preference keys; the volume itself appears under each source.
  EXPECT_EQ(s["musicAudioSourceVolumeKey"], "MusicAudioSourceMute");
  EXPECT_EQ(s["sfxAudioSourceVolumeKey"], "SFXAudioSourceMute");
  EXPECT_EQ(c["backgroundMusic"], "backgroundMusic");
  EXPECT_EQ(c["win"], "win");
}

}  // namespace
