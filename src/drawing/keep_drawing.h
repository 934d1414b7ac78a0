// KeepDrawing: the keep-this-drawing button of the drawing screens, for the parents. It takes a
// picture of the canvas as the screen shows it below the controls (no selected sticker's handles),
// writes it as a PNG into the user's pictures folder (engine Paths::pictures, made when missing)
// under a new numbered name ("drawing-001.png", never replacing a file, written atomically) and
// shows a short confirmation: a tick, or a cross when the picture could not be written. Nothing
// else changes: the strokes still go when the screen is left.
#pragma once

#include <optional>
#include <string>

#include "platform/core/controller.h"
#include "platform/core/math.h"

namespace Glimmerby {

class KeepDrawing : public engine::ComponentOf<KeepDrawing, engine::Controller> {
 public:
  const char* typeName() const override { return "KeepDrawing"; }

  // --- Designer data
  engine::Ref<engine::Node> area;  // the canvas's rectangle; none: the whole screen
  int belowOrder = 0;              // only what is drawn below this order is kept
  engine::Ref<engine::Node> kept, notKept;  // confirmations, each shown for a moment
  double confirmationSeconds = 1.5;

  // --- Run-time state
  bool busy = false;
  std::optional<std::string> lastKept;  // the path of the last file written

  // Bound to the button.
  void KeepThisDrawing();

  void fields(engine::Fields& f) override;

 private:
  engine::Routine keep();
  engine::Routine confirm(bool ok);
  // Screen pixels of the area, inside the screen.
  engine::RectInt pixelRect() const;
};

}  // namespace Glimmerby
