// PointerRaycaster: what lies under a screen point for pointer events. Candidates are UI graphics
// that take raycasts (enabled, on an active node, not under an OpacityGroup that lets pointers
// through, inside every RectMask above them, hit by Graphic::hitTest) and 2D hit areas; the topmost
// wins: higher draw order, then later in tree order.
#pragma once

#include <vector>

#include "platform/core/math.h"

namespace engine {

class Engine;
class Node;

class PointerRaycaster {
 public:
  // The world point under a screen point through the main camera (the screen point itself when
  // there is no camera).
  static Vector2 screenToWorld(const Engine& engine, Vector2 screenPoint);
  static Node* topmostAt(const Engine& engine, Vector2 screenPoint);
  // Whether the point lies inside every RectMask above the node (false: clipped, scrolled away).
  static bool insideMasksAt(const Engine& engine, const Node& node, Vector2 screenPoint);
  // Every hit node, topmost first.
  static std::vector<Node*> allAt(const Engine& engine, Vector2 screenPoint);
};

}  // namespace engine
