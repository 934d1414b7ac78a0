// SceneBlocks: the cake board. Decorations come two at a time in the tray slots "model" and
// "model1"; a piece may go into the home of any piece whose name ends in the same two characters
// (two cherries fit either cherry place), and each home holds one piece. It tells the cake page of
// placings and completion through CakePage's flags.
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

class SceneBlocks : public engine::ComponentOf<SceneBlocks, engine::Controller> {
 public:
  const char* typeName() const override { return "SceneBlocks"; }
  static inline engine::Ref<SceneBlocks> Instance;
  // Names of the placed pieces in placing order; apart from the other boards' list.
  static inline std::vector<std::string> partList;

  std::vector<engine::Ref<engine::SpriteRenderer>> Parts;
  int nParts = 0;
  std::vector<engine::Vector3> PartsPositions, PartsScales, PartsRotations;
  std::vector<engine::Vector3> PartsInitPostions, PartsInitScales, PartsInitRotations;
  std::vector<int> blocksArray = {2, 2, 2, 2, 2, 2, 2, 2};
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

  int placedCount() const { return int(partList.size()); }
  // For the hints: where a finger takes hold of piece d, and where it lets go to drop it home.
  engine::Vector3 gripPoint(int d) const;
  engine::Vector3 fingerAtHome(int d) const;
  static constexpr engine::Vector2 kDragOffset{250, 0};  // the piece rides left of the finger

  void start() override;
  void update() override;
  void fields(engine::Fields& f) override;

 private:
  engine::Node* partNode(int i) const;
  bool isPlaced(int part) const;
  void blockCompaction();
};

}  // namespace Tessaro
