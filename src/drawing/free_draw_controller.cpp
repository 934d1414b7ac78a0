// Set-up of the free-drawing screen's buttons, the pen switch, the colour choice and the strokes.
#include "drawing/free_draw_controller.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "platform/core/fields.h"

#include "drawing/stroke_kit.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/image.h"
#include "platform/render/sprite.h"
#include "platform/render/stroke_renderer.h"
#include "platform/ui/button.h"
#include "shell/pelanor_config.h"
#include "shell/sound/sound_manager.h"

#include "colouring/stickers/stickers_controller.h"
#include "shell/wheel/circle_scroll_rect.h"
#include "shell/wheel/wheel_design.h"

namespace Pelanor {

namespace {

// An unset reference is skipped, so a design may leave out nodes such as the loading cover.
void show(const engine::Ref<engine::Node>& node, bool on) {
  if (engine::Node* n = node.get()) n->setActive(on);
}

void playButtonSound() {
  if (SoundManager* sound = SoundManager::instance.get()) sound->PlayBtnSound();
}

}  // namespace

// Fills both wheels from the designer data, so the screen's builder must have set those references
// before this runs. The pen mode lives in the shared Config and not in this controller, hence the
// reset to Color, with the matching panels and raised pen at the end.
void FreeDrawController::awake() {
  Config& config = Config::sharedConfig();
  show(loading, true);
  config.curFreeDrawMode = FreeDrawMode::Color;
  // False while the buttons are being made, true again once both wheels have been dealt with.
  config.isPenAndStickerLoaded = false;

  CircleScrollRect* stickers = stickCircleScrollRect.get();
  if (const engine::Node* templ = stickerButtonTemplate.get(); templ && stickers) {
    // Button i is paired with stickerSprites[i] below, so the returned buttons must keep the order
    // of the sprites and not outnumber them.
    const auto buttons = wheel::addStickerButtons(*stickers, *templ, stickerSprites);
    auto* layer = stickersHolder ? stickersHolder->get<StickersController>() : nullptr;
    for (size_t i = 0; i < buttons.size(); ++i) {
      buttons[i]->name = "Sticker" + std::to_string(i);
      buttons[i]->setActive(true);
      if (auto* b = buttons[i]->get<engine::Button>(); b && layer) addStickerTapAction(*b, *layer, stickerSprites[i]);
    }
  }
  if (engine::Node* templ = ColorTemplate.get(); templ && colorCircleScrollRect) {
    // The names come from ColorDict by index, under the same condition: same order, and no more
    // buttons than entries.
    const auto buttons = wheel::addColourButtons(*colorCircleScrollRect, *templ, config.ColorDict);
    for (size_t i = 0; i < buttons.size(); ++i) buttons[i]->name = config.ColorDict[i].name;
    // A first stroke can come before a colour is tapped, so the starting colour is read from the
    // template button.
    if (auto* image = templ->get<engine::Image>()) currentColor = image->color.to32();
  }
  show(colorSelectPanel, true);
  show(stickSelectPanel, false);
  showPen(FreeDrawMode::Color);
  config.isPenAndStickerLoaded = true;
  show(loading, false);
}

// Changes the colour of later strokes only: strokeStart copies currentColor into a stroke when it
// begins. A sender without an Image leaves the colour as it was, with no sound.
void FreeDrawController::OnColorSelected(engine::Node* sender) {
  const auto* image = sender ? sender->get<engine::Image>() : nullptr;
  if (!image) return;
  currentColor = image->color.to32();
  playButtonSound();
}

void FreeDrawController::OnSelectMode(std::string_view gameMode) {
  static constexpr std::array<std::pair<std::string_view, FreeDrawMode>, 5> kModes{{{"Color", FreeDrawMode::Color},
                                                                                     {"Magic", FreeDrawMode::Magic},
                                                                                     {"Eraser", FreeDrawMode::Eraser},
                                                                                     {"Sticker", FreeDrawMode::Sticker},
                                                                                     {"WaterColor", FreeDrawMode::WaterColor}}};
  // The match is exact, capitals included: "Eraser" is found, while "eraser" is logged and leaves
  // mode and panels alone.
  const auto* found = std::find_if(kModes.begin(), kModes.end(), [&](auto& m) { return m.first == gameMode; });
  if (found == kModes.end()) {
    engine()->log().line("FreeDrawController: no pen is named \"" + std::string(gameMode) + "\"");
    return;
  }
  const FreeDrawMode mode = found->second;
  // strokeStart reads this at the next press, so a stroke already under the finger keeps the pen
  // it began with.
  Config::sharedConfig().curFreeDrawMode = mode;
  const bool sticker = mode == FreeDrawMode::Sticker;
  // Magic and Eraser take no chosen colour, so both wheels go and magicModeBG replaces the
  // pointer. Color and WaterColor show the colour wheel, Sticker the sticker wheel.
  const bool plain = mode == FreeDrawMode::Magic || mode == FreeDrawMode::Eraser;
  show(colorSelectPanel, !sticker && !plain);
  show(stickSelectPanel, sticker);
  show(pointer, !plain);
  show(magicModeBG, plain);
  showPen(mode);
  playButtonSound();
}

// --- Strokes: pointer 0 only; a press starts one, a release ends it.

uint32_t FreeDrawController::pointerMask() const {
  // No end of drag is asked for, as the release ends a stroke whether the finger moved or not.
  return engine::kPointerDown | engine::kPointerUp | engine::kBeginDrag | engine::kDrag;
}

engine::Vector2 FreeDrawController::worldPoint(engine::Vector2 screenPoint) const {
  const engine::Camera* cam = engine() ? engine::Camera::main(*engine()) : nullptr;
  // Strokes are laid in world units; without a camera the screen point is passed through
  // unchanged.
  return cam ? cam->screenToWorld(screenPoint) : screenPoint;
}

void FreeDrawController::onPointerDown(engine::PointerEvent& e) {
  // Other fingers are ignored here, on moves and on releases, so a second touch cannot bend or end
  // the first one's stroke.
  if (e.pointerId != 0) return;
  beginDragPos = worldPoint(e.position);
  strokeStart(beginDragPos);
}

// The first move past the drag threshold arrives as the drag's beginning: it is a move like any other.
void FreeDrawController::onBeginDrag(engine::PointerEvent& e) { onDrag(e); }

void FreeDrawController::onDrag(engine::PointerEvent& e) {
  if (e.pointerId != 0) return;
  onDragPos = worldPoint(e.position);
  strokeGrow(onDragPos);
}

void FreeDrawController::onPointerUp(engine::PointerEvent& e) {
  if (e.pointerId != 0) return;
  strokeEnd();
}

void FreeDrawController::showPen(FreeDrawMode mode) {
  static constexpr FreeDrawMode kOrder[] = {FreeDrawMode::Color, FreeDrawMode::WaterColor, FreeDrawMode::Magic,
                                            FreeDrawMode::Eraser, FreeDrawMode::Sticker};
  // Buttons and modes are paired by index, so kOrder must match the order in which the screen
  // fills penButtons. The buttons not chosen are set back to idle colour and size, which undoes
  // the last choice.
  for (size_t i = 0; i < penButtons.size() && i < std::size(kOrder); ++i)
    if (engine::Node* n = penButtons[i].get()) {
      const bool chosen = kOrder[i] == mode;
      if (auto* image = n->get<engine::Image>()) image->color = chosen ? penChosenColour : penIdleColour;
      n->setLocalScale(chosen ? engine::Vector3{1.1f, 1.1f, 1} : engine::Vector3{1, 1, 1});
    }
}

engine::StrokeRenderer* FreeDrawController::templateOf(FreeDrawMode mode) const {
  switch (mode) {
    case FreeDrawMode::Color: return colorLine.get();
    case FreeDrawMode::Magic: return magicLine.get();
    case FreeDrawMode::Eraser: return eraserLine.get();
    case FreeDrawMode::WaterColor: return waterColorLine.get();
    // Stickers are not drawn as lines: the null returned makes strokeStart give up, so a press
    // that reaches the canvas in sticker mode leaves nothing.
    case FreeDrawMode::Sticker: break;
  }
  return nullptr;
}

// Clones the mode's template under HistoryBack and makes it the current stroke, which strokeGrow
// and strokeEnd then work on. The magic pen and the eraser keep their template's own colours.
void FreeDrawController::strokeStart(engine::Vector2 point) {
  const FreeDrawMode mode = Config::sharedConfig().curFreeDrawMode;
  const engine::StrokeRenderer* templ = templateOf(mode);
  if (!templ || !HistoryBack) return;
  engine::StrokeRenderer* stroke = cloneStroke(*engine(), *templ, HistoryBack.get());
  if (!stroke) return;
  stroke->node()->name = "Stroke" + std::to_string(currentOrder);
  // The watercolour pen's translucency lies in its material: the colours are the child's own.
  if (mode == FreeDrawMode::Color || mode == FreeDrawMode::WaterColor)
    stroke->startColor = stroke->endColor = currentColor.toColor();
  stroke->startWidth = stroke->endWidth = float(lineWidth);
  // Newer strokes lie over older ones. The eraser relies on it: its stroke has the paper's colour
  // and hides what has a lower order.
  stroke->setSortingOrder(currentOrder);
  startAt(*stroke, point);
  currentLineRenderer = stroke;
  // path and pathPos start afresh at the press point, or the new line would take in the last one's
  // points.
  path = Path();
  pathPos = point;
  path.AddPoint({point.x, point.y, 0});
  isDrawing = true;
}

void FreeDrawController::strokeGrow(engine::Vector2 point) {
  engine::StrokeRenderer* stroke = currentLineRenderer.get();
  if (!stroke) return;
  // The distance is taken from the last kept point, not the last event, so slow moves add up: with
  // a minimum of 5, steps of 2 are skipped at 2 and 4 and kept at 6.
  if (engine::Vector2::distance(pathPos, point) > Config::sharedConfig().minPointDistance) {
    path.AddPoint({point.x, point.y, 0});
    showPath(*stroke, path);
    pathPos = point;
  }
}

void FreeDrawController::strokeEnd() {
  engine::StrokeRenderer* stroke = currentLineRenderer.get();
  if (stroke) {
    // A stroke that never grew beyond one position goes at once, without an undo step and without
    // using up a draw order.
    if (stroke->positionCount() <= 1) {
      stroke->node()->destroy();
    } else {
      // currentOrder rises with the list, and undo_history::dropLast lowers it again: strokes at
      // 10 and 11 leave it at 12, and dropping the second makes it 11, free for the next.
      HistoryOperations.emplace_back(stroke->node());
      ++currentOrder;
    }
  }
  currentLineRenderer = nullptr;
  isDrawing = false;
}

// Sprites are reported as a count and the path as its number of points, not in full.
void FreeDrawController::fields(engine::Fields& f) {
  Controller::fields(f);
  // Designer data
  f("HistoryBack", HistoryBack)("magicLine", magicLine)("colorLine", colorLine)("eraserLine", eraserLine)
   ("waterColorLine", waterColorLine)("lineWidth", lineWidth)("ColorTemplate", ColorTemplate)
   ("stickerSprites", stickerSprites, [](const auto& s) { return s.size(); })
   ("stickerButtonTemplate", stickerButtonTemplate)("colorSelectPanel", colorSelectPanel)
   ("stickSelectPanel", stickSelectPanel)("colorCircleScrollRect", colorCircleScrollRect)
   ("stickCircleScrollRect", stickCircleScrollRect)("stickersHolder", stickersHolder)("popAnimator", popAnimator)
   ("pointer", pointer)("magicModeBG", magicModeBG)("loading", loading)("penButtons", penButtons);
  // Run-time state
  f("currentColor", currentColor, [](engine::Color32 c) { return nlohmann::json{c.r, c.g, c.b, c.a}; })
   ("currentLineRenderer", currentLineRenderer)("isDrawing", isDrawing)("beginDragPos", beginDragPos)
   ("onDragPos", onDragPos)("pathPos", pathPos)("currentOrder", currentOrder)("HistoryOperations", HistoryOperations)
   ("isShowDeletePopShow", isShowDeletePopShow)("isMessagePopShow", isMessagePopShow);
  // Readings
  f.show("curFreeDrawMode", toString(Config::sharedConfig().curFreeDrawMode)).show("pathPoints", path.Point.size());
}

}  // namespace Pelanor
