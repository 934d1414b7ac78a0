// Graphic: the base of UI drawables (Image, RawImage, Text). A graphic with raycastTarget is what a
// pointer hits on a UI node; one without lets pointers through to what lies beneath.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/node.h"
#include "platform/render/drawable.h"

namespace engine {

class Graphic : public Component, public Drawable {
 public:
  Color color = Color::white();
  bool raycastTarget = true;

  // Whether a point in the node's local units lies on this graphic (its rectangle by default).
  virtual bool hitTest(Vector2 localPoint) const {
    return node() && node()->localRect().contains(localPoint);
  }
  // A graphic that only catches pointers draws nothing.
  void draw(DrawContext&) const override {}
  uint64_t drawFingerprint() const override { return 0; }
};

// The group alpha of a node and its children; a group that does not block raycasts lets pointers
// through all its graphics, one that is not interactable disables its controls.
class OpacityGroup : public ComponentOf<OpacityGroup> {
 public:
  const char* typeName() const override { return "OpacityGroup"; }
  float alpha = 1;
  bool blocksRaycasts = true;
  bool interactable = true;

  // Product of the alphas of every group from this node up to the root.
  static float alphaOf(const Node& node);
  static bool blocksRaycastsAt(const Node& node);
  static bool interactableAt(const Node& node);
};

}  // namespace engine
