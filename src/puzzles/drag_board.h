// DragBoard: what the drag-and-place boards share (the puzzle board and the cake board). It keeps
// every piece with where it belongs, the tray slots of the block in play, the piece being dragged,
// and reads the finger each tick (touch before mouse). Each board keeps its own list of placed
// pieces, handed in when it is made.
#pragma once

#include <string>
#include <vector>

#include "platform/core/controller.h"
#include "platform/core/math.h"
#include "platform/core/node.h"

namespace engine {
class SpriteRenderer;
}

namespace Tessaro {

class DragBoard : public engine::Controller {
 public:
  explicit DragBoard(std::vector<std::string>& placed, std::vector<int> blocks)
      : blocksArray(std::move(blocks)), placed_(&placed) {}

  std::vector<engine::Ref<engine::SpriteRenderer>> Parts;
  int nParts = 0;
  std::vector<engine::Vector3> PartsPositions, PartsScales, PartsRotations;
  std::vector<engine::Vector3> PartsInitPostions, PartsInitScales, PartsInitRotations;
  std::vector<int> blocksArray;
  int blocks = 0;
  int currentBlocks = 2;
  int colorIndex = 0;
  int index = 0;
  float tolerance = 150;
  bool isDraging = false;
  engine::Ref<engine::Node> DragingPart;
  int DragingPartIndex = 0;
  int lastTouchCount = 0;
  bool lastBackKey = false;

  bool isPlaced(int part) const;
  int placedCount() const { return int(placed_->size()); }
  // For the hints: where a finger takes hold of piece d.
  engine::Vector3 gripPoint(int d) const;

  void fields(engine::Fields& f) override;

 protected:
  engine::Node* partNode(int i) const;
  // Every sprite below the board is a piece; where each lies now is its home.
  void recordHomes();
  // Puts a piece in the tray and records its slot (position, rotation, scale).
  void layInTray(engine::Node* piece, engine::Vector3 at, float scale, size_t slot);
  // The tray slot's scale and turn back on a piece, eased.
  void restoreSlot(engine::Node* piece, int slot);
  // The unplaced pieces of the block in play slide into the first tray slots.
  void blockCompaction();
  // The next block's size, cut at the last piece; currentBlocks becomes its end.
  void advanceBlock();
  // Takes up piece i: it grows back to its own size and turn, drawn at `drawOrder`.
  void pickUp(int i, int drawOrder);
  // This tick's finger (the first touch still down, else the held left button). False, and the
  // tick does nothing, without input or on the frame the back key goes down.
  bool readFinger(engine::Vector2& pointer, int& count);
  // Screen to world through the main camera.
  engine::Vector2 toWorld(engine::Vector2 screen) const;
  static void enableHitArea(engine::Node* n, bool on);

 private:
  std::vector<std::string>* placed_;
};

}  // namespace Tessaro
