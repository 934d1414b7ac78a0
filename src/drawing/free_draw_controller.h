// FreeDrawController: the free-drawing screen "FreeDraw". One finger draws strokes with the colour,
// watercolour, magic or eraser pen on a blank canvas; sticker mode places stickers from the wheel.
// Strokes and stickers share one undo list (the sticker layer finds it on the node
// "FreeDrawController"); clear asks first through the delete pop-up. Nothing is kept when the
// screen is left.
//
// Sections: designer data · run-time state · operations bound to controls · engine events.
// Files: free_draw_controller.cpp (set-up, modes, strokes), free_draw_undo.cpp (undo, clear,
// pop-ups, back key, leaving).
// IMPORTANT: the pointer handlers only hear presses that reach this controller's node: the screen
// design gives that node a hit area over the canvas, below the controls and the sticker layer.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "colouring/path.h"
#include "colouring/stickers/sticker_undo_list.h"
#include "platform/core/controller.h"
#include "platform/core/math.h"
#include "shell/modes.h"

class CircleScrollRect;

namespace engine {
class Animator;
class Node;
class StrokeRenderer;
struct Sprite;
}  // namespace engine

namespace Pelanor {

class FreeDrawController : public engine::ComponentOf<FreeDrawController, engine::Controller>, public StickerUndoList {
 public:
  const char* typeName() const override { return "FreeDrawController"; }
  std::vector<engine::Ref<engine::Node>>& stickerUndoList() override { return HistoryOperations; }

  // --- Designer data
  engine::Ref<engine::Node> HistoryBack;  // parent of every stroke
  engine::Ref<engine::StrokeRenderer> magicLine, colorLine, eraserLine, waterColorLine;
  int lineWidth = 20;
  engine::Ref<engine::Node> ColorTemplate;  // the first colour button: Image, Button, Item
  std::vector<std::shared_ptr<engine::Sprite>> stickerSprites;
  engine::Ref<engine::Node> stickerButtonTemplate;  // Button, Item, a child "sticker" with an Image
  engine::Ref<engine::Node> colorSelectPanel, stickSelectPanel;  // first child: parent of the buttons
  engine::Ref<CircleScrollRect> colorCircleScrollRect, stickCircleScrollRect;
  engine::Ref<engine::Node> stickersHolder;  // carries the StickersController
  engine::Ref<engine::Animator> popAnimator;
  engine::Ref<engine::Node> pointer, magicModeBG, loading;
  // The pen buttons, in the order Color, WaterColor, Magic, Eraser, Sticker (optional): the
  // chosen one is raised and takes penChosenColour.
  std::vector<engine::Ref<engine::Node>> penButtons;
  engine::Color penIdleColour = engine::Color::white(), penChosenColour = engine::Color::white();

  // --- Run-time state
  engine::Color32 currentColor{};
  engine::Ref<engine::StrokeRenderer> currentLineRenderer;
  bool isDrawing = false;
  Path path;
  engine::Vector2 beginDragPos, onDragPos, pathPos;
  int currentOrder = 10;
  std::vector<engine::Ref<engine::Node>> HistoryOperations;
  bool isShowDeletePopShow = false;
  bool isMessagePopShow = false;

  // --- Operations bound to controls
  void OnColorSelected(engine::Node* sender);
  // gameMode: "Color", "Magic", "Eraser", "Sticker" or "WaterColor"; any other text changes nothing.
  void OnSelectMode(std::string_view gameMode);
  void ClearLastOne();
  void ShowDeletePop();
  void ClearAll();
  void HideDeletePop();
  void ShowMessagePop();
  void HideMessagePop();
  void BackToMainMenu();

  // --- Engine events
  void awake() override;
  void update() override;
  uint32_t pointerMask() const override;
  void onPointerDown(engine::PointerEvent& e) override;
  void onBeginDrag(engine::PointerEvent& e) override;
  void onDrag(engine::PointerEvent& e) override;
  void onPointerUp(engine::PointerEvent& e) override;

  void fields(engine::Fields& f) override;

 private:
  void strokeStart(engine::Vector2 point);
  void strokeGrow(engine::Vector2 point);
  void strokeEnd();
  engine::StrokeRenderer* templateOf(FreeDrawMode mode) const;
  void showPen(FreeDrawMode mode);
  engine::Vector2 worldPoint(engine::Vector2 screenPoint) const;
};

}  // namespace Pelanor
