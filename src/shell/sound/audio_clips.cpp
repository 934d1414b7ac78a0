/*
 * Turns named operations into playback on the two sources that AudioSources holds. The sources are
 * looked up on each call, so this controller may come alive before AudioSources does, and an
 * operation without a live source does nothing. Music replaces the clip of its source, while
 * effects go through PlaySFXClip and may overlap.
 */
#include "shell/sound/audio_clips.h"

#include "platform/core/engine.h"
#include "platform/core/fields.h"
#include "shell/sound/audio_sources.h"
#include "shell/sound/sound_clips.h"

namespace Tessaro {

namespace {

// Null both when no AudioSources is alive and when it holds no such source; callers test only the
// pointer.
engine::AudioSource* musicSource() {
  AudioSources* s = AudioSources::instance.get();
  return s ? s->MusicAudioSource() : nullptr;
}

engine::AudioSource* effectSource() {
  AudioSources* s = AudioSources::instance.get();
  return s ? s->SFXAudioSource() : nullptr;
}

// A clip name becomes part of a file path: only a plain name, never a way out of the sound folder.
bool isPlainName(const std::string& name) {
  if (name.empty() || name.find("..") != std::string::npos) return false;
  // The cast keeps bytes from 0x80 up from counting as negative where char is signed, so accented
  // letters in UTF-8 pass and only control characters are refused.
  for (char c : name)
    if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) return false;
  return true;
}

}  // namespace

void AudioClips::awake() {
  // A second copy returns before touching instance or persistence, so the first stays in charge.
  if (instance && instance.get() != this) {
    node()->destroy();
    return;
  }
  instance = this;
  if (node()->parent())
    engine()->log().line("AudioClips on \"" + node()->path() + "\" is not on a root node and goes with its screen");
  node()->persistent = true;
}

void AudioClips::PlayBackgroundMusic() {
  engine::AudioSource* m = musicSource();
  // While muted, the source keeps its previous clip too; the call has to be made again after
  // unmuting.
  if (!m || m->mute()) return;
  m->clip = backgroundMusic;
  m->loop = true;
  m->play();
}

// An unset clip is dropped by PlaySFXClip, so callers need no check of their own.
void AudioClips::playEffect(const std::shared_ptr<engine::AudioClip>& clip) {
  engine::AudioSource* sfx = effectSource();
  if (!sfx || sfx->mute()) return;
  AudioSources::instance->PlaySFXClip(clip, false);
}

void AudioClips::PlayPoppingBubbleSFX() { playEffect(poppingBubble); }
void AudioClips::bubbleSFX() { playEffect(bubble); }
void AudioClips::RocketSFX() { playEffect(rocketMusic); }
void AudioClips::PlayFinishSFX() { playEffect(win); }
void AudioClips::ExplodeSFX() { playEffect(explode); }
void AudioClips::ButtonSFX() { playEffect(select); }

std::shared_ptr<engine::AudioClip> AudioClips::loadNamed(const std::string& name) {
  engine::Engine* e = engine();
  if (!e) return nullptr;
  // "startPlay" becomes "sounds/startPlay", while "../win" and "a/b" are logged and never reach
  // the loader.
  if (!isPlainName(name)) {
    e->log().line("no clip may be named \"" + name + "\"");
    return nullptr;
  }
  return e->resources().load<engine::AudioClip>(Pelanor::soundClips::namedClipFolder + name);
}

void AudioClips::JigsawSFX(const std::string& name) {
  engine::AudioSource* sfx = effectSource();
  // Tested before loading, so a muted effect neither loads a clip nor logs a bad name.
  if (!sfx || sfx->mute()) return;
  AudioSources::instance->PlaySFXClip(loadNamed(name), false);
}

void AudioClips::BlocksSFX(const std::string& name) {
  engine::AudioSource* sfx = effectSource();
  if (!sfx || sfx->mute()) return;
  auto clip = loadNamed(name);
  if (!clip) {
    engine()->log().line("music is null");
    return;
  }
  AudioSources::instance->PlaySFXClip(clip, false);
}


void AudioClips::fields(engine::Fields& f) {
  f.show("instance", instance.get() == this);
  f("backgroundMusic", backgroundMusic)("poppingBubble", poppingBubble)("rocketMusic", rocketMusic)("win", win)
   ("explode", explode)("select", select)("bubble", bubble);
}

}  // namespace Tessaro
