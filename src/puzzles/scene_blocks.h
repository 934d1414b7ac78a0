// SceneBlocks: the cake board. Decorations come two at a time in the tray slots "model" and
// "model1"; a piece may go into the home of any piece whose name ends in the same two characters
// (two cherries fit either cherry place), and each home holds one piece. It tells the cake page of
// placings and completion through CakePage's flags.
#pragma once

#include <string>
#include <vector>

#include "puzzles/drag_board.h"

namespace Tessaro {

class SceneBlocks : public engine::ComponentOf<SceneBlocks, DragBoard> {
 public:
  SceneBlocks() : ComponentOf(partList, {2, 2, 2, 2, 2, 2, 2, 2}) {}
  const char* typeName() const override { return "SceneBlocks"; }
  static inline engine::Ref<SceneBlocks> Instance;
  // Names of the placed pieces in placing order; apart from the other boards' list.
  static inline std::vector<std::string> partList;

  engine::Vector3 modelPotion, modelPotion1;
  std::vector<std::string> partContainer;  // pieces whose homes are taken
  bool isPlace = false;

  void InitPartsCakeBlock();
  void CheckFinish();
  void Retry() { InitPartsCakeBlock(); }
  void GoBack();
  void OnFinish() {}
  // The cake drop rule for the dragged piece D at its present place (public for the tests).
  void drop(int d);

  // For the hints: where a finger lets go to drop piece d home.
  engine::Vector3 fingerAtHome(int d) const;
  static constexpr engine::Vector2 kDragOffset{250, 0};  // the piece rides left of the finger

  void start() override;
  void update() override;
  void fields(engine::Fields& f) override;

};

}  // namespace Tessaro
