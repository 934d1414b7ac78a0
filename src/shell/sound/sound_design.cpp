/*
 * Builds the sound nodes in code: each root is assembled apart, filled with clips and handed to
 * the engine by adoptRoot, which takes ownership. Each call builds its nodes and asks for their
 * clips even when a live facility exists, since the check for an earlier instance sits in the
 * controllers' awake. The music button instead goes straight under the parent it is given.
 */
#include "shell/sound/sound_design.h"

#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/render/image.h"
#include "platform/ui/button.h"
#include "shell/sound/audio_clips.h"
#include "shell/sound/audio_sources.h"
#include "shell/sound/music_toggle.h"
#include "shell/sound/sound_clips.h"
#include "shell/sound/sound_manager.h"

namespace {

std::shared_ptr<engine::AudioClip> clip(engine::Engine& e, const char* path) {
  return e.resources().load<engine::AudioClip>(path);
}

}  // namespace

namespace Pelanor {

void addSoundManager(engine::Engine& e) {
  namespace c = soundClips;
  // Built off the tree, so every field is set before the controller comes alive.
  auto root = std::make_unique<engine::Node>("SoundManager");
  auto* music = root->createChild("music")->add<engine::AudioSource>();
  music->clip = clip(e, c::music);
  music->loop = true;
  auto* sound = root->createChild("sound")->add<engine::AudioSource>();
  auto* sm = root->add<SoundManager>();
  // These plain pointers stay valid after adoptRoot, because moving the unique_ptr passes on
  // ownership without moving the nodes.
  sm->music = music;
  sm->sound = sound;
  sm->click1 = clip(e, c::click1);
  sm->click2 = clip(e, c::click2);
  sm->click3 = clip(e, c::click3);
  sm->click4 = clip(e, c::click4);
  sm->cameraSFX = clip(e, c::cameraSFX);
  sm->poppingBubble = clip(e, c::poppingBubble);
  sm->rocketMusic = clip(e, c::rocketMusic);
  sm->win = clip(e, c::win);
  sm->explode = clip(e, c::explode);
  sm->select = clip(e, c::select);
  sm->bubble = clip(e, c::bubble);
  e.adoptRoot(std::move(root));
}

}  // namespace Pelanor

namespace Tessaro {

// The order of the two sources is a contract: AudioSources takes the first as music and the second
// as effects, so swapping these lines would loop the wrong one and send effects to the music
// source.
void addAudioSources(engine::Engine& e) {
  auto root = std::make_unique<engine::Node>("AudioSources");
  root->add<engine::AudioSource>()->loop = true;  // music: its clip comes with PlayBackgroundMusic
  root->add<engine::AudioSource>();                // effects
  root->add<AudioSources>();
  e.adoptRoot(std::move(root));
}

// The fields carry the clips that the operations of AudioClips play, for example select for
// ButtonSFX and win for PlayFinishSFX. A new effect needs its path in soundClips, a field and a
// line here.
void addAudioClips(engine::Engine& e) {
  namespace c = Pelanor::soundClips;
  auto root = std::make_unique<engine::Node>("AudioClips");
  auto* clips = root->add<AudioClips>();
  clips->backgroundMusic = clip(e, c::backgroundMusic);
  clips->poppingBubble = clip(e, c::poppingBubble);
  clips->rocketMusic = clip(e, c::rocketMusic);
  clips->win = clip(e, c::win);
  clips->explode = clip(e, c::explode);
  clips->select = clip(e, c::select);
  clips->bubble = clip(e, c::bubble);
  e.adoptRoot(std::move(root));
}

// The order is not critical for playback, since AudioClips looks up the sources only when
// something is played.
void addPuzzleAudio(engine::Engine& e) {
  addAudioSources(e);
  addAudioClips(e);
}

engine::Node* addMusicButton(engine::Node& parent, std::shared_ptr<engine::Sprite> musicOn,
                             std::shared_ptr<engine::Sprite> musicOff) {
  engine::Node* n = parent.createChild("MusicBtn");
  n->rect().sizeDelta = {120, 120};
  auto* image = n->add<engine::Image>();
  // Copied here because the toggle takes musicOn by move below; moving it first would leave the
  // image without a sprite. The on picture stands until the toggle's start finds a music source
  // and applies the stored choice.
  image->sprite = musicOn;
  image->preserveAspect = true;
  auto* toggle = n->add<MusicToggle>();
  toggle->musicOn = std::move(musicOn);
  toggle->musicOff = std::move(musicOff);
  // The toggle and the button share this one image, so the sprite being swapped is also the
  // button's target graphic.
  toggle->musicButton = image;
  auto* button = n->add<engine::Button>();
  button->targetGraphic = image;
  // The binding carries both the operation's name and the call itself, so renaming ToggleMusic
  // means changing both.
  button->onClick.add<MusicToggle>(toggle, "ToggleMusic", "", [](MusicToggle& t) { t.ToggleMusic(); });
  return n;
}

}  // namespace Tessaro
