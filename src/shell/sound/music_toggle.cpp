/*
 * Ties one stored choice, the mute state of the music source and the button's picture together.
 * start carries the stored choice to the source, ToggleMusic goes from the source back to the
 * store, and in both cases the picture is drawn from the source's actual state.
 */
#include "shell/sound/music_toggle.h"

#include "platform/core/engine.h"
#include "platform/core/fields.h"
#include "shell/sound/audio_clips.h"
#include "shell/sound/audio_sources.h"
#include "shell/sound/sound_manager.h"
#include "shell/sound/sound_prefs.h"

namespace Tessaro {

using Pelanor::SoundPrefs;

namespace {
engine::AudioSource* musicSource() {
  AudioSources* s = AudioSources::instance.get();
  return s ? s->MusicAudioSource() : nullptr;
}
}  // namespace

void MusicToggle::start() {
  if (!SoundPrefs::hasKey(musicKey)) SoundPrefs::setInt(musicKey, 1);
  if (!AudioSources::instance) return;
  // Only the mute flag is restored here; starting the music is left to other calls.
  if (engine::AudioSource* m = musicSource()) m->setMute(SoundPrefs::getInt(musicKey, 1) == 0);
  SetImageStatus();
}

void MusicToggle::SetImageStatus() {
  engine::Image* image = musicButton.get();
  engine::AudioSource* m = musicSource();
  // Without an image or a source the button keeps the sprite it has.
  if (!image || !m) return;
  image->sprite = m->mute() ? musicOff : musicOn;
}

void MusicToggle::ToggleMusic() {
  if (auto* sounds = Pelanor::SoundManager::instance.get()) sounds->PlayBtnSound();
  engine::AudioSource* m = musicSource();
  if (!m) {
    if (engine::Engine* e = engine()) e->log().line("MusicToggle finds no puzzle music source");
    return;
  }
  m->setMute(!m->mute());
  // The stored value is the reverse of the flag: muted gives 0, unmuted gives 1.
  SoundPrefs::setInt(musicKey, m->mute() ? 0 : 1);
  // The flag has to change first, because PlayBackgroundMusic returns at once while the source is
  // muted. After unmuting it supplies the clip.
  if (auto* clips = AudioClips::instance.get()) clips->PlayBackgroundMusic();
  if (m->mute())
    m->pause();
  else
    m->play();
  SetImageStatus();
}


void MusicToggle::fields(engine::Fields& f) {
  f("musicOn", musicOn)("musicOff", musicOff)("musicButton", musicButton);
  const engine::Image* image = musicButton.get();
  f.show("shows", !image || !image->sprite         ? ""
                  : image->sprite == musicOff ? "musicOff"
                  : image->sprite == musicOn  ? "musicOn"
                                              : "other");
}

}  // namespace Tessaro
