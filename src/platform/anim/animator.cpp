/*
 * Plays one state at a time and writes its pose to the nodes. play, crossFade and flag transitions
 * all go through start, which only sets up the state; nodes change later, when advance calls
 * applyPose. States are looked up by name on each use, so current_ stays valid as a name even if
 * the states change.
 */
#include "platform/anim/animator.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/core/node.h"

namespace engine {

// Takes over the design data and flags only. Playback and fade fields keep their defaults, so a
// copy begins with its default state or a transition instead of midway through the source's state.
Animator::Animator(const Animator& o)
    : ComponentOf<Animator>(o),
      states(o.states), transitions(o.transitions), defaultState(o.defaultState), speed(o.speed), flags_(o.flags_) {}

AnimState& Animator::addState(std::string name, bool loop) {
  states.push_back(AnimState{std::move(name), loop, 0, {}});
  return states.back();
}

AnimTransition& Animator::addTransition(std::string flag, bool value, std::string to, std::string from, float fade) {
  transitions.push_back(AnimTransition{std::move(flag), value, std::move(to), std::move(from), fade});
  return transitions.back();
}

const AnimState* Animator::findState(const std::string& name) const {
  for (auto& s : states)
    if (s.name == name) return &s;
  return nullptr;
}

void Animator::warn(const std::string& what) const {
  if (Engine* e = engine()) e->log().line("animator \"" + node()->path() + "\": " + what);
}

bool Animator::play(const std::string& state) { return start(state, 0); }

bool Animator::crossFade(const std::string& state, float seconds) { return start(state, seconds); }

bool Animator::start(const std::string& name, float fade) {
  const AnimState* s = findState(name);
  if (!s) {
    warn("no state named \"" + name + "\"");
    return false;
  }
  current_ = name;
  time_ = 0;
  playing_ = true;
  fresh_ = true;
  // A zero, negative or non-finite fade becomes an immediate switch, so applyPose can divide by
  // the fade's duration.
  fading_ = fade > 0 && std::isfinite(fade) && node();
  if (fading_) {
    fade_ = Fade{fade, 0, {}};
    // One entry is stored per track, in track order, because applyPose pairs them by index. A
    // track without a target still adds its own first value to keep the later entries aligned.
    for (auto& t : s->tracks) {
      Node* target = node()->find(t.target);
      fade_.from.push_back(target ? AnimTrack::read(*target, t.property) : t.sample(0));
    }
  }
  return true;
}

void Animator::stop() {
  playing_ = false;
  fading_ = false;
}

float Animator::normalizedTime() const {
  const AnimState* s = findState(current_);
  if (!s) return 0;
  const float d = s->duration();
  // A state without duration counts as finished, which also avoids dividing by zero.
  if (d <= 0) return 1;
  return s->loop ? time_ / d : std::min(time_ / d, 1.0f);
}

bool Animator::getBool(const std::string& name) const {
  auto it = flags_.find(name);
  return it != flags_.end() && it->second;
}

// Starts at most one transition per advance. Skipping the current state keeps a flag that stays
// set from restarting it each frame. A flag never set reads as false, so transitions waiting for
// false can match at once.
void Animator::applyTransitions() {
  for (auto& tr : transitions) {
    if (getBool(tr.flag) != tr.value || current_ == tr.to) continue;
    if (!tr.from.empty() && tr.from != current_) continue;
    start(tr.to, tr.fade);
    return;
  }
}

// Transitions are tried even after playback has ended or been stopped, so a flag can start a state
// again. They also come before the pose, so a matching one can replace a state just played before
// it was seen.
void Animator::advance(float dt) {
  if (!node()) return;
  if (current_.empty() && !defaultState.empty()) start(defaultState, 0);
  applyTransitions();
  if (!playing_) return;
  if (fresh_) {
    fresh_ = false;
  } else {
    // speed scales the state but not the fade: at speed 2, a frame of 0.1 s moves the state by 0.2
    // and the fade by 0.1.
    time_ += dt * speed;
    if (fading_) fade_.elapsed += dt;
  }
  applyPose();
  const AnimState* s = findState(current_);
  if (fading_ && fade_.elapsed >= fade_.duration) fading_ = false;
  // Checked after the pose is written, so the last pose always lands. A 0.1 s state with a 0.3 s
  // fade keeps playing until the fade is over.
  if (s && !s->loop && time_ >= s->duration() && !fading_) playing_ = false;
}

void Animator::applyPose() {
  const AnimState* s = findState(current_);
  if (!s) {
    playing_ = false;  // the state was removed from the data
    return;
  }
  const float d = s->duration();
  // A loop of 0.5 s at time 1.25 samples 0.25, while a state that does not loop stays at its end.
  const float t = s->loop && d > 0 ? std::fmod(time_, d) : std::min(time_, d);
  const float w = fading_ ? std::min(fade_.elapsed / fade_.duration, 1.0f) : 1.0f;
  for (size_t i = 0; i < s->tracks.size(); ++i) {
    const AnimTrack& track = s->tracks[i];
    Node* target = node()->find(track.target);
    if (!target) continue;  // a child the design does not have: nothing to move
    Vector3 v = track.sample(t);
    // The size check covers tracks added to the state after the fade began; these have no starting
    // value and take their sampled one directly.
    if (w < 1 && i < fade_.from.size()) {
      // Showing happens at once so the fade can be seen; hiding waits for the fade's end.
      if (track.property == AnimProperty::Shown) v = v.x >= 0.5f ? v : fade_.from[i];
      else v = lerp(fade_.from[i], v, w);
    }
    AnimTrack::write(*target, track.property, v);
  }
}

void Animator::dump(nlohmann::json& out) const {
  Component::dump(out);
  out["state"] = current_;
  out["isPlaying"] = playing_;
  out["normalizedTime"] = normalizedTime();
  auto& flags = out["flags"] = nlohmann::json::object();
  for (auto& [name, value] : flags_) flags[name] = value;
}

}  // namespace engine
