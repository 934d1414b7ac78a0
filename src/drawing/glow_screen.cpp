/*
 * Builds the glow screen's node tree: sound manager, canvas, stroke template, controller, button
 * row and the keep corner. The controller's node stays inactive while its references and buttons
 * are wired, and is switched on as the last step. Each button is bound to a method of that one
 * controller.
 */
#include "drawing/glow_screen.h"

#include "colouring/paint_design_kit.h"
#include "colouring/paint_icons.h"
#include "drawing/drawing_design.h"
#include "drawing/glow_controller.h"
#include "drawing/pen_looks.h"
#include "platform/core/engine.h"
#include "platform/render/stroke_renderer.h"
#include "platform/render/text.h"
#include "shell/sound/sound_design.h"

namespace Pelanor {

using namespace engine;
namespace dd = drawing_design;

namespace {

constexpr Color kNight{0.035f, 0.03f, 0.1f, 1};
constexpr float kButton = dd::kTouchButton;

}  // namespace

void buildGlowDraw(Engine& engine) {
  addSoundManager(engine);
  const dd::TouchCanvas frame = dd::touchCanvas(engine, kNight);

  Node* templ = frame.lines->createChild("GlowLineTemplate");
  // The template serves only as a model for clones, so it is inactive and does not show as a
  // stroke itself.
  templ->setActive(false);
  auto* line = templ->add<StrokeRenderer>();
  line->material = pens::glowPen();

  Node* host = frame.canvas->createChild("GlowController");
  host->setActive(false);
  auto* glow = host->add<GlowController>();
  glow->GlowLineTemplate = line;

  Node* bar = dd::touchButtonRow(frame);
  const Color kBack{0.36f, 0.42f, 0.9f, 1}, kCopies{0.75f, 0.35f, 0.95f, 1}, kClear{0.95f, 0.35f, 0.5f, 1};
  dd::bind<GlowController>(dd::roundButton(*bar, "BackBtn", {0, 0.5f}, {60, 0}, kButton, kBack, dd::backIcon(), true),
                           *glow, "BackToMainMenu", [](GlowController& c) { c.BackToMainMenu(); });
  // No icon is given because the count label, a child of this button's node, takes its place.
  Button* copies = dd::roundButton(*bar, "CopiesBtn", {0.5f, 0.5f}, {0, 0}, kButton + 16, kCopies, nullptr, true);
  dd::bind<GlowController>(copies, *glow, "UpdateMode", [](GlowController& c) { c.UpdateMode(); });
  // The text must agree with the controller's initial count of 1, since UpdateMode rewrites it
  // only when the button is pressed.
  glow->nPathPerStrokeText =
      design::label(design::uiNode(copies->node(), "nPathPerStrokeText", {0.5f, 0.5f}, {0, 0}, {kButton, 60}), "x1", 44,
                    Color::white());
  dd::bind<GlowController>(dd::roundButton(*bar, "ClearBtn", {1, 0.5f}, {-60, 0}, kButton, kClear, binIcon(), true),
                           *glow, "ClearAll", [](GlowController& c) { c.ClearAll(); });
  dd::touchKeepCorner(engine, frame);
  host->setActive(true);
}

}  // namespace Pelanor
