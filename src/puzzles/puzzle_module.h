// PuzzleModule: the drag-and-place board of a colour-block or classic puzzle. Before its first
// frame it records where every piece belongs; the page then asks for the tray (a shuffled row, or
// two colour-block pieces at a time). Each tick reads the pointer (touch before mouse), lets the
// child pick up an unplaced piece, carries it above the finger, and on release snaps it home
// when it lies within `tolerance` on both axes, else sends it back to the tray. The page learns of
// it through its flags (GamePage: position, isPartFish, isFinish, blackParts).
//
// For children who cannot drag yet: a tap on a piece lifts it in the tray, and a tap where it
// belongs moves it there; the same tolerance decides.
#pragma once

#include <string>
#include <vector>

#include "puzzles/drag_board.h"

namespace Tessaro {

class PuzzleModule : public engine::ComponentOf<PuzzleModule, DragBoard> {
 public:
  PuzzleModule() : ComponentOf(partList, {2, 2, 2, 2, 2, 2, 2}) {}
  const char* typeName() const override { return "PuzzleModule"; }
  static inline engine::Ref<PuzzleModule> Instance;
  // Names of the placed pieces in placing order; shared by every board.
  static inline std::vector<std::string> partList;

  std::vector<int> randomOrder;

  // Tap-to-place: the piece lifted by a tap (−1: none) and the press being followed.
  int tapSelectedIndex = -1;
  static constexpr float kTapSlop = 30;  // screen pixels a tap may wander

  void InitPartsClassicBlock();
  void InitPartsColorBlock();
  void CheckFinish();
  void Retry() { InitPartsColorBlock(); }
  void GoBack();
  void OnFinish() {}

  // For the hints: where a finger lets go to drop piece d home.
  engine::Vector3 fingerAtHome(int d) const;
  // Screen pixels a dragged piece rides from the finger.
  static engine::Vector2 dragOffset();

  void start() override;
  void update() override;
  void fields(engine::Fields& f) override;

 private:
  void press(engine::Node* hitNode);
  void drop(engine::Vector2 pointer);
  void place(int d, engine::Vector2 pointer);
  void trayCompaction();
  void sendBack(int d);
  void lift(int d);
  void tapPlace(engine::Vector2 pointer);
  engine::Vector3 centreOffsetOnBoard(int d) const;

  engine::Vector2 pressPointer_;
  bool pressOnNothing_ = false;
  bool pointerWandered_ = false;
};

// Whether the puzzle mode plays on a board of this kind.
bool isClassicMode();
bool isColorBlockMode();

}  // namespace Tessaro
