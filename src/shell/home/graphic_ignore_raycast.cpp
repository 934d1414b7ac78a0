/*
 * Switches off pointer hits for the graphics beside it on the node.
 */
#include "shell/home/graphic_ignore_raycast.h"

#include "platform/core/node.h"
#include "platform/render/graphic.h"

namespace Glimmerby {

namespace {

void setRaycastTargets(engine::Node* node, bool on) {
  if (!node) return;
  // Reaches only components present at the time of the call, so a graphic must be added before
  // this component.
  for (auto& c : node->components())
    if (auto* g = dynamic_cast<engine::Graphic*>(c.get())) g->raycastTarget = on;
}

}  // namespace

bool GraphicIgnoreRaycast::hitTest(engine::Vector2, const engine::Camera*) const { return false; }

void GraphicIgnoreRaycast::onAttached() { setRaycastTargets(node(), false); }

void GraphicIgnoreRaycast::onDetached() { setRaycastTargets(node(), true); }

}  // namespace Glimmerby
