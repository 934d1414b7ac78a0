/*
 * Turns each frame's touch state into the virtual TouchBegun, TouchesMoved and TouchesEnded calls,
 * at most one per tick. Subclasses draw in those calls and add finished strokes' nodes to
 * HistoryOperations, which ClearAll destroys and empties.
 */
#include "drawing/touch_canvas_controller.h"

#include <string>

#include "drawing/stroke_kit.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/input/physics2d.h"
#include "platform/render/camera.h"

namespace Pelanor {

void TouchCanvasController::update() {
  engine::Vector2 screen;
  const TouchTracker::Step step = touches.track(engine()->service<engine::Input>(), screen);
  if (step == TouchTracker::Step::None) return;
  // Handled before the conversion below, because the tracker fills in `screen` only when there is
  // a point.
  if (step == TouchTracker::Step::Ended) return TouchesEnded();
  const engine::Camera* cam = engine::Camera::main(*engine());
  const engine::Vector2 world = cam ? cam->screenToWorld(screen) : screen;
  if (step == TouchTracker::Step::Began) TouchBegun(world);
  else TouchesMoved(world);
}

bool TouchCanvasController::beganOnButton(engine::Vector2 pos) {
  engine::Engine& e = *engine();
  e.log().line("点击位置 = " + touchPointText(pos));
  if (!engine::Physics2D::overlapPoint(e, pos)) return false;
  e.log().line("我是在点击按钮，不是在画画....");
  return true;
}

void TouchCanvasController::ClearAll() {
  engine()->log().line("清除所有的线条... 共计" + std::to_string(HistoryOperations.size()));
  // A reference may no longer lead to a node, so each is checked before destroying.
  for (auto& n : HistoryOperations)
    if (engine::Node* node = n.get()) node->destroy();
  HistoryOperations.clear();
  currentOrder = 100;
}

void TouchCanvasController::BackToMainMenu() { engine()->loadScreen("MainMenu"); }

}  // namespace Pelanor
