// The drag-and-place board on small boards built in code: the drop rule, what a press picks up,
// the back-key tick, touch before mouse, the classic tray closing up, colour-block blocks, and
// tap-to-place.
#include <cmath>

#include "platform/input/input.h"
#include "platform/render/sprite_renderer.h"
#include "puzzle_game.h"
#include "puzzles/game_page.h"
#include "puzzles/puzzle_module.h"

namespace puzzletest {
namespace {

using engine::Vector3;
using Tessaro::PuzzleModule;

// A point well inside a classic fixture piece laid at `at` (lower-left pivot, tray scale 25).
Vector3 inside(Vector3 at) { return at + Vector3{10, 10, 0}; }

}  // namespace

// Piece 0 picked up and dropped on its place; the tray has closed up.
void PuzzleGame::placeFirstPiece(PuzzleModule& board) {
  engine::Node* p0 = piece(board, 0);
  press(inside(p0->worldPosition()));
  p0->setWorldPosition(board.PartsPositions[0]);
  release();
  ASSERT_TRUE(board.isPlaced(0));
  game->runFor(0.6);
}

namespace {

TEST_F(PuzzleGame, ADropWithin150UnitsOnBothAxesSnapsAndOneJustOutsideReturns) {
  struct Case {
    float dx, dy;
    bool snaps;
  };
  const Case cases[] = {{150, 0, true},  {0, -150, true},    {-150, 150, true}, {149.9f, 149.9f, true},
                        {150.01f, 0, false}, {0, 150.01f, false}, {-150.01f, -10, false}, {400, 400, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.dx) + ", " + std::to_string(c.dy));
    makeGame();
    PuzzleModule* board = classicBoard(2);
    ASSERT_NE(board, nullptr);
    engine::Node* p = piece(*board, 0);
    const Vector3 target = board->PartsPositions[0];
    press(inside(p->worldPosition()));
    ASSERT_TRUE(board->isDraging);
    move(inside(p->worldPosition()) + Vector3{40, 40, 0});
    p->setWorldPosition(target + Vector3{c.dx, c.dy, 0});  // exactly there, free of pointer rounding
    release();
    EXPECT_EQ(board->isPlaced(0), c.snaps);
    EXPECT_FALSE(board->isDraging);
    if (c.snaps) {
      EXPECT_EQ(p->worldPosition(), target);
      EXPECT_TRUE(page()->isPartFish);
      EXPECT_EQ(page()->position, target);
    } else {
      EXPECT_TRUE(logged("放置0失败，回到原位"));
      game->runFor(1);
      EXPECT_EQ(p->worldPosition(), board->PartsInitPostions[0]);  // back in its tray slot
    }
  }
}

TEST_F(PuzzleGame, APressMustBeginOnAnUnplacedPieceToPickItUp) {
  PuzzleModule* board = classicBoard(2);
  const Vector3 on = inside(piece(*board, 1)->worldPosition());
  // Empty space, then sliding onto a piece: nothing follows the finger until it is lifted.
  press({0, 0, 0});
  move(on);
  move(on + Vector3{5, 5, 0});
  EXPECT_FALSE(board->isDraging);
  release();
  press(on);
  EXPECT_TRUE(board->isDraging);
  EXPECT_EQ(board->DragingPartIndex, 1);
  EXPECT_EQ(piece(*board, 1)->drawOrder(), 50);
}

TEST_F(PuzzleGame, HoldingAPlacedPieceRetestsThePressUntilItSlidesOntoAnUnplacedOne) {
  PuzzleModule* board = classicBoard(2);
  // Place piece 0 straight away.
  placeFirstPiece(*board);
  press(inside(board->PartsPositions[0]));
  EXPECT_EQ(board->lastTouchCount, 0);  // the press is tried again next tick
  move(inside(piece(*board, 1)->worldPosition()));
  EXPECT_TRUE(board->isDraging);
  EXPECT_EQ(board->DragingPartIndex, 1);
}

TEST_F(PuzzleGame, TheTickOnWhichTheBackKeyGoesDownProcessesNothingElse) {
  PuzzleModule* board = classicBoard(2);
  auto& input = game->game().input();
  input.pressBack();
  input.press(0, screenOf(inside(piece(*board, 0)->worldPosition())));
  game->frame();
  EXPECT_TRUE(board->lastBackKey);
  EXPECT_FALSE(board->isDraging);
  EXPECT_EQ(board->lastTouchCount, 0);
  game->frame();  // the key still held: this tick handles the press
  EXPECT_TRUE(board->isDraging);
}

TEST_F(PuzzleGame, ATouchTakesPrecedenceOverTheMouseAndAHeldButtonIsOnePointer) {
  PuzzleModule* board = classicBoard(2);
  auto& input = game->game().input();
  input.mouseDown(engine::MouseButton::Left, screenOf({0, 0, 0}));  // empty space
  input.press(0, screenOf(inside(piece(*board, 1)->worldPosition())));
  game->frame();
  EXPECT_TRUE(board->isDraging);
  EXPECT_EQ(board->DragingPartIndex, 1);
  input.release(0, {0, 0});
  input.mouseUp(engine::MouseButton::Left, screenOf({0, 0, 0}));
  game->frame();
  game->frame();
  EXPECT_FALSE(board->isDraging);
  input.mouseDown(engine::MouseButton::Left, screenOf(inside(piece(*board, 0)->worldPosition())));
  game->frame();
  EXPECT_TRUE(board->isDraging);
  EXPECT_EQ(board->DragingPartIndex, 0);
  EXPECT_EQ(board->lastTouchCount, 1);
}

TEST_F(PuzzleGame, TheClassicTrayClosesUpInShuffledOrderAfterAPlacement) {
  PuzzleModule* board = classicBoard(9, 60);
  ASSERT_EQ(board->nParts, 9);
  // The tray is the shuffled row from the mark leftwards, each piece its texture width + gap apart.
  const std::vector<int> order = board->randomOrder;
  EXPECT_EQ(board->PartsInitPostions[size_t(order[0])], Vector3(400, -700, 0));
  EXPECT_FLOAT_EQ(board->PartsInitPostions[size_t(order[1])].x, 400 - 60 - 0);
  EXPECT_EQ(piece(*board, order[0])->localScale(), Vector3(50, 50, 1));
  const int third = order[2];
  engine::Node* p = piece(*board, third);
  press(inside(p->worldPosition()));
  p->setWorldPosition(board->PartsPositions[size_t(third)]);
  release();
  ASSERT_TRUE(board->isPlaced(third));
  game->runFor(1);
  int k = 0;
  for (int i = 0; i < 9; ++i) {
    if (order[size_t(i)] == third) continue;
    EXPECT_EQ(piece(*board, order[size_t(i)])->worldPosition(), board->PartsInitPostions[size_t(order[size_t(k)])])
        << "the " << i << "th shuffled piece";
    ++k;
  }
  EXPECT_EQ(k, 8);
}

TEST_F(PuzzleGame, AFivePieceColourBlockLevelRevealsTwoTwoAndOneAndFinishes) {
  PuzzleModule* board = colourBlockBoard(5);
  ASSERT_NE(board, nullptr);
  ASSERT_EQ(board->nParts, 5);
  ASSERT_EQ(page()->nParts, 5);
  auto shown = [&] {
    std::vector<int> out;
    for (int i = 0; i < 5; ++i)
      if (piece(*board, i)->activeSelf()) out.push_back(i);
    return out;
  };
  auto silhouettes = [&] {
    int n = 0;
    for (auto& s : page()->blackParts)
      if (s && s->node()->activeSelf() && !s->node()->destroyPending()) ++n;
    return n;
  };
  EXPECT_EQ(shown(), (std::vector<int>{0, 1}));
  EXPECT_EQ(silhouettes(), 2);
  // The tray: the first piece at mark2, the next 200 units to its left, scaled to 42750 / (2 × 120).
  EXPECT_EQ(piece(*board, 0)->worldPosition(), Vector3(200, -600, 0));
  EXPECT_EQ(piece(*board, 1)->worldPosition(), Vector3(0, -600, 0));
  EXPECT_FLOAT_EQ(piece(*board, 0)->localScale().x, 42750.0f / 240);
  const std::vector<std::vector<int>> revealedAfter = {{0, 1}, {0, 1, 2, 3}, {0, 1, 2, 3}, {0, 1, 2, 3, 4}};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE("placing piece " + std::to_string(i));
    engine::Node* p = piece(*board, i);
    ASSERT_TRUE(p->activeSelf());
    press(p->worldPosition());
    ASSERT_TRUE(board->isDraging);
    p->setWorldPosition(board->PartsPositions[size_t(i)] + Vector3{20, -20, 0});
    release();
    game->frame();
    EXPECT_TRUE(board->isPlaced(i));
    EXPECT_EQ(find("character" + std::to_string(i + 1)), nullptr);  // its silhouette is gone
    if (i < 4) {
      EXPECT_EQ(shown(), revealedAfter[size_t(i)]);
      EXPECT_FALSE(page()->isFinish);
    }
    game->runFor(0.6);
  }
  EXPECT_EQ(board->blocksArray[2], 1);  // the third block cut to the one piece left
  EXPECT_EQ(board->currentBlocks, 5);
  EXPECT_TRUE(page()->isFinish);
}

