// TouchCanvasController: what the glow and sketch controllers share. Both follow one finger by
// reading the touch state on every frame tick (TouchTracker) and hand it on as TouchBegun,
// TouchesMoved and TouchesEnded in world points; both keep their finished strokes in one history
// that ClearAll takes away, and both go back to the picture browser.
#pragma once

#include <vector>

#include "drawing/touch_tracker.h"
#include "platform/core/controller.h"
#include "platform/core/math.h"

namespace Pelanor {

class TouchCanvasController : public engine::Controller {
 public:
  // --- Run-time state
  int currentOrder = 100;
  std::vector<engine::Ref<engine::Node>> HistoryOperations;
  TouchTracker touches;  // touchCount and lastTouchCount

  // --- Operations bound to controls
  void ClearAll();
  void BackToMainMenu();

  // --- Called by the frame tick with world points
  virtual void TouchBegun(engine::Vector2 pos) = 0;
  virtual void TouchesMoved(engine::Vector2 pos1, engine::Vector2 pos2 = {}) = 0;
  virtual void TouchesEnded(engine::Vector2 pos1 = {}, engine::Vector2 pos2 = {}) = 0;

  void update() override;

 protected:
  // Logs where a touch began; true (logged too) when it began on a 2D hit area: a button.
  bool beganOnButton(engine::Vector2 pos);
};

}  // namespace Pelanor
