/*
 * Draws one stroke per touch from a clone of LineTemplate. TouchBegun makes the clone and starts a
 * fresh path, TouchesMoved extends the path and hands it to the stroke, and TouchesEnded puts the
 * stroke's node into the history that ClearAll empties. currentLineRenderer ties the three
 * together: while it is null, moves draw nothing and the end records nothing.
 */
#include "drawing/sketch_controller.h"

#include <string>

#include "platform/core/fields.h"

#include "drawing/stroke_kit.h"
#include "platform/core/engine.h"
#include "platform/render/stroke_renderer.h"
#include "shell/pelanor_config.h"

namespace Pelanor {

// Width and spacing go into the shared Config, so other readers of it see them too.
void SketchController::start() {
  Config& config = Config::sharedConfig();
  config.lineWidth = 15;
  config.minPointDistance = 3;
  if (engine::StrokeRenderer* t = LineTemplate.get()) t->startWidth = t->endWidth = 15;
}

void SketchController::TouchBegun(engine::Vector2 pos) {
  engine::Engine& e = *engine();
  // currentLineRenderer is still null from the last TouchesEnded, so the rest of a touch that
  // began on a button draws nothing.
  if (beganOnButton(pos)) return;
  const engine::Color colour = randomPaletteColour(e.random());
  const engine::StrokeRenderer* templ = LineTemplate.get();
  engine::StrokeRenderer* stroke = templ ? cloneStroke(e, *templ) : nullptr;
  currentLineRenderer = stroke;
  if (stroke) {
    stroke->node()->name = "SketchLine";
    stroke->setSortingOrder(currentOrder);
    startAt(*stroke, pos);
    stroke->material.setColor("_Color", colour);
    const float width = Config::sharedConfig().lineWidth;
    stroke->startWidth = width * e.random().rangeFloat(0.5f, 1.5f);
    stroke->endWidth = width * e.random().rangeFloat(0.5f, 1.5f);
  }
  pos0 = {pos.x, pos.y, 0};
  path = Path();
  path.AddPoint(pos0);
  hasPath = true;
  e.log().line("Touch\u3000Begun..." + touchPointText(pos));
}

void SketchController::TouchesMoved(engine::Vector2 pos1, engine::Vector2) {
  engine::StrokeRenderer* stroke = currentLineRenderer.get();
  if (!hasPath || !stroke) return;
  const engine::Vector3 p{pos1.x, pos1.y, 0};
  // Distance counts from the last kept point, not the last frame, so slow movement adds up: 2
  // units are skipped, but 2 more the same way make 4, over the 3 set in start().
  if (!(engine::Vector3::distance(pos0, p) > Config::sharedConfig().minPointDistance)) return;
  path.AddPoint(p);
  showPath(*stroke, path);
  pos0 = p;
}

void SketchController::TouchesEnded(engine::Vector2, engine::Vector2) {
  if (engine::StrokeRenderer* stroke = currentLineRenderer.get()) HistoryOperations.emplace_back(stroke->node());
  currentLineRenderer = nullptr;
}

void SketchController::fields(engine::Fields& f) {
  Controller::fields(f);
  f("LineTemplate", LineTemplate)("currentLineRenderer", currentLineRenderer)("pos0", pos0)
   ("currentOrder", currentOrder)("HistoryOperations", HistoryOperations);
  f.show("touchCount", touches.touchCount).show("lastTouchCount", touches.lastTouchCount);
  f.show("pathPoints", path.Point.size());
}

}  // namespace Pelanor
