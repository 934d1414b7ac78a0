// GraphicIgnoreRaycast: sits on a UI graphic that must be drawn but never take pointer input, so
// pointers reach whatever lies beneath (a decoration over a button, a label on a picture).
#pragma once

#include "platform/core/component.h"

namespace engine {
class Camera;
}

namespace Glimmerby {

class GraphicIgnoreRaycast : public engine::ComponentOf<GraphicIgnoreRaycast> {
 public:
  const char* typeName() const override { return "GraphicIgnoreRaycast"; }

  // Whether a screen point seen through a camera hits the graphic: never.
  bool hitTest(engine::Vector2 screenPoint, const engine::Camera* camera) const;

  // Takes the node's graphics out of pointer hit tests while it is on them, and gives them back
  // when it leaves.
  void onAttached() override;
  void onDetached() override;
};

}  // namespace Glimmerby
