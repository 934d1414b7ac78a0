// Animation states as data, written by screen designs: keyframed tracks of a node's local position,
// local scale, local z rotation, opacity-group alpha and shown flag, on the animator's node or a
// named child. Values between keys are linear (the shown flag steps at its keys); before the first
// key and after the last they hold.
//
//   auto& show = animator->addState("showBtns");
//   show.track(AnimProperty::LocalScale, "btns").key(0, {0, 0, 1}).key(0.25f, {1, 1, 1});
//   show.track(AnimProperty::Shown, "btns").key(0, 1);
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace engine {

class Node;

enum class AnimProperty {
  LocalPosition,  // Vector3
  LocalScale,     // Vector3
  RotationZ,      // x: degrees
  Alpha,          // x: the target's OpacityGroup alpha (the group is added when missing)
  Shown,          // x: shown at 0.5 and above
};

struct Keyframe {
  float time = 0;
  Vector3 value;
};

struct AnimTrack {
  AnimProperty property = AnimProperty::LocalPosition;
  std::string target;  // "" the animator's node, else a path below it ("bg/history")
  std::vector<Keyframe> keys;  // kept in time order

  AnimTrack& key(float time, Vector3 value);
  AnimTrack& key(float time, float value) { return key(time, Vector3{value, 0, 0}); }
  Vector3 sample(float time) const;
  float endTime() const { return keys.empty() ? 0 : keys.back().time; }

  // The property's present value on a node, and writing one (flags and floats use x).
  static Vector3 read(const Node& node, AnimProperty property);
  static void write(Node& node, AnimProperty property, Vector3 value);
};

struct AnimState {
  std::string name;
  bool loop = false;
  float length = 0;  // 0: the last key's time
  std::deque<AnimTrack> tracks;  // a deque: references from track() stay valid

  // The track of this property and target, made when missing.
  AnimTrack& track(AnimProperty property, std::string target = "");
  float duration() const;
};

// When `flag` equals `value` (and the current state is `from`, unless from is empty), go to `to`,
// cross-fading over `fade` seconds. The first matching transition in order wins.
struct AnimTransition {
  std::string flag;
  bool value = true;
  std::string to;
  std::string from;
  float fade = 0;
};

}  // namespace engine
