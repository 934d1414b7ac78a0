// SimpleInstrument: an instrument screen ("piano", "Xylophone", "Drum"). Each key is a node with a
// 2D hit area, an Animator with the states "Idle" and "Clicked" and an AudioSource holding its
// sound. Only the first touch is followed: pressing a key plays it, sliding onto another key plays
// that one, and staying on a key plays nothing more. The back key (once per press) or the back
// button returns to "Menu".
#pragma once

#include <vector>

#include "platform/core/controller.h"
#include "platform/core/math.h"

namespace engine {
class Node;
}

namespace instruments {

class SimpleInstrument : public engine::ComponentOf<SimpleInstrument, engine::Controller> {
 public:
  const char* typeName() const override { return "SimpleInstrument"; }

  // --- Designer data
  std::vector<engine::Ref<engine::Node>> keys;
  // The instrument picture is the screen's first node named "Image", found by name.

  // --- State, afresh with each opening of the screen
  engine::Ref<engine::Node> currentKey;  // the key played last
  int lastTouchCount = 0;
  bool lastBackKey = false;

  // Button sound, then "Menu"; the puzzle music starts again unless it is muted.
  void GoBack();

  void start() override;
  void update() override;
  void fields(engine::Fields& f) override;

  // Whether a screen of this shape gets the 16:10 layout (with exactly eight keys).
  static bool isSixteenByTen(int width, int height);

 private:
  void fitSixteenByTen();
  // Index of the key under a screen point, -1 when none.
  int keyAt(engine::Vector2 screenPoint) const;
  void playKey(int index);
};

}  // namespace instruments
