/*
 * Keeps a list of sounding voices and works out from the engine clock which of them still play,
 * while the backend is merely told what to start, stop or pause. Ended voices leave the list only
 * when prune runs, which the queries and the play calls do first. The main play must stay at index
 * 0 while hasMain_ is set, and one-shots come after it.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/audio/audio.h"
#include "platform/core/engine.h"

namespace engine {

namespace {
constexpr double kTimeSlack = 1e-9;  // the clock sums frame times; a clip ends on the frame that reaches it
}

bool AudioSource::Voice::ended(double now) const {
  // A paused voice has a frozen elapsed time, so it cannot end until it is resumed.
  return !loop && elapsed(now) + kTimeSlack >= clip->length();
}

AudioSource::AudioSource(const AudioSource& o)
    : ComponentOf<AudioSource, Controller>(o),
      clip(o.clip), loop(o.loop), playOnAwake(o.playOnAwake), mute_(o.mute_), volume_(o.volume_) {}

AudioSource::~AudioSource() = default;

Audio* AudioSource::audio() const {
  Engine* e = engine();
  return e ? e->service<Audio>() : nullptr;
}

double AudioSource::now() const {
  Engine* e = engine();
  return e ? e->clock().time() : 0.0;
}

void AudioSource::note(AudioEvent::Kind kind, const std::string& clipName, float value) const {
  if (Audio* a = audio()) a->backend().note({kind, node() ? node()->path() : std::string(), clipName, value, now()});
}

void AudioSource::prune() const {
  const double t = now();
  Audio* a = audio();
  // Walks backwards so that erasing does not shift entries still to be visited, and the main play
  // keeps index 0 until its turn.
  for (size_t i = voices_.size(); i-- > 0;) {
    if (!voices_[i].ended(t)) continue;
    if (a) a->backend().forgetVoice(voices_[i].id);
    // Without this, the one-shot that slides into index 0 would be taken for the main play.
    if (i == 0 && hasMain_) hasMain_ = false;
    voices_.erase(voices_.begin() + static_cast<long>(i));
  }
}

// Uses engine() and node() unchecked; both callers return early when there is no engine.
bool AudioSource::canSound() const {
  if (isActiveAndEnabled()) return true;
  engine()->log().line("audio source \"" + node()->path() + "\" is hidden or disabled and plays nothing");
  return false;
}

void AudioSource::startVoice(Voice v) {
  v.start = now();
  // Without the service the voice keeps id 0 but is still stored and timed, so isPlaying works as
  // usual.
  if (Audio* a = audio()) {
    v.id = a->newVoice();
    a->backend().startVoice(v.id, *v.clip, v.loop, gain(v));
  }
  voices_.push_back(std::move(v));
}

void AudioSource::endVoice(const Voice& v) {
  if (Audio* a = audio()) a->backend().stopVoice(v.id);
}

void AudioSource::play() {
  if (!engine()) return;  // not in a live tree
  prune();
  // The old main play ends before the checks below, so a call without a clip or on a hidden node
  // still silences it.
  if (hasMain_) {
    endVoice(voices_.front());
    voices_.erase(voices_.begin());
    hasMain_ = false;
  }
  note(AudioEvent::Kind::Play, clipName(), mute_ ? 0.0f : volume_);
  if (!clip || !canSound()) return;
  Voice v;
  v.clip = clip;
  v.loop = loop;
  startVoice(std::move(v));
  // Moves the new last entry to the front and keeps the others in order: A, B, M becomes M, A, B.
  std::rotate(voices_.begin(), voices_.end() - 1, voices_.end());  // the main play goes first
  hasMain_ = true;
}

void AudioSource::playOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
  if (!engine()) return;
  prune();
  const float scale = std::clamp(volumeScale, 0.0f, 1.0f);
  note(AudioEvent::Kind::OneShot, oneShot ? oneShot->name() : std::string(), mute_ ? 0.0f : volume_ * scale);
  if (!oneShot || !canSound()) return;
  Voice v;
  v.clip = oneShot;
  v.scale = scale;
  startVoice(std::move(v));
}

void AudioSource::stop() {
  note(AudioEvent::Kind::Stop, clipName(), 0);
  for (auto& v : voices_) endVoice(v);
  voices_.clear();
  hasMain_ = false;
}

void AudioSource::pause() {
  note(AudioEvent::Kind::Pause, clipName(), 0);
  prune();
  const double t = now();
  for (auto& v : voices_) {
    // A second pause must keep the first pause time, or the silent stretch between them would
    // count as played.
    if (v.pausedAt >= 0) continue;
    v.pausedAt = t;
    if (Audio* a = audio()) a->backend().pauseVoice(v.id, true);
  }
}

void AudioSource::unPause() {
  note(AudioEvent::Kind::UnPause, clipName(), 0);
  const double t = now();
  for (auto& v : voices_) {
    if (v.pausedAt < 0) continue;
    // Shifts the start by the length of the pause: started at 10, paused at 12 and resumed at 17,
    // it gets start 15, so elapsed is still 2.
    v.start += t - v.pausedAt;
    v.pausedAt = -1;
    if (Audio* a = audio()) a->backend().pauseVoice(v.id, false);
  }
}

bool AudioSource::isPlaying() const {
  prune();
  return std::any_of(voices_.begin(), voices_.end(), [](const Voice& v) { return v.pausedAt < 0; });
}

double AudioSource::time() const {
  prune();
  if (!hasMain_) return 0;
  const Voice& v = voices_.front();
  const double len = v.clip->length();
  const double e = v.elapsed(now());
  // A looping 2 second clip at 5 seconds reports 1. The length test keeps fmod from dividing by
  // zero, and min hides any overshoot.
  return v.loop && len > 0 ? std::fmod(e, len) : std::min(e, len);
}

void AudioSource::setMute(bool on) {
  mute_ = on;
  note(AudioEvent::Kind::Mute, clipName(), on ? 1.0f : 0.0f);
  // Gains are recomputed from the stored volume and each voice's scale, so unmuting restores the
  // right level.
  if (Audio* a = audio())
    for (auto& v : voices_) a->backend().setVoiceGain(v.id, gain(v));
}

void AudioSource::setVolume(float v) {
  // clamp would let NaN through, so non-finite values become 0 first.
  v = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
  volume_ = v;
  note(AudioEvent::Kind::Volume, clipName(), v);
  if (Audio* a = audio())
    for (auto& voice : voices_) a->backend().setVoiceGain(voice.id, gain(voice));
}

void AudioSource::awake() {
  if (playOnAwake && clip) play();
}

void AudioSource::onDetached() {
  // Leaving the tree ends its sounds: nothing would ever stop them otherwise.
  if (Audio* a = audio())
    for (auto& v : voices_) a->backend().stopVoice(v.id);
  voices_.clear();
  hasMain_ = false;
}

void AudioSource::dump(nlohmann::json& out) const {
  Component::dump(out);
  out["clip"] = clipName();
  out["loop"] = loop;
  out["mute"] = mute_;
  out["volume"] = volume_;
  // isPlaying prunes, so a dump can also drop ended voices and tell the backend to forget them.
  out["isPlaying"] = isPlaying();
}

}  // namespace engine
