// GamePage: the screen "GamePage", where colour-block and classic puzzles are played. It builds the
// chosen level — a colour-block level's pieces over their dark silhouettes, or a classic picture cut
// along its colour mask over a grey board — hands the pieces to the board (PuzzleModule), and
// answers the board's flags: a sparkle and a click where a piece lands, "Vectory" when all are in.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/core/controller.h"
#include "platform/core/math.h"
#include "platform/core/node.h"

namespace engine {
class SpriteRenderer;
}

namespace Tessaro {

struct CBLevel;
struct ClassicLevel;
class PuzzleModule;

class GamePage : public engine::ComponentOf<GamePage, engine::Controller> {
 public:
  const char* typeName() const override { return "GamePage"; }
  static inline engine::Ref<GamePage> instance;

  // --- Designer data
  engine::Ref<engine::Node> loading;
  engine::Ref<engine::Node> Canvas;
  engine::Ref<engine::Node> PuzzleBackCommon;  // Template of the classic board's frame
  engine::Ref<engine::Node> particalEffect;

  // --- Shared with the board
  engine::Vector3 position;
  bool isPartFish = false;
  bool isFinish = false;
  engine::Ref<engine::Node> BlackPuzzle;
  std::vector<engine::Ref<engine::SpriteRenderer>> blackParts;
  int nParts = 0;

  static const std::array<engine::Color, 16> ValidColorList;
  const engine::Color BackColor = engine::Color::white();

  void Retry();
  void GoBack();
  // Builders, public for the board's tests.
  void LoadColorBlocks(const CBLevel& level);
  void LoadClassicMode(const ClassicLevel& level);

  void awake() override;
  void start() override;
  void update() override;
  void fields(engine::Fields& f) override;

 private:
  engine::Routine InitLater();
  engine::Routine LodColorLater();
  engine::Routine LodClassicLater();
  engine::Routine CancelEffect();
  engine::Routine vectory();
  engine::Routine GoLastScene();
  void screenAdjustments();
  void hintFirstPiece(PuzzleModule& board);
};

}  // namespace Tessaro
