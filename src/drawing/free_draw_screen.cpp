/*
 * Builds the free-drawing screen in code and hands its parts to FreeDrawController through that
 * controller's fields. buildFreeDraw lays down the camera, the paper with its strokes, the
 * controller's hit area and the sticker layer, then calls the helpers for pop-ups, tools, pens and
 * wheels. The controller's node stays inactive meanwhile and is switched on last, so that its
 * set-up finds the references filled in. A touch on the drawing area meets the sticker layer first
 * and goes on to the controller when no sticker is hit.
 */
#include "drawing/free_draw_screen.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "colouring/paint_design_kit.h"
#include "colouring/paint_icons.h"
#include "colouring/paint_layout.h"
#include "colouring/paint_panels.h"
#include "drawing/drawing_design.h"
#include "drawing/free_draw_controller.h"
#include "drawing/pen_looks.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/input/box_collider2d.h"
#include "platform/render/camera.h"
#include "platform/render/image.h"
#include "platform/render/render_cache.h"
#include "platform/render/sprite.h"
#include "platform/render/stroke_renderer.h"
#include "platform/ui/button.h"
#include "shell/sound/sound_design.h"

#include "colouring/stickers/sticker_template.h"
#include "colouring/stickers/stickers_controller.h"
#include "shell/wheel/wheel_design.h"

