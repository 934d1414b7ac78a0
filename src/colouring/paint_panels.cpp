#include "colouring/paint_panels.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "colouring/paint_controller.h"
#include "colouring/paint_design_kit.h"
#include "colouring/paint_icons.h"
#include "colouring/paint_layout.h"
#include "colouring/paint_screen.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/core/resources.h"
#include "platform/render/render_cache.h"
#include "platform/render/stroke_renderer.h"
#include "platform/ui/slider.h"
#include "shell/pelanor_config.h"

#include "shell/wheel/circle_scroll_rect.h"
#include "shell/wheel/wheel_design.h"
#include "shell/carousel/carousel_design.h"
#include "shell/carousel/mode_circle_scroll_rect.h"

namespace Pelanor {

using namespace engine;
using namespace design;

namespace {

// The tool row: four square buttons and the wider brush, edge to edge across the column.
constexpr float kToolWidth = 96, kBrushWidth = 120;
constexpr float kToolGap = kPaintGap;
constexpr float kMarker = kPaintControl + 8;  // the ring behind the wheel's top button
// The row under the picture: zoom out and in at the left, the line width, save at the right.
constexpr float kLineWidthBox = kPaintColumnWidth - 5 * kPaintGap - 8 - 3 * kPaintControl;
constexpr float kLineWidthX = -kPaintColumnWidth / 2 + 3 * kPaintGap + 4 + 2 * kPaintControl + kLineWidthBox / 2;

// Binds a button's tap to an operation of the controller, by name as the page's controls are.
template <class F>
void bind(Button* button, PaintController& pc, const char* operation, F call, const std::string& argument = "") {
  button->onClick.add(&pc, operation, argument, std::function<void(PaintController&)>(call));
}

Button* toolButton(Node* row, const char* name, float x, float width, std::shared_ptr<Sprite> icon) {
  Node* n = uiNode(row, name, {0, 0.5f}, {x + width / 2, 0}, {width, kPaintControl});
  Button* b = buttonOn(n, kControlColour);
  if (icon) imageOn(uiNode(n, "Icon", {0.5f, 0.5f}, {0, 0}, {width * 0.7f, width * 0.7f}), Color::white(), icon);
  return b;
}

// One and a half waves across the paper, about as thick as a child's line.
StrokeRenderer* sampleLine(Node* paper) {
  Node* n = uiNode(paper, "BrushSample", {0.5f, 0.5f}, {0, 0}, {0, 0});
  auto* line = n->add<StrokeRenderer>();
  line->useWorldSpace = false;
  line->material = Material(MaterialKind::Brush);
  line->startWidth = line->endWidth = 14;
  constexpr int kPoints = 25;
  std::vector<Vector3> points;
  for (int i = 0; i < kPoints; ++i) {
    const float t = float(i) / float(kPoints - 1);
    points.push_back({-30 + 60 * t, 5.5f * std::sin(t * 3 * std::numbers::pi_v<float>), 0});
  }
  line->setPositions(points);
  return line;
}

void addToolRow(Node& canvas, PaintController& pc, const PaintLayout& layout) {
  Node* top = uiNode(&canvas, "TopBar", {0.5f, 0.5f}, {0, layout.topBarY}, {kPaintColumnWidth, kPaintTopBarHeight});
  top->setDrawOrder(kPaintControlsOrder);
  top->add<RenderCache>();  // still controls come from a texture; a change redraws them
  Node* tools = uiNode(top, "Tools", {0.5f, 0.5f}, {0, 0}, {kPaintColumnWidth, kPaintTopBarHeight});
  float x = kToolGap;
  bind(toolButton(tools, "HomeBtn", x, kToolWidth, houseIcon()), pc, "ShowMessagePop",
       [](PaintController& c) { c.ShowMessagePop(); });
  x += kToolWidth + kToolGap;
  bind(toolButton(tools, "UndoBtn", x, kToolWidth, undoIcon()), pc, "ClearLastOne", [](PaintController& c) { c.ClearLastOne(); });
  x += kToolWidth + kToolGap;
  bind(toolButton(tools, "ClearBtn", x, kToolWidth, binIcon()), pc, "ClearAll", [](PaintController& c) { c.ClearAll(); });
  x += kToolWidth + kToolGap;
  bind(toolButton(tools, "MaskBtn", x, kToolWidth, eyeIcon()), pc, "ShowMask", [](PaintController& c) { c.ShowMask(); });
  x += kToolWidth + kToolGap;

  // The brush: a short wavy line as the brush will paint it, in the chosen colour, its name below.
  Button* brush = toolButton(tools, "BrushBtn", x, kBrushWidth, nullptr);
  bind(brush, pc, "UpdateBrush", [](PaintController& c) { c.UpdateBrush(); });
  Node* brushNode = brush->node();
  Node* paper = uiNode(brushNode, "Paper", {0.5f, 0.5f}, {0, 12}, {100, 40});
  imageOn(paper, Color::white());
  pc.brushSample = sampleLine(paper);
  pc.burshText = label(uiNode(brushNode, "burshText", {0.5f, 0}, {0, 15}, {kBrushWidth, 28}), "画笔", 22, Color::white());
}

// The line width: a slider in the row under the picture, the width written on its knob so a child
// sees the number move with the finger.
void addLineWidth(Node& canvas, PaintController& pc, const PaintLayout& layout) {
  Config& config = Config::sharedConfig();
  Node* box = uiNode(&canvas, "LineWidth", {0.5f, 0.5f}, {kLineWidthX, layout.rowY}, {kLineWidthBox, kPaintControl});
  box->setDrawOrder(kPaintControlsOrder);
  imageOn(box, {1, 1, 1, 0.85f});
  const float travel = kLineWidthBox - kPaintControl;
  Node* sliderNode = uiNode(box, "lineWidthSlider", {0.5f, 0.5f}, {0, 0}, {travel, kPaintControl});
  auto* slider = sliderNode->add<Slider>();
  Node* track = uiNode(sliderNode, "Track", {0.5f, 0.5f}, {0, 0}, {travel, 14});
  imageOn(track, {0.8f, 0.84f, 0.92f, 1}, nullptr, true);
  Node* fill = uiNode(track, "Fill", {0, 0}, {0, 0}, {0, 0});
  fill->rect().anchorMax = {0, 1};
  imageOn(fill, kControlColour);
  Node* handle = uiNode(sliderNode, "Handle", {0, 0.5f}, {0, 0}, {kPaintControl, kPaintControl});
  imageOn(handle, kControlColour, discIcon(), true);
  slider->track = track;
  slider->fillRect = fill;
  slider->handleRect = handle;
  slider->setValue((config.lineWidth - 1) / 30, false);
  slider->onValueChanged.add(&pc, "UpdateLineWidth", "", [](PaintController& c, float) { c.UpdateLineWidth(); });
  pc.lineWidthSlider = slider;
  pc.lineWidthText = label(uiNode(handle, "lineWidthText", {0.5f, 0.5f}, {0, 0}, {kPaintControl, 40}),
                           std::to_string(static_cast<int>(config.lineWidth)), 30, Color::white());
}

void addWheels(Engine& engine, Node& canvas, PaintController& pc, const PaintLayout& layout) {
  // Just over the picture; the wide layout scales the panel to 0.9 itself when the page wakes.
  Node* panel = uiNode(&canvas, "WheelPanel", {0.5f, 0.5f}, {0, layout.wheelPanelY}, {kPaintColumnWidth, 200});
  panel->setDrawOrder(kPaintControlsOrder);
  panel->add<RenderCache>();
  // Where the wheel's top button sits: the current colour or sticker.
  Node* marker = uiNode(panel, "pointer", {0.5f, 0.5f}, {0, kPaintWheelTop}, {kMarker, kMarker});
  imageOn(marker, kControlColour, discIcon());
  // In magic mode the colours come from the picture itself: a band of sparkles in their place.
  Node* magic = uiNode(panel, "magicModeBG", {0.5f, 0.5f}, {0, kPaintWheelTop - 14}, {492, 100});
  imageOn(magic, {0.93f, 0.86f, 1.0f, 0.8f});
  constexpr Color kSparkles[] = {{1, 0.45f, 0.6f, 1}, {1, 0.8f, 0.3f, 1}, {0.45f, 0.85f, 0.5f, 1},
                                 {0.4f, 0.7f, 1, 1}, {0.7f, 0.5f, 1, 1}};
  for (int i = 0; i < 5; ++i)
    imageOn(uiNode(magic, "Sparkle", {0.5f, 0.5f}, {float(i - 2) * 96, i % 2 ? -10.0f : 12.0f}, {48, 48}),
            kSparkles[i], discIcon());
  magic->setActive(false);
  pc.pointer = marker;
  pc.magicModeBG = magic;

  wheel::PaintWheels wheels = wheel::addPaintWheels(*panel, childSizedWheels());
  if (wheels.bg) wheels.bg->setSiblingIndex(0);  // the band first, then the marker, then the buttons
  pc.colorCircleScrollRect = wheels.colour;
  pc.stickCircleScrollRect = wheels.sticker;
  pc.colorSelectPanel = wheels.colour ? wheels.colour->node() : nullptr;
  pc.stickSelectPanel = wheels.sticker ? wheels.sticker->node() : nullptr;
  pc.ColorTemplate = wheels.colorTemplate;
  pc.stickerButtonTemplate = wheels.stickerTemplate;
  // Bound on the template's own image, so each clone's tap names the clone.
  if (Node* templ = wheels.colorTemplate)
    if (auto* button = templ->get<Button>())
      if (auto* image = templ->get<Image>()) {
        Ref<PaintController> controller(&pc);
        button->onClick.add(image, "OnColorSelected", "", std::function<void(Image&)>([controller](Image& self) {
                              if (PaintController* c = controller.get()) c->OnColorSelected(self.node());
                            }));
      }
  if (auto record = engine.resources().loadRecord("stickers/stickers"); record && record->contains("stickers"))
    for (const auto& name : (*record)["stickers"])
      if (name.is_string())
        if (auto sprite = engine.resources().load<Sprite>("stickers/" + name.get<std::string>())) {
          sprite->name = name.get<std::string>();
          pc.stickerSprites.push_back(sprite);
        }
}

void addModes(Engine& engine, Node& canvas, PaintController& pc) {
  Ref<PaintController> controller(&pc);
  modes::ModeCarousel carousel = modes::addModeCarousel(canvas, [controller](const std::string& mode) {
    if (PaintController* c = controller.get()) c->OnSelectMode(mode);
  });
  carousel.background->setDrawOrder(kPaintControlsOrder);
  carousel.background->add<RenderCache>();
  if (auto* node = carousel.carousel ? carousel.carousel->node() : nullptr) {
    node->setDrawOrder(kPaintControlsOrder);
    node->add<RenderCache>();
  }
  (void)engine;
}

void addMask(Node& canvas, PaintController& pc) {
  // A veil over the picture that leaves only the outlines strong; a tap on it lifts it again.
  Node* mask = canvas.createChild("maskObj");
  stretch(mask);
  mask->setDrawOrder(kPaintControlsOrder - 1);
  bind(buttonOn(mask, {1, 1, 1, 0.75f}), pc, "ShowMask", [](PaintController& c) { c.ShowMask(); });
  mask->setActive(false);
  pc.maskObj = mask;
}

void addPopups(Engine& engine, Node& canvas, PaintController& pc) {
  Node* pops = canvas.createChild("Pops");
  stretch(pops);
  pops->setDrawOrder(kPaintPopupOrder);
  auto* animator = pops->add<Animator>();
  pc.popAnimator = animator;

  // The message pop-up: leave the picture (tick) or stay (cross). It covers everything below it.
  addPopUp(engine, *animator, {"MessagePop", "Panel", 0.55f, {0, 0}, {440, 320}, "showMessagePop", "hideMessagePop"},
           [&](Node& panel) {
             imageOn(uiNode(&panel, "Home", {0.5f, 1}, {0, -70}, {100, 100}), kControlColour, houseIcon());
             label(uiNode(&panel, "Text", {0.5f, 0.5f}, {0, 10}, {400, 40}), "要回到图片列表吗？", 28, kInkColour);
             bind(popChoice(engine, panel, "LeaveBtn", -90, 80, 110, "home/ok"), pc, "BackToMainMenu",
                  [](PaintController& c) { c.BackToMainMenu(); });
             bind(popChoice(engine, panel, "StayBtn", 90, 80, 110, "home/close"), pc, "HideMessagePop",
                  [](PaintController& c) { c.HideMessagePop(); });
           });
}

}  // namespace

// The wheels' shape: five child-sized buttons across the column, 98 units apart on a flat arc.
wheel::WheelGeometry childSizedWheels() {
  wheel::WheelGeometry g;
  g.button = kPaintControl;
  g.intervalAngle = 8;
  g.radius = 704;
  g.posOffsetY = g.radius - int(kPaintWheelTop);
  g.updateItemNum = 2;
  g.bandWidth = 492;
  g.bandBottom = kPaintWheelLow;
  g.bandTop = kPaintWheelHigh;
  return g;
}

void addPaintControls(Engine& engine, Node& canvas, PaintController& pc) {
  const PaintLayout layout = paintLayout(float(engine.settings().screenWidth), float(engine.settings().screenHeight));
  addToolRow(canvas, pc, layout);
  addWheels(engine, canvas, pc, layout);
  addLineWidth(canvas, pc, layout);
  addModes(engine, canvas, pc);
  addMask(canvas, pc);
  addPopups(engine, canvas, pc);
}

}  // namespace Pelanor
