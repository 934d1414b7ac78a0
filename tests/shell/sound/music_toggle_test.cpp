/*
 * Drives the puzzle's music button in a running engine and checks that the stored MUSIC value, the
 * mute flag of the puzzle music source, the sprite on the button and the click sound agree.
 * start() builds the menu and press() clicks the control bound to ToggleMusic, so the whole path
 * from input to sound is covered. The music source is looked up through AudioSources::instance at
 * each call, so music() needs a start() with puzzle audio first.
 */
#include "shell/sound/music_toggle.h"

#include "platform/ui/control_lookup.h"
#include "shell/sound/audio_clips.h"
#include "shell/sound/audio_sources.h"
#include "shell/sound/sound_design.h"
#include "sound_game.h"

using Tessaro::MusicToggle;

namespace {

struct MusicButton : SoundGame {
  std::shared_ptr<engine::Sprite> on = named("musicOn"), off = named("musicOff");
  MusicToggle* toggle = nullptr;

  static std::shared_ptr<engine::Sprite> named(const char* name) {
    auto s = std::make_shared<engine::Sprite>();
    s->name = name;
    return s;
  }
  // The puzzle menu as its design builds it: both sound facilities, then the button.
  void start(bool withPuzzleAudio = true) {
    // Added in both variants, because the click is played by SoundManager/sound and not by the
    // puzzle's own effect source.
    Pelanor::addSoundManager(engine);
    if (withPuzzleAudio) Tessaro::addPuzzleAudio(engine);
    engine::Node* button = Tessaro::addMusicButton(*engine.createRoot("Menu"), on, off);
    toggle = button->get<MusicToggle>();
    frames(1);
  }
  engine::AudioSource* music() { return Tessaro::AudioSources::instance->MusicAudioSource(); }
  const std::shared_ptr<engine::Sprite>& shown() { return toggle->musicButton->sprite; }
  void press() {
    auto* control = engine::findControlByOperation(engine, "ToggleMusic");
    // A failed ASSERT leaves only press(); the calling test goes on with its next line.
    ASSERT_TRUE(control);
    engine::clickControl(engine, *control);
  }
};

TEST_F(MusicButton, StartsFromTheStoredChoice) {
  const struct {
    std::optional<int> stored;
    bool muted;
  } cases[] = {{std::nullopt, false}, {1, false}, {0, true}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "absent");
    engine.destroyAll(true);  // the run ends: the next one makes its facilities anew
    store.values.clear();
    if (c.stored) store.values["MUSIC"] = *c.stored;
    start();
    // An absent key is written as 1, while a stored 0 stays 0 and gives a muted source and the off
    // sprite.
    EXPECT_EQ(storedInt("MUSIC"), c.stored.value_or(1));
    EXPECT_EQ(music()->mute(), c.muted);
    EXPECT_EQ(shown(), c.muted ? off : on);
  }
}

TEST_F(MusicButton, PressingTwiceFromUnmutedEndsUnmutedWithTheMusicOn) {
  start();
  Tessaro::AudioClips::instance->PlayBackgroundMusic();  // the menu's music
  ASSERT_TRUE(music()->isPlaying());

  press();
  EXPECT_TRUE(music()->mute());
  EXPECT_EQ(storedInt("MUSIC"), 0);
  // Muting pauses the source and does not merely silence it, which is why isPlaying() turns false
  // as well.
  EXPECT_EQ(count(Kind::Pause, "AudioSources"), 1u);
  EXPECT_FALSE(music()->isPlaying());
  EXPECT_EQ(shown(), off);
  EXPECT_EQ(count(Kind::OneShot, "SoundManager/sound", "click1"), 1u);

  press();
  EXPECT_FALSE(music()->mute());
  EXPECT_EQ(storedInt("MUSIC"), 1);
  EXPECT_TRUE(music()->isPlaying());
  EXPECT_EQ(music()->clip->name(), "backgroundMusic");
  EXPECT_TRUE(music()->loop);
  EXPECT_EQ(shown(), on);
  EXPECT_EQ(count(Kind::OneShot, "SoundManager/sound", "click1"), 2u);
}

TEST_F(MusicButton, WithoutThePuzzleSourcesItOnlyStoresTheDefaultAndClicks) {
  start(false);
  EXPECT_EQ(storedInt("MUSIC"), 1);
  EXPECT_EQ(shown(), on);  // as designed, untouched
  // Called directly rather than through press(). With no source whose mute could be flipped, the
  // stored value stays 1 instead of going to 0, yet the click still sounds.
  toggle->ToggleMusic();
  EXPECT_TRUE(engine.log().contains("MusicToggle finds no puzzle music source"));
  EXPECT_EQ(storedInt("MUSIC"), 1);
  EXPECT_EQ(count(Kind::OneShot, "SoundManager/sound", "click1"), 1u);
}

}  // namespace
