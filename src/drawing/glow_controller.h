// GlowController: the glow screen. Every touch draws nPathPerStroke copies of one stroke, turned
// and mirrored about the world origin (the middle of the canvas), in one palette colour picked at
// random. The copies button steps through 1, 2, 3, 4, 5, 6, 8, 12 and 16; a stroke in progress keeps
// the count it began with. A touch that begins on a 2D hit area (the buttons carry them) draws
// nothing until it ends.
#pragma once

#include <vector>

#include "colouring/path.h"
#include "drawing/touch_canvas_controller.h"
#include "platform/core/math.h"

namespace engine {
class StrokeRenderer;
class Text;
}  // namespace engine

namespace Pelanor {

class GlowController : public engine::ComponentOf<GlowController, TouchCanvasController> {
 public:
  const char* typeName() const override { return "GlowController"; }

  // --- Designer data
  engine::Ref<engine::StrokeRenderer> GlowLineTemplate;  // clones go under its parent
  engine::Ref<engine::Text> nPathPerStrokeText;

  // --- Run-time state
  int nPathPerStroke = 1;
  std::vector<engine::Ref<engine::StrokeRenderer>> currentLineRenderers;
  bool hasLineRenderers = false;  // false: none (before the first touch, and while a touch is blocked)
  std::vector<Path> paths;
  bool hasPaths = false;  // false: none
  engine::Vector3 pos0;
  std::vector<engine::Vector3> points2Return;

  // --- Operations bound to controls
  void UpdateMode();

  // --- Called by the frame tick with world points
  void TouchBegun(engine::Vector2 pos) override;
  void TouchesMoved(engine::Vector2 pos1, engine::Vector2 pos2 = {}) override;
  void TouchesEnded(engine::Vector2 pos1 = {}, engine::Vector2 pos2 = {}) override;

  // The nPathPerStroke symmetric copies of pos about the origin, in their fixed order, in a buffer
  // reused while the count stays the same.
  const std::vector<engine::Vector3>& calculatePoints(engine::Vector3 pos);
  // The same for any count into out; a count not on the button's list repeats the point.
  static void symmetricCopies(int count, engine::Vector3 pos, std::vector<engine::Vector3>& out);

  // --- Engine events
  void start() override;

  void fields(engine::Fields& f) override;

 private:
  std::vector<engine::Vector3> moveCopies_;  // the copies of a move, for the stroke's own count
};

}  // namespace Pelanor