TEST_F(PuzzleGame, ATapLiftsAPieceAndATapOnItsPlaceMovesItThere) {
  PuzzleModule* board = classicBoard(2);
  engine::Node* p = piece(*board, 1);
  const Vector3 tray = p->worldPosition();
  // Where the piece's middle belongs: its target plus half its board-sized side.
  const Vector3 middle = board->PartsPositions[1] + Vector3{50, 50, 0};
  press(inside(tray));
  release();
  EXPECT_EQ(board->tapSelectedIndex, 1);
  EXPECT_FALSE(board->isPlaced(1));
  // A tap far away sends it back and forgets it.
  press({-400, -200, 0});
  release();
  EXPECT_FALSE(board->isPlaced(1));
  EXPECT_EQ(board->tapSelectedIndex, -1);
  game->runFor(0.6);
  // Lifted again, then a tap 149 units off its middle: the drop rule places it.
  press(inside(p->worldPosition()));
  release();
  press(middle + Vector3{149, -149, 0});
  release();
  EXPECT_TRUE(board->isPlaced(1));
  EXPECT_EQ(p->worldPosition(), board->PartsPositions[1]);
  EXPECT_EQ(p->localScale(), board->PartsScales[1]);
  EXPECT_TRUE(page()->isPartFish);
}

