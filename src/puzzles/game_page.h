// GamePage: the screen "GamePage", where colour-block and classic puzzles are played. It builds the
// chosen level — a colour-block level's pieces over their dark silhouettes, or a classic picture cut
// along its colour mask over a grey board — hands the pieces to the board (PuzzleModule), and
// answers the board's flags: a sparkle and a click where a piece lands, "Vectory" when all are in.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "puzzles/puzzle_page.h"

namespace Tessaro {

struct CBLevel;
struct ClassicLevel;
class PuzzleModule;

class GamePage : public engine::ComponentOf<GamePage, PuzzlePage> {
 public:
  const char* typeName() const override { return "GamePage"; }
  static inline engine::Ref<GamePage> instance;

  // --- Designer data
  engine::Ref<engine::Node> loading;
  engine::Ref<engine::Node> Canvas;
  engine::Ref<engine::Node> PuzzleBackCommon;  // Template of the classic board's frame

  static const std::array<engine::Color, 16> ValidColorList;
  const engine::Color BackColor = engine::Color::white();

  void Retry();
  void GoBack();
  // Builders, public for the board's tests.
  void LoadColorBlocks(const CBLevel& level);
  void LoadClassicMode(const ClassicLevel& level);

  void awake() override;
  void start() override;
  void fields(engine::Fields& f) override;

 private:
  engine::Routine InitLater();
  engine::Routine LodColorLater();
  engine::Routine LodClassicLater();
  engine::Routine GoLastScene();
  void screenAdjustments();
  void hintFirstPiece(PuzzleModule& board);
  void piecePlaced() override;
  double winDelay() const override { return 0.5; }
};

}  // namespace Tessaro
