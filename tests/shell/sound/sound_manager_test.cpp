/*
 * Checks the shell's sound component, which plays looping music on one source and button or game
 * effects on another, both governed by the stored SoundOn value. The tests start it with one
 * frame, call its operations and read the recorded events by source path. Changing the setting
 * writes the store and silences later effects at once, but the music follows only when UpdateMusic
 * is called.
 */
#include "shell/sound/sound_manager.h"

#include <nlohmann/json.hpp>

#include "shell/sound/sound_design.h"
#include "sound_game.h"

using Pelanor::SoundManager;

namespace {

// Node paths under which the backend records the two sources; the dump names the sources by the
// same paths.
constexpr const char* kMusic = "SoundManager/music";
constexpr const char* kSound = "SoundManager/sound";

struct SoundManagerTest : SoundGame {
  SoundManager* start() {
    Pelanor::addSoundManager(engine);
    frames(1);
    return SoundManager::instance.get();
  }
  engine::AudioSource* music() { return SoundManager::instance->music.get(); }
};

// An operation and the one clip it must play. The clip name is also the name of the field in the
// dump, which the last test relies on.
struct PlayOp {
  void (*play)(SoundManager&);
  const char* clip;
};
const PlayOp kPlayOps[] = {
    {[](SoundManager& s) { s.PlayBtnSound(); }, "click1"},
    {[](SoundManager& s) { s.PlayBtnSound2(); }, "click2"},
    {[](SoundManager& s) { s.PlayPop(); }, "click3"},
    {[](SoundManager& s) { s.GamePlayCilck(); }, "click4"},
    {[](SoundManager& s) { s.PlayCameraSFX(); }, "cameraSFX"},
    {[](SoundManager& s) { s.PlayPoppingBubble(); }, "poppingBubble"},
    {[](SoundManager& s) { s.PlayRocketMusic(); }, "rocketMusic"},
    {[](SoundManager& s) { s.PlayWin(); }, "win"},
    {[](SoundManager& s) { s.PlayExplode(); }, "explode"},
    {[](SoundManager& s) { s.PlaySelect(); }, "select"},
    {[](SoundManager& s) { s.PlayBubble(); }, "bubble"},
};

TEST_F(SoundManagerTest, FirstRunStoresSoundOnAndStartsTheMusic) {
  SoundManager* sm = start();
  ASSERT_TRUE(sm);
  EXPECT_TRUE(sm->node()->persistent);
  EXPECT_EQ(storedInt("SoundOn"), 1);
  EXPECT_EQ(count(Kind::Play, kMusic, "music"), 1u);
  EXPECT_TRUE(music()->isPlaying());
  EXPECT_TRUE(music()->loop);
}

TEST_F(SoundManagerTest, OnlyAStoredOneMeansSoundOn) {
  // Anything but 1 counts as off, so 2 and -1 are silent although they are not zero. Only the
  // absent key is filled in, with 1.
  const struct {
    std::optional<int> stored;
    bool on;
  } cases[] = {{std::nullopt, true}, {1, true}, {0, false}, {2, false}, {-1, false}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "absent");
    // A fresh engine per case: the instance of the last one is gone with it.
    engine::Engine e;
    engine::Audio a(e, std::make_unique<engine::RecordingBackend>());
    auto& r = *a.backendAs<engine::RecordingBackend>();
    e.log().setEchoToStderr(false);
    e.resources().setRoot(resourcesFolder());
    engine::registerAudioLoaders(e.resources(), a);
    // The engine is new for each case but the store is the fixture's, reached through the shared
    // configuration, so the last case's value has to be removed.
    store.values.clear();
    if (c.stored) store.values["SoundOn"] = *c.stored;

    Pelanor::addSoundManager(e);
    e.frame();
    ASSERT_TRUE(SoundManager::instance);
    EXPECT_EQ(SoundManager::isSoundOn(), c.on);
    EXPECT_EQ(storedInt("SoundOn"), c.stored.value_or(1));  // an existing value is left as it is
    EXPECT_EQ(SoundManager::instance->music->isPlaying(), c.on);
    // Starting with sound off sends the music source one Stop and no Play.
    EXPECT_EQ(r.count(Kind::Stop, "music"), c.on ? 0u : 1u);
    SoundManager::instance->PlayBtnSound();
    EXPECT_EQ(r.count(Kind::OneShot, "click1"), c.on ? 1u : 0u);
  }
}

