/*
 * Stores keyframed tracks and moves their values to and from nodes. Keys are sorted on insertion,
 * which sample relies on for its binary search. read and write pass every property as a Vector3,
 * with flags and single numbers in x, so callers can blend tracks without knowing their type.
 */
#include "platform/anim/animation_state.h"

#include <algorithm>

#include "platform/core/node.h"
#include "platform/render/graphic.h"

namespace engine {

AnimTrack& AnimTrack::key(float time, Vector3 value) {
  // upper_bound puts a key after those with an equal time, so two keys at one time make a jump in
  // the order they were added.
  auto at = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  keys.insert(at, Keyframe{time, value});
  return *this;
}

Vector3 AnimTrack::sample(float time) const {
  if (keys.empty()) return {};
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // The two returns above leave only times strictly between the first and last key, so next and
  // the key before it both exist. With keys 0 at 0 s and 1 at 0.25 s, time 0.1 gives 0.4.
  auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  if (property == AnimProperty::Shown) return (next - 1)->value;  // a flag steps at its keys
  const Keyframe& b = *next;
  const Keyframe& a = *(next - 1);
  const float span = b.time - a.time;
  return span > 0 ? lerp(a.value, b.value, (time - a.time) / span) : b.value;
}

Vector3 AnimTrack::read(const Node& node, AnimProperty property) {
  switch (property) {
    case AnimProperty::LocalPosition: return node.localPosition();
    case AnimProperty::LocalScale: return node.localScale();
    case AnimProperty::RotationZ: return {node.localEulerAngles().z, 0, 0};
    case AnimProperty::Alpha: {
      const auto* group = node.get<OpacityGroup>();
      return {group ? group->alpha : 1.0f, 0, 0};
    }
    case AnimProperty::Shown: return {node.activeSelf() ? 1.0f : 0.0f, 0, 0};
  }
  return {};
}

void AnimTrack::write(Node& node, AnimProperty property, Vector3 value) {
  switch (property) {
    case AnimProperty::LocalPosition: node.setLocalPosition(value); break;
    case AnimProperty::LocalScale: node.setLocalScale(value); break;
    case AnimProperty::RotationZ: {
      // Reads the angles first so that x and y survive; a track holds only z.
      Vector3 e = node.localEulerAngles();
      e.z = value.x;
      node.setLocalEulerAngles(e);
      break;
    }
    case AnimProperty::Alpha: {
      auto* group = node.get<OpacityGroup>();
      if (!group) group = node.add<OpacityGroup>();
      group->alpha = std::clamp(value.x, 0.0f, 1.0f);
      break;
    }
    case AnimProperty::Shown: node.setActive(value.x >= 0.5f); break;
  }
}

AnimTrack& AnimState::track(AnimProperty property, std::string target) {
  for (auto& t : tracks)
    if (t.property == property && t.target == target) return t;
  tracks.push_back(AnimTrack{property, std::move(target), {}});
  return tracks.back();
}

float AnimState::duration() const {
  // An explicit length wins even when it is shorter than the tracks: with length 0.2, a key at 0.5
  // is never reached in playback.
  if (length > 0) return length;
  float d = 0;
  for (auto& t : tracks) d = std::max(d, t.endTime());
  return d;
}

}  // namespace engine
