// Animator: plays named animation states (data, see animation_state.h) on its node and named
// children, cross-fades between them, and moves between them through boolean flags.
//
// Timing: a state played (or cross-faded to) shows its first pose in the next animation stage and
// advances by the frame time from the frame after. A non-looping state ends holding its last pose
// (isPlaying turns false, currentState stays); the animator then leaves the nodes alone until the
// next play. Only active animators advance, so a state played while the node is hidden starts
// from its beginning once the node is shown.
// A copy (cloned template) takes states, transitions, flags and the default state, and starts
// without a current state.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/anim/animation_state.h"
#include "platform/core/component.h"

namespace engine {

class Animator : public ComponentOf<Animator> {
 public:
  Animator() = default;
  Animator(const Animator& o);
  const char* typeName() const override { return "Animator"; }

  std::deque<AnimState> states;  // a deque: references from addState() stay valid
  std::vector<AnimTransition> transitions;
  std::string defaultState;      // played on the first advance when nothing was played before
  float speed = 1;

  AnimState& addState(std::string name, bool loop = false);
  AnimTransition& addTransition(std::string flag, bool value, std::string to, std::string from = "", float fade = 0);
  const AnimState* findState(const std::string& name) const;

  // Unknown states are logged and change nothing (false).
  bool play(const std::string& state);
  bool crossFade(const std::string& state, float seconds);
  // Freezes the pose where it is; the state stays current.
  void stop();

  const std::string& currentState() const { return current_; }
  bool isPlaying() const { return playing_; }
  // Time in the current state over its duration: held at 1 at the end, counting loops when looping.
  float normalizedTime() const;
  float stateTime() const { return time_; }

  void setBool(const std::string& name, bool value) { flags_[name] = value; }
  bool getBool(const std::string& name) const;

  // The animation stage: transitions, then time, then the pose.
  void advance(float dt);

  void dump(nlohmann::json& out) const override;

 private:
  struct Fade {
    float duration = 0, elapsed = 0;
    std::vector<Vector3> from;  // the pose when the fade began, per track of the new state
  };
  bool start(const std::string& state, float fade);
  void applyTransitions();
  void applyPose();
  void warn(const std::string& what) const;

  std::map<std::string, bool> flags_;
  std::string current_;
  float time_ = 0;
  bool playing_ = false;
  bool fresh_ = false;  // played since the last advance: show the first pose without moving on
  bool fading_ = false;
  Fade fade_;
};

}  // namespace engine
