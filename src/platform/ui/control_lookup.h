// Finding and working controls by the operation bound to them, for replays ("click @OnSelectMode(Fill)",
// "slider @UpdateLineWidth 0.5"). Only shown controls count: active, enabled and interactable.
// Acting on a control sends it the pointer events a finger on it would, at its screen position,
// without hit testing what lies above it (a replay's click checks that itself first).
#pragma once

#include <optional>
#include <string_view>

#include "platform/core/math.h"

namespace engine {

class Component;
class Engine;
class Node;

// The shown Button, Toggle or Slider bound to the operation (and argument, when given): of several
// (balloons, cells) the first in tree order that a finger on its centre reaches, else the first
// shown one; nullptr when none.
Component* findControlByOperation(const Engine& engine, std::string_view operation,
                                  std::optional<std::string_view> argument = std::nullopt);
// Whether a finger at this screen point lands on the node or on something inside it: on the
// screen, and neither scrolled away nor covered.
bool reachesNode(const Engine& engine, const Node& node, Vector2 screenPoint);
// Press, release and tap of a Button or Toggle; false (and nothing done) for anything else.
bool clickControl(Engine& engine, Component& control);
// A finger moving a shown Slider to this value: its handlers run once with the exact value; false
// for anything else.
bool slideControl(Engine& engine, Component& control, float value);
// Screen pixels of a point of the node's rectangle (its centre by default), through the main camera.
Vector2 screenPointOfNode(const Engine& engine, const Node& node, std::optional<Vector2> localPoint = std::nullopt);

}  // namespace engine