TEST_F(SoundManagerTest, EveryPlayOperationPlaysItsClipOnceOverWhatSounds) {
  SoundManager* sm = start();
  for (auto& p : kPlayOps) p.play(*sm);
  // Counted after all operations have run, so an operation playing another's clip shows twice: one
  // clip at 0 and the other at 2.
  for (auto& p : kPlayOps) EXPECT_EQ(count(Kind::OneShot, kSound, p.clip), 1u) << p.clip;
  EXPECT_EQ(count(Kind::Stop, kSound), 0u);
  EXPECT_EQ(count(Kind::OneShot, kMusic), 0u);
  EXPECT_TRUE(music()->isPlaying());  // effects never interrupt the music
  kPlayOps[0].play(*sm);
  EXPECT_EQ(count(Kind::OneShot, kSound, "click1"), 2u);
}

TEST_F(SoundManagerTest, WithSoundOffEveryPlayIsSilentAndTheMusicStops) {
  SoundManager* sm = start();
  // The setter is static and touches only the setting, hence the separate UpdateMusic call below.
  SoundManager::setIsSoundOn(false);
  EXPECT_EQ(storedInt("SoundOn"), 0);
  for (auto& p : kPlayOps) p.play(*sm);
  EXPECT_EQ(rec.count(Kind::OneShot), 0u);
  EXPECT_TRUE(music()->isPlaying());  // until UpdateMusic is called
  sm->UpdateMusic();
  EXPECT_FALSE(music()->isPlaying());
  EXPECT_EQ(count(Kind::Stop, kMusic), 1u);
}

TEST_F(SoundManagerTest, SwitchingBackOnRestartsTheMusicFromItsBeginning) {
  SoundManager* sm = start();
  frames(30);
  // Thirty frames of 1/60 s are 0.5 s; the bound of 0.4 leaves some slack.
  EXPECT_GT(music()->time(), 0.4);
  SoundManager::setIsSoundOn(false);
  sm->UpdateMusic();
  frames(10);
  SoundManager::setIsSoundOn(true);
  sm->UpdateMusic();
  EXPECT_EQ(storedInt("SoundOn"), 1);
  // One Play from start() and one from the second UpdateMusic; the first call, with sound off,
  // stopped the source.
  EXPECT_EQ(count(Kind::Play, kMusic, "music"), 2u);
  EXPECT_TRUE(music()->isPlaying());
  // Exactly zero, because no frame has run since the restart.
  EXPECT_DOUBLE_EQ(music()->time(), 0.0);
}

TEST_F(SoundManagerTest, AMissingClipOrSourceIsLoggedAndSilent) {
  SoundManager* sm = start();
  // Sound is still on here, so the silence comes from the missing clip and not from the setting.
  sm->win = nullptr;
  sm->PlayWin();
  EXPECT_TRUE(engine.log().contains("SoundManager.PlayWin has no clip"));
  sm->music = nullptr;
  sm->UpdateMusic();
  EXPECT_TRUE(engine.log().contains("SoundManager has no music source"));
  EXPECT_EQ(rec.count(Kind::OneShot), 0u);
}

TEST_F(SoundManagerTest, DumpsItsFieldsUnderTheirNames) {
  SoundManager* sm = start();
  nlohmann::json j;
  sm->dump(j);
  EXPECT_EQ(j["type"], "SoundManager");
  EXPECT_EQ(j["instance"], true);
  EXPECT_EQ(j["isSoundOn"], true);
  EXPECT_EQ(j["music"], kMusic);
  EXPECT_EQ(j["sound"], kSound);
  for (auto& p : kPlayOps) EXPECT_EQ(j[p.clip], p.clip);  // each field holds the clip of its name
}

}  // namespace
