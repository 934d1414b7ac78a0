// Screens that each carry the sound nodes: the first copies live on, the later ones go at once.
#include <nlohmann/json.hpp>

#include "platform/core/dump.h"
#include "shell/sound/audio_clips.h"
#include "shell/sound/audio_sources.h"
#include "shell/sound/sound_design.h"
#include "shell/sound/sound_manager.h"
#include "sound_game.h"

namespace {

// Registers two screens that build the same sound nodes, so that every screen change makes a
// second copy of facilities that are already alive.
struct SoundScreens : SoundGame {
  void SetUp() override {
    SoundGame::SetUp();
    for (const char* name : {"A", "B"})
      engine.screens().add(name, [name](engine::Engine& e) {
        Pelanor::addSoundManager(e);
        Tessaro::addPuzzleAudio(e);
        // The one root that differs between the screens; finding it shows which screen's content
        // is loaded.
        e.createRoot(std::string("Content") + name);
      });
  }
  // The comparison adds 1 for a match and 0 otherwise.
  size_t rootsNamed(const std::string& name) const {
    size_t n = 0;
    for (auto& r : engine.roots()) n += r->name == name;
    return n;
  }
};

TEST_F(SoundScreens, OneCopyOfEachFacilitySurvivesAndTheMusicCarriesOn) {
  ASSERT_TRUE(engine.openScreen("A"));
  frames(2);
  // Raw addresses kept for comparison: if a later copy replaced the first one, the instance
  // pointer would no longer match.
  auto* sm = Pelanor::SoundManager::instance.get();
  auto* sources = Tessaro::AudioSources::instance.get();
  auto* clips = Tessaro::AudioClips::instance.get();
  ASSERT_TRUE(sm && sources && clips);
  // The only request for the puzzle music in this test, so the single Play counted at the end is
  // this one.
  clips->PlayBackgroundMusic();

  // Starting on A, this goes to B, back to A and to B again, so a screen opened before is also
  // built a second time.
  for (const char* next : {"B", "A", "B"}) {
    SCOPED_TRACE(next);
    engine.loadScreen(next);
    frames(2);
    EXPECT_EQ(engine.screenName(), next);
    EXPECT_TRUE(engine.find(std::string("Content") + next));
    // Three persistent facility roots and the current screen's content root; a leftover copy or
    // the old content would make it more.
    EXPECT_EQ(engine.roots().size(), 4u);
    for (const char* root : {"SoundManager", "AudioSources", "AudioClips"}) EXPECT_EQ(rootsNamed(root), 1u) << root;
    EXPECT_EQ(Pelanor::SoundManager::instance.get(), sm);
    EXPECT_EQ(Tessaro::AudioSources::instance.get(), sources);
    EXPECT_EQ(Tessaro::AudioClips::instance.get(), clips);
  }
  // Neither music was restarted or stopped by the copies.
  EXPECT_EQ(count(Kind::Play, "SoundManager/music"), 1u);
  EXPECT_EQ(count(Kind::Play, "AudioSources"), 1u);
  // Counted over all sources, effects included.
  EXPECT_EQ(rec.count(Kind::Stop), 0u);
  EXPECT_TRUE(sm->music->isPlaying());
  EXPECT_TRUE(sources->MusicAudioSource()->isPlaying());
  EXPECT_EQ(storedInt("SoundOn"), 1);

  // The dump shows each facility once, under the fields' names.
  const auto dump = engine::dumpEngine(engine);
  int managers = 0;
  for (auto& node : dump["nodes"])
    for (auto& c : node["components"])
      if (c["type"] == "SoundManager") {
        ++managers;
        EXPECT_EQ(c["instance"], true);
        EXPECT_EQ(c["click4"], "click4");
      }
  EXPECT_EQ(managers, 1);
}

// No frame is run: the instances and their clips are already in place when openScreen returns.
TEST_F(SoundScreens, EveryDesignedClipIsAFileOfTheBuiltInSounds) {
  ASSERT_TRUE(engine.openScreen("A"));
  auto* sm = Pelanor::SoundManager::instance.get();
  auto* clips = Tessaro::AudioClips::instance.get();
  ASSERT_TRUE(sm && clips);
  // Addresses of the fields rather than the clips, so an empty field is caught by the ASSERT
  // before its length is read.
  for (auto* c : {&sm->click1, &sm->click2, &sm->click3, &sm->click4, &sm->cameraSFX, &sm->poppingBubble,
                  &sm->rocketMusic, &sm->win, &sm->explode, &sm->select, &sm->bubble, &clips->backgroundMusic,
                  &clips->poppingBubble, &clips->rocketMusic, &clips->win, &clips->explode, &clips->select,
                  &clips->bubble}) {
    ASSERT_TRUE(*c);
    EXPECT_GT((*c)->length(), 0.0) << (*c)->name();
  }
  ASSERT_TRUE(sm->music->clip);
  EXPECT_GT(sm->music->clip->length(), 1.0);
  // Covers everything loaded while the screen was built, not only the clips listed above.
  EXPECT_FALSE(engine.log().contains("resource not found"));
}

}  // namespace
