// SketchController: the sketch screen. Every touch draws one stroke in a random palette colour
// with random start and end widths (7.5 to 22.5 units). Like the glow screen it reads the touch
// state on every frame tick, and a touch that begins on a 2D hit area (a button) draws nothing.
#pragma once

#include <vector>

#include "colouring/path.h"
#include "drawing/touch_canvas_controller.h"
#include "platform/core/math.h"

namespace engine {
class StrokeRenderer;
}

namespace Pelanor {

class SketchController : public engine::ComponentOf<SketchController, TouchCanvasController> {
 public:
  const char* typeName() const override { return "SketchController"; }

  // --- Designer data
  engine::Ref<engine::StrokeRenderer> LineTemplate;  // clones go under its parent

  // --- Run-time state
  engine::Ref<engine::StrokeRenderer> currentLineRenderer;
  Path path;
  bool hasPath = false;  // false before the first stroke
  engine::Vector3 pos0;

  // --- Called by the frame tick with world points
  void TouchBegun(engine::Vector2 pos) override;
  void TouchesMoved(engine::Vector2 pos1, engine::Vector2 pos2 = {}) override;
  void TouchesEnded(engine::Vector2 pos1 = {}, engine::Vector2 pos2 = {}) override;

  // --- Engine events
  void start() override;

  void fields(engine::Fields& f) override;
};

}  // namespace Pelanor