namespace Pelanor {

using namespace engine;
using namespace design;
namespace dd = drawing_design;

namespace {

constexpr Color kPaper = Color::white();
constexpr float kTopBar = 100;     // tool bar height
// The pen row sits just above the wheel's top button; both are child-sized.
constexpr float kPenRowY = kPaintWheelTop + kPaintControl + 6;  // centre of the pen row above the bottom edge
// Height of the bottom band: the pen row's centre, half a control and 6 units of margin.
// buildFreeDraw takes it off the drawing area as well, so moving the pens resizes that area.
constexpr float kBottom = kPenRowY + kPaintControl / 2 + 6;     // pens and wheels
constexpr Color kBandColour{0.86f, 0.9f, 1.0f, 1};
constexpr Color kPenIdle{0.93f, 0.95f, 1.0f, 1}, kPenChosen{1.0f, 0.86f, 0.45f, 1};

// The line stays inactive, as it serves to be copied by strokeStart, which sets width and draw
// order on the copy, and the colour too for the colour and watercolour pens.
StrokeRenderer* lineTemplate(Node& parent, const char* name, Material material, Color colour) {
  Node* n = parent.createChild(name);
  n->setActive(false);
  auto* s = n->add<StrokeRenderer>();
  s->material = std::move(material);
  s->startColor = s->endColor = colour;
  return s;
}

// A pen button: a white card with a short wavy sample of what the pen draws.
Button* penButton(Node& row, const char* name, float x, const Material& look, Color colour) {
  Node* n = uiNode(&row, name, {0.5f, 0.5f}, {x, 0}, {96, kPaintControl});
  Button* b = buttonOn(n, kPenIdle);
  Node* sample = uiNode(n, "Sample", {0.5f, 0.5f}, {0, 0}, {0, 0});
  auto* line = sample->add<StrokeRenderer>();
  // The points are relative to the sample's node, so the wave follows the button when showPen
  // enlarges the chosen one.
  line->useWorldSpace = false;
  line->material = look;
  line->startColor = line->endColor = colour;
  line->startWidth = line->endWidth = 16;
  std::vector<Vector3> points;
  for (int i = 0; i < 25; ++i) {
    const float t = float(i) / 24.0f;
    // One full sine wave, 60 units wide and 12 up and down: i = 6 gives t = 0.25 and the crest at
    // (-15, 12), and i = 24 ends it at (30, 0).
    points.push_back({-30 + 60 * t, 12 * std::sin(t * 2 * std::numbers::pi_v<float>), 0});
  }
  line->setPositions(points);
  return b;
}

void addPens(Engine& engine, Node& canvas, FreeDrawController& fd, Rect world) {
  // One band behind the pens and the wheels.
  Node* band = uiNode(&canvas, "BottomBand", {0.5f, 0}, {0, kBottom / 2}, {540, kBottom});
  band->setDrawOrder(dd::kControlsOrder);
  imageOn(band, kBandColour, nullptr, true);
  Node* row = uiNode(&canvas, "PenRow", {0.5f, 0}, {0, kPenRowY}, {540, kPaintControl});
  row->setDrawOrder(dd::kControlsOrder);
  row->add<RenderCache>();  // still controls come from a texture; a change redraws them

  Resources& res = engine.resources();
  const Color sampleColour{0.16f, 0.5f, 0.95f, 1};
  struct Pen {
    const char* name;
    const char* mode;
    Material look;
    Color colour;
  };
  Material sticker(MaterialKind::Plain);
  // The order must match kOrder in FreeDrawController::showPen, which finds the chosen button by
  // index, and each mode text must be one that OnSelectMode knows.
  std::vector<Pen> pens{{"ColorPen", "Color", pens::colourPen(res), sampleColour},
                        {"WaterColorPen", "WaterColor", pens::watercolourPen(res), sampleColour},
                        {"MagicPen", "Magic", pens::magicPen(world), Color::white()},
                        {"EraserPen", "Eraser", pens::eraserPen({0.82f, 0.84f, 0.9f, 1}), Color::white()},
                        {"StickerPen", "Sticker", sticker, Color::white()}};
  std::vector<Ref<Node>> buttons;
  for (size_t i = 0; i < pens.size(); ++i) {
    // Centres run from -208 to 208 in steps of 104. Buttons 96 wide leave gaps of 8, and the outer
    // edges at 256 stay within the row's half width of 270.
    Button* b = penButton(*row, pens[i].name, (float(i) - 2) * 104, pens[i].look, pens[i].colour);
    const std::string mode = pens[i].mode;
    // The mode is captured by value, since the loop's string is gone by the time the button is
    // tapped.
    b->onClick.add(&fd, "OnSelectMode", mode, std::function<void(FreeDrawController&)>([mode](FreeDrawController& c) {
                     c.OnSelectMode(mode);
                   }));
    buttons.emplace_back(b->node());
  }
  // The sticker pen shows a sticker instead of a line.
  if (Node* stickerPen = row->find("StickerPen")) {
    if (Node* sample = stickerPen->find("Sample")) sample->setActive(false);
    auto sprite = res.load<Sprite>("stickers/star");
    // The heart stands in when the star cannot be loaded.
    if (!sprite) sprite = res.load<Sprite>("stickers/heart");
    imageOn(uiNode(stickerPen, "Face", {0.5f, 0.5f}, {0, 0}, {64, 64}), Color::white(), sprite)->preserveAspect = true;
  }
  fd.penButtons = buttons;
  fd.penIdleColour = kPenIdle;
  fd.penChosenColour = kPenChosen;
}

void addWheels(Engine& engine, Node& canvas, FreeDrawController& fd) {
  Node* panel = uiNode(&canvas, "WheelPanel", {0.5f, 0}, {0, 0}, {540, 200});
  panel->setDrawOrder(dd::kControlsOrder);
  panel->add<RenderCache>();
  Node* marker = uiNode(panel, "pointer", {0.5f, 0.5f}, {0, kPaintWheelTop}, {kPaintControl + 8, kPaintControl + 8});
  imageOn(marker, kControlColour, discIcon());
  // With the magic pen and the eraser the colours do not count: bright dots take the buttons' places
  // on the wheel's arc.
  Node* magic = uiNode(panel, "magicModeBG", {0.5f, 0.5f}, {0, 0}, {540, 200});
  constexpr Color kSparkles[] = {{1, 0.45f, 0.6f, 1}, {1, 0.8f, 0.3f, 1}, {0.45f, 0.85f, 0.5f, 1},
                                 {0.4f, 0.7f, 1, 1}, {0.7f, 0.5f, 1, 1}};
  // Must be the geometry handed to addPaintWheels below, or the dots leave the arc on which the
  // buttons sit.
  const wheel::WheelGeometry arc = childSizedWheels();
  for (int i = 0; i < 5; ++i) {
    // Angles count from straight up, so the third dot (i = 2) has a = 0 and sits at x = 0, y =
    // radius - posOffsetY; the others lie one or two intervals to either side.
    const float a = float((i - 2) * arc.intervalAngle) * std::numbers::pi_v<float> / 180;
    const float r = float(arc.radius);
    imageOn(uiNode(magic, "Sparkle", {0.5f, 0.5f}, {r * std::sin(a), r * std::cos(a) - float(arc.posOffsetY)}, {64, 64}), kSparkles[i],
            discIcon());
  }
  // The screen opens with the colour pen; OnSelectMode shows the dots for the magic pen and the
  // eraser.
  magic->setActive(false);
  fd.pointer = marker;
  fd.magicModeBG = magic;

  wheel::PaintWheels wheels = wheel::addPaintWheels(*panel, childSizedWheels());
  if (wheels.bg) wheels.bg->setSiblingIndex(0);  // the band first, then the marker, then the buttons
  fd.colorCircleScrollRect = wheels.colour;
  fd.stickCircleScrollRect = wheels.sticker;
  // OnSelectMode switches a whole wheel on or off, so the panels are the wheels' own nodes. A
  // missing wheel leaves null, which the controller's show() skips.
  fd.colorSelectPanel = wheels.colour ? wheels.colour->node() : nullptr;
  fd.stickSelectPanel = wheels.sticker ? wheels.sticker->node() : nullptr;
  fd.ColorTemplate = wheels.colorTemplate;
  fd.stickerButtonTemplate = wheels.stickerTemplate;
  // Bound on the template's own image, so each clone's tap names the clone.
  if (Node* templ = wheels.colorTemplate)
    if (auto* button = templ->get<Button>())
      if (auto* image = templ->get<Image>()) {
        // A Ref rather than the bare pointer, checked at the tap: if the controller has gone,
        // nothing happens. The binding is made here because the controller's awake copies the
        // template later.
        Ref<FreeDrawController> controller(&fd);
        button->onClick.add(image, "OnColorSelected", "", std::function<void(Image&)>([controller](Image& self) {
                              if (FreeDrawController* c = controller.get()) c->OnColorSelected(self.node());
                            }));
      }
  // The record's order becomes the order on the wheel. Entries that are not text or whose picture
  // does not load are skipped, so the list holds no null sprites; without the record it stays
  // empty.
  if (auto record = engine.resources().loadRecord("stickers/stickers"); record && record->contains("stickers"))
    for (const auto& name : (*record)["stickers"])
      if (name.is_string())
        if (auto sprite = engine.resources().load<Sprite>("stickers/" + name.get<std::string>())) {
          sprite->name = name.get<std::string>();
          fd.stickerSprites.push_back(sprite);
        }
}

void addTools(Engine& engine, Node& canvas, FreeDrawController& fd) {
  Node* bar = uiNode(&canvas, "TopBar", {0.5f, 1}, {0, -kTopBar / 2}, {540, kTopBar});
  bar->setDrawOrder(dd::kControlsOrder);
  imageOn(bar, kBandColour, nullptr, true);
  bar->add<RenderCache>();
  // Centres at 56 and 148 leave 14 units at the side and 8 between the 84-unit discs, and the
  // right-hand pair mirrors them. Home only opens the question; the pop-up's tick is bound to
  // BackToMainMenu.
  dd::bind<FreeDrawController>(dd::roundButton(*bar, "HomeBtn", {0, 0.5f}, {56, 0}, 84, {0.36f, 0.62f, 0.96f, 1}, houseIcon()),
                               fd, "ShowMessagePop", [](FreeDrawController& c) { c.ShowMessagePop(); });
  // The sticker layer's node serves as the area to keep, since it is sized to the space between
  // the bars.
  if (Node* pops = canvas.find("Pops"))
    dd::keepButton(engine, *bar, {0, 0.5f}, {148, 0}, 84, false, *pops, fd.stickersHolder.get());
  dd::bind<FreeDrawController>(dd::roundButton(*bar, "UndoBtn", {1, 0.5f}, {-148, 0}, 84, {1.0f, 0.62f, 0.25f, 1}, undoIcon()),
                               fd, "ClearLastOne", [](FreeDrawController& c) { c.ClearLastOne(); });
  dd::bind<FreeDrawController>(dd::roundButton(*bar, "ClearBtn", {1, 0.5f}, {-56, 0}, 84, {0.95f, 0.4f, 0.4f, 1}, binIcon()),
                               fd, "ShowDeletePop", [](FreeDrawController& c) { c.ShowDeletePop(); });
}

void addPopups(Engine& engine, Node& canvas, FreeDrawController& fd) {
  Node* pops = canvas.createChild("Pops");
  stretch(pops);
  pops->setDrawOrder(dd::kPopupOrder);
  // One animator serves both pop-ups. Their suffixes give each its own states, such as
  // "showDeletePop" and "hideDeletePop", so two equal suffixes would clash.
  auto* animator = pops->add<Animator>();
  fd.popAnimator = animator;
  const dd::Choice leave = dd::choicePop(engine, *pops, *animator, "MessagePop", "MessagePop", houseIcon(), kControlColour);
  dd::bind<FreeDrawController>(leave.yes, fd, "BackToMainMenu", [](FreeDrawController& c) { c.BackToMainMenu(); });
  dd::bind<FreeDrawController>(leave.no, fd, "HideMessagePop", [](FreeDrawController& c) { c.HideMessagePop(); });
  const dd::Choice clear = dd::choicePop(engine, *pops, *animator, "DeletePop", "DeletePop", binIcon(), {0.95f, 0.4f, 0.4f, 1});
  dd::bind<FreeDrawController>(clear.yes, fd, "ClearAll", [](FreeDrawController& c) { c.ClearAll(); });
  dd::bind<FreeDrawController>(clear.no, fd, "HideDeletePop", [](FreeDrawController& c) { c.HideDeletePop(); });
}

}  // namespace

void buildFreeDraw(Engine& engine) {
  addSoundManager(engine);
  Node* camNode = engine.createRoot("Main Camera");
  auto* cam = camNode->add<Camera>();
  cam->worldWidth = 540;
  cam->background = kPaper;
  // Read after worldWidth is set. A view of 540 by 960 makes the rect below 580 by 1000, starting
  // at (-290, -500).
  const Vector2 view = cam->viewSize();
  // Generous: the rainbow lies under every screen shape.
  const Rect world{-view.x / 2 - 20, -view.y / 2 - 20, view.x + 40, view.y + 40};

  Node* canvas = engine.createRoot("Canvas");
  canvas->add<engine::Canvas>();
  canvas->rect();

  Node* history = canvas->createChild("HistoryBack");
  stretch(history);
  history->setDrawOrder(dd::kStrokesOrder);
  // Finished strokes stay in one texture; only the stroke under the finger is redrawn.
  history->add<RenderCache>()->clearColor = kPaper;
  history->add<Image>()->color = kPaper;  // the paper itself, so the cache is never empty
  // The paper takes no touches; they are meant for the controller's hit area.
  history->get<Image>()->raycastTarget = false;

  // The hit area that feeds the controller: the whole screen, below the controls.
  Node* host = canvas->createChild("FreeDrawController");
  // Inactive while its fields are filled: awake reads the wheels, templates and sprites, and would
  // find them unset if it ran now.
  host->setActive(false);
  stretch(host);
  host->setDrawOrder(dd::kInputOrder);
  // Far larger than a screen, so the box needs no fitting to the window; controls and stickers get
  // their presses first through their higher draw orders.
  host->add<BoxCollider2D>()->size = {100000, 100000};
  auto* fd = host->add<FreeDrawController>();
  fd->HistoryBack = history;
  Resources& res = engine.resources();
  Node* templates = engine.makeTemplate("PenTemplates");
  fd->colorLine = lineTemplate(*templates, "colorLine", pens::colourPen(res), Color::white());
  fd->waterColorLine = lineTemplate(*templates, "waterColorLine", pens::watercolourPen(res), Color::white());
  fd->magicLine = lineTemplate(*templates, "magicLine", pens::magicPen(world), Color::white());
  // Erasing is painting with the paper's colour, so this must stay the same kPaper as the
  // background and the cache's clear colour.
  fd->eraserLine = lineTemplate(*templates, "eraserLine", pens::eraserPen(kPaper), kPaper);

  // Stickers lie over the drawing area; presses that miss every sticker go on to the canvas.
  const float drawHeight = std::max(100.0f, view.y - kTopBar - kBottom);
  StickersController* stickers = addStickersHolder(engine, *canvas, {540, drawHeight}, dd::kStickersOrder);
  // The bars differ in height, so the layer's centre moves by half the difference: a bottom of 300
  // and a top of 100 would raise it by 100.
  stickers->node()->rect().anchoredPosition = {0, (kBottom - kTopBar) / 2};
  stickers->passPointersTo = host;
  fd->stickersHolder = stickers->node();

  // Pop-ups come before the tools because addTools looks up "Pops" by name and makes no keep
  // button without it. It also reads stickersHolder, which is set above.
  addPopups(engine, *canvas, *fd);
  addTools(engine, *canvas, *fd);
  addPens(engine, *canvas, *fd, world);
  addWheels(engine, *canvas, *fd);

  Node* loading = canvas->createChild("loading");
  stretch(loading);
  imageOn(loading, kPageColour, nullptr, true);
  // One above the pop-ups, so the cover hides them too until awake, at its end, switches it off.
  loading->setDrawOrder(dd::kPopupOrder + 1);
  fd->loading = loading;
  // Must stay the last step: the controller may start only when the wheels, panels, pens and
  // loading cover are all in its fields.
  host->setActive(true);
}

}  // namespace Pelanor