TEST_F(PuzzleGame, ATapOnAPlaceOverAPlacedPieceStillPlacesTheLiftedOne) {
  PuzzleModule* board = classicBoard(2);
  placeFirstPiece(*board);
  board->PartsPositions[1] = board->PartsPositions[0] + Vector3{20, 20, 0};  // a detail drawn over piece 0
  press(inside(piece(*board, 1)->worldPosition()));
  release();
  ASSERT_EQ(board->tapSelectedIndex, 1);
  press(board->PartsPositions[1] + Vector3{50, 50, 0});
  release();
  EXPECT_TRUE(board->isPlaced(1));
}

TEST_F(PuzzleGame, AnotherModeNeverCompletesOrCompacts) {
  PuzzleModule* board = classicBoard(2);
  Tessaro::Config::sharedConfig().GameMode = Tessaro::GameMode::Sticker;
  engine::Node* p = piece(*board, 0);
  press(inside(p->worldPosition()));
  move(inside(p->worldPosition()) + Vector3{300, 300, 0});
  const Vector3 dropped = p->worldPosition();
  release();
  game->runFor(0.6);
  EXPECT_EQ(p->worldPosition(), dropped);  // stays where it was dropped
  EXPECT_FALSE(page()->isFinish);
}

}  // namespace
}  // namespace puzzletest
