/*
 * Builds the sketch screen's nodes: a canvas on cream paper, a hidden stroke template, the
 * controller that clones it, and the buttons bound to that controller. The template hangs under
 * frame.lines, and since cloneStroke defaults to the template's parent, the drawn strokes land
 * there as well.
 */
#include "drawing/sketch_screen.h"

#include "colouring/paint_design_kit.h"
#include "colouring/paint_icons.h"
#include "drawing/drawing_design.h"
#include "drawing/pen_looks.h"
#include "drawing/sketch_controller.h"
#include "platform/core/engine.h"
#include "platform/render/stroke_renderer.h"
#include "shell/sound/sound_design.h"

namespace Pelanor {

using namespace engine;
namespace dd = drawing_design;

namespace {

constexpr Color kSketchPaper{0.99f, 0.97f, 0.92f, 1};
constexpr float kButton = dd::kTouchButton;

}  // namespace

void buildSketchDraw(Engine& engine) {
  addSoundManager(engine);
  const dd::TouchCanvas frame = dd::touchCanvas(engine, kSketchPaper);

  Node* templ = frame.lines->createChild("LineTemplate");
  // Inactive, so the template itself isn't shown; cloneStroke switches each copy on.
  templ->setActive(false);
  auto* line = templ->add<StrokeRenderer>();
  line->material = pens::sketchPen(engine.resources());

  Node* host = frame.canvas->createChild("SketchController");
  // Kept inactive until the template and the buttons are in place; the last step switches it on,
  // fully wired.
  host->setActive(false);
  auto* sketch = host->add<SketchController>();
  sketch->LineTemplate = line;

  Node* bar = dd::touchButtonRow(frame);
  dd::bind<SketchController>(
      dd::roundButton(*bar, "BackBtn", {0, 0.5f}, {60, 0}, kButton, {0.36f, 0.62f, 0.96f, 1}, dd::backIcon(), true), *sketch,
      "BackToMainMenu", [](SketchController& c) { c.BackToMainMenu(); });
  dd::bind<SketchController>(
      dd::roundButton(*bar, "ClearBtn", {1, 0.5f}, {-60, 0}, kButton, {0.95f, 0.4f, 0.4f, 1}, binIcon(), true), *sketch,
      "ClearAll", [](SketchController& c) { c.ClearAll(); });
  dd::touchKeepCorner(engine, frame);
  host->setActive(true);
}

}  // namespace Pelanor
