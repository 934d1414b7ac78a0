// Camera: an orthographic view centred on its node. worldWidth says how many world units the
// screen's width holds (540 on the colouring side); the height follows the screen's shape.
// Screen points are pixels with the origin at the bottom left.
#pragma once

#include <memory>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {

class Engine;
class RenderTarget;

class Camera : public ComponentOf<Camera> {
 public:
  const char* typeName() const override { return "Camera"; }
  float worldWidth = 540;  // not above 0: one unit a pixel, as the renderer draws it
  Color background{1, 1, 1, 1};
  // Renders into this target instead of the screen when set (snapshots).
  std::shared_ptr<RenderTarget> target;

  // The screen size this camera maps (the render target's when set, else the engine's screen).
  Vector2 screenSize() const;
  float unitsPerPixel() const;
  Vector2 viewSize() const;  // world units
  Vector2 screenToWorld(Vector2 screenPoint) const;
  Vector2 worldToScreen(Vector2 worldPoint) const;

  // World units a screen pixel holds, for a camera of that width over a screen that wide.
  static float unitsPerPixelOf(float worldWidth, float screenWidth) {
    return worldWidth > 0 && screenWidth > 0 ? worldWidth / screenWidth : 1.0f;
  }

  // The camera of the node named "Main Camera", else the first active camera; nullptr when none.
  static Camera* main(const Engine& engine);

  void dump(nlohmann::json& out) const override;
};

// Makes its node's rectangle cover its camera's whole view, so UI units are world units.
class Canvas : public ComponentOf<Canvas> {
 public:
  const char* typeName() const override { return "Canvas"; }
  Ref<Camera> camera;  // nullptr: the main camera
  void fields(Fields& f) override;
  // Sets the rectangle and position from the camera (the renderer calls it every frame).
  void fit();
};

}  // namespace engine
