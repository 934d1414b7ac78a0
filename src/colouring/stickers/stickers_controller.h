// StickersController: the sticker layer ("StickersHolder"). Places stickers from the template,
// keeps the one selected sticker of the whole program, grows, shrinks and turns it while a button is
// held, deletes it, and records placed and deleted stickers in the current screen's undo list.
//
// Sections: designer data · run-time state · operations bound to controls · engine events.
// IMPORTANT: the layer's 2D box collider is a pointer hit area too, and a drag only moves a sticker
// when that collider is the topmost one under the finger. So the layer must be drawn above every
// other hit area over the picture, or stickers never hear a touch. A screen whose picture takes
// touches through a hit area below the layer sets passPointersTo, and presses on the layer that miss
// every sticker go on to that node as if the layer were not there.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/controller.h"
#include "platform/input/layer_mask.h"
#include "platform/render/sprite.h"

namespace engine {
class Button;
}

namespace Pelanor {

class StickerUndoList;

// The node layer named "UISticker": stickers and their controls, for the deselecting ray.
constexpr int kUIStickerLayer = 8;
// The undo list's hosts: on "PaintGamePage" the node "Scripts", elsewhere "FreeDrawController".
inline constexpr const char* kPaintScreenName = "PaintGamePage";
inline constexpr const char* kPaintHostNode = "Scripts";
inline constexpr const char* kFreeDrawHostNode = "FreeDrawController";

class StickersController : public engine::ComponentOf<StickersController, engine::Controller> {
 public:
  const char* typeName() const override { return "StickersController"; }

  // --- Designer data
  engine::Ref<engine::Node> stickerTemplate;  // see makeStickerTemplate
  float scaleFactor = 0.025f;  // a step of 0.02: scale 1 to 2 in about 1.7 s
  float scaleMax = 2.0f, scaleMin = 0.5f;
  int rotateAngle = 3;
  engine::Ref<engine::Node> passPointersTo;   // optional, see above

  // --- Run-time state
  bool canTransfrom = false;
  uint32_t mask = 0;  // set at start
  // The selected sticker, shared by the whole program; null when none.
  static inline engine::Ref<engine::Node> currentSticker;

  // --- Operations
  engine::Node* InstantiateSticker(std::shared_ptr<engine::Sprite> sprite);
  static void SelectSticker(engine::Node* sticker);
  void Done() { SelectSticker(nullptr); }
  void DeleteSelectedSticker();
  void ScaleUp();
  void ScaleDown();
  void RotateLeft();
  void RotateRight();
  void StopStickerTransform();
  // The app going to the background: held transforms stop.
  void OnApplicationPause(bool paused);
  void onApplicationPause(bool paused) override { OnApplicationPause(paused); }

  // The undo list of the current screen, or nullptr (logged once) when the screen has none.
  StickerUndoList* currentUndoList();

  // --- Engine events
  void start() override;
  void update() override;
  uint32_t pointerMask() const override;
  void onPointerDown(engine::PointerEvent& e) override;
  void onPointerUp(engine::PointerEvent& e) override;
  void onPointerClick(engine::PointerEvent& e) override;
  void onBeginDrag(engine::PointerEvent& e) override;
  void onDrag(engine::PointerEvent& e) override;
  void onEndDrag(engine::PointerEvent& e) override;

  void fields(engine::Fields& f) override;

 private:
  enum class Transform { Grow, Shrink, TurnLeft, TurnRight };
  void startTransform(Transform kind);
  engine::Routine transformRoutine(Transform kind);
  void passOn(uint32_t maskBit, engine::PointerEvent& e);

  // Bumped by every stop, so a routine stopped and re-pressed within one step still ends.
  uint64_t stopSerial_ = 0;
  bool warnedNoUndoList_ = false;
};

// The sticker buttons' tap action: place `sprite` through `stickers`, then the tap sound.
void addStickerTapAction(engine::Button& button, StickersController& stickers,
                         std::shared_ptr<engine::Sprite> sprite);

}  // namespace Pelanor
