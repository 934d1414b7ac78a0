// The glow and sketch screens: strokes followed from the touch state, copies about the world
// origin, touches that begin on a button, random colours and widths, clear and leaving.
#include <gtest/gtest.h>

#include <set>

#include "drawing/glow_controller.h"
#include "drawing/sketch_controller.h"
#include "drawing_game.h"
#include "platform/render/stroke_renderer.h"
#include "platform/render/text.h"
#include "platform/ui/control_lookup.h"

namespace drawingtest {
namespace {

using Pelanor::GlowController;
using Pelanor::SketchController;

// Gives null both for a reference whose node is gone and for a node without a stroke renderer, so
// callers assert on the result first where that matters.
engine::StrokeRenderer* lineOf(const engine::Ref<engine::Node>& n) { return n ? n->get<engine::StrokeRenderer>() : nullptr; }

bool isPaletteColour(const engine::Color& c) {
  for (const auto& entry : Pelanor::Config::sharedConfig().ColorDict)
    if (entry.color == c) return true;
  return false;
}

struct Glow : DrawingGame {
  GlowController* glow = nullptr;
  void SetUp() override {
    open("GlowDraw");
    glow = controller<GlowController>("GlowController");
    ASSERT_TRUE(glow);
  }
  // Clicks the real button until the count is reached, so n has to be one of 1, 2, 3, 4, 5, 6, 8,
  // 12 or 16; with another number the loop would not end. From 1, copies(12) takes seven clicks.
  void copies(int n) {
    while (glow->nPathPerStroke != n) click("UpdateMode");
  }
  engine::Vector2 buttonPoint(const char* path) {
    engine::Node* n = game->engine().find(path);
    EXPECT_TRUE(n);
    return n ? engine::screenPointOfNode(game->engine(), *n) : engine::Vector2{};
  }
};

TEST_F(Glow, OpeningSetsTheSharedWidthAndDistance) {
  EXPECT_EQ(config().lineWidth, 15);
  EXPECT_EQ(config().minPointDistance, 3);
  EXPECT_EQ(glow->GlowLineTemplate->startWidth, 15);
  EXPECT_EQ(glow->nPathPerStroke, 1);
  EXPECT_EQ(glow->nPathPerStrokeText->text, "x1");
  copies(12);
  EXPECT_EQ(glow->nPathPerStrokeText->text, "x12");
}

TEST_F(Glow, ATapLeavesOneSinglePositionNodePerCopy) {
  copies(4);
  game->tapWorld({50, 60});
  game->frame();
  // Unlike the free-drawing screen, a tap is kept here: each of the four copies gets its own
  // history entry, and all share order 100.
  ASSERT_EQ(glow->HistoryOperations.size(), 4u);
  for (auto& n : glow->HistoryOperations) {
    ASSERT_TRUE(lineOf(n));
    EXPECT_EQ(lineOf(n)->positionCount(), 1u);
    EXPECT_EQ(lineOf(n)->sortingOrder(), 100);
  }
  // Both lines are written once for the touch, not once for each copy.
  EXPECT_EQ(logged("点击位置 = (50.0, 60.0, 0.0)"), 1u);
  EXPECT_EQ(logged("Touch\u3000Begun...(50.0, 60.0, 0.0)"), 1u);
}

TEST_F(Glow, CopiesAreMirroredAboutTheMiddleOfTheCanvas) {
  copies(2);
  // The stroke stays at x = 100 or more, so the original lies wholly on the right and its mirror
  // image, second in the history, wholly on the left.
  stroke({{100, 0}, {110, 20}, {120, 40}, {130, 60}, {140, 80}, {150, 100}});
  ASSERT_EQ(glow->HistoryOperations.size(), 2u);
  auto* right = lineOf(glow->HistoryOperations[0]);
  auto* left = lineOf(glow->HistoryOperations[1]);
  ASSERT_GT(right->positionCount(), 1u);
  ASSERT_EQ(left->positionCount(), right->positionCount());
  for (size_t i = 0; i < right->positionCount(); ++i) {
    EXPECT_GT(right->getPosition(i).x, 0);
    EXPECT_FLOAT_EQ(left->getPosition(i).x, -right->getPosition(i).x);
    EXPECT_FLOAT_EQ(left->getPosition(i).y, right->getPosition(i).y);
  }
  // Both copies share the touch's one colour, drawn from the palette.
  const engine::Color c = right->material.getColor("_Color");
  EXPECT_EQ(left->material.getColor("_Color"), c);
  EXPECT_TRUE(isPaletteColour(c));
}

TEST_F(Glow, ShortMovesAddNoPoint) {
  pressW({0, 100});
  // The last move is exactly 3 units away and still adds nothing: a new point must be farther than
  // minPointDistance, not equal to it.
  for (float x = 1; x <= 3; x += 1) moveW({x, 100});  // never more than 3 units from the first point
  releaseW({3, 100});
  ASSERT_EQ(glow->HistoryOperations.size(), 1u);
  EXPECT_EQ(glow->paths[0].Point.size(), 1u);
}

TEST_F(Glow, ATouchThatStartsOnAButtonDrawsNothingEvenOnTheCanvas) {
  const engine::Vector2 onClear = buttonPoint("Canvas/Buttons/ClearBtn");
  game->press(onClear);
  for (float d = 40; d <= 600; d += 40) game->move(onClear - engine::Vector2{d, d});
  game->release(onClear - engine::Vector2{600, 600});
  game->frame();
  EXPECT_TRUE(glow->HistoryOperations.empty());
  // The refusal is logged once for the touch, although fifteen moves follow the press.
  EXPECT_EQ(logged("我是在点击按钮，不是在画画...."), 1u);
}

TEST_F(Glow, TheCopiesButtonDuringAStrokeLeavesThatStrokeAlone) {
  copies(3);
  pressW({80, 80});
  moveW({100, 90});
  glow->UpdateMode();  // 4 from the next touch on
  moveW({120, 100});
  moveW({140, 110});
  moveW({160, 120});
  releaseW({160, 120});
  EXPECT_EQ(glow->nPathPerStroke, 4);
  ASSERT_EQ(glow->HistoryOperations.size(), 3u);
  // The press gives one position and each of the four moves adds two, so every copy has 1 + 4 * 2
  // = 9. The release repeats the last point and adds none.
  for (auto& n : glow->HistoryOperations) EXPECT_EQ(lineOf(n)->positionCount(), 1u + 4u * 2u);
  game->tapWorld({10, 10});
  // The three copies of the first stroke plus four from the new count make 7.
  EXPECT_EQ(glow->HistoryOperations.size(), 7u);
}

TEST_F(Glow, ClearAllEmptiesTheHistoryAndNewStrokesKeepOrder100) {
  copies(2);
  stroke({{50, 50}, {80, 80}, {110, 110}, {140, 140}, {170, 170}});
  stroke({{-50, 50}, {-80, 80}, {-110, 110}, {-140, 140}, {-170, 170}});
  click("ClearAll");
  // The number in the log counts history entries, and two strokes with two copies each make 4.
  EXPECT_EQ(logged("清除所有的线条... 共计4"), 1u);
  EXPECT_TRUE(glow->HistoryOperations.empty());
  EXPECT_EQ(glow->currentOrder, 100);
  stroke({{0, 50}, {0, 80}, {0, 110}, {0, 140}, {0, 170}});
  ASSERT_EQ(glow->HistoryOperations.size(), 2u);
  EXPECT_EQ(lineOf(glow->HistoryOperations[1])->sortingOrder(), 100);
}

TEST_F(Glow, ATouchExactlyAtScreenZeroIsIgnored) {
  // Screen (0, 0) is the corner that would be world (-270, -480) on this 540 by 960 screen. The
  // check on the log shows that the touch is dropped before its position is reported.
  game->tap({0, 0});
  game->frame();
  EXPECT_TRUE(glow->HistoryOperations.empty());
  EXPECT_EQ(logged("点击位置 = (-270.0, -480.0, 0.0)"), 0u);
  game->tap({1, 0});  // one pixel off the corner is a touch like any other
  game->frame();
  EXPECT_EQ(glow->HistoryOperations.size(), 1u);
}

TEST_F(Glow, BackGoesToThePictureBrowser) {
  click("BackToMainMenu");
  game->frame(2);
  EXPECT_EQ(game->engine().screenName(), "MainMenu");
}

struct Sketch : DrawingGame {
  SketchController* sketch = nullptr;
  void SetUp() override {
    open("SketchDraw");
    sketch = controller<SketchController>("SketchController");
    ASSERT_TRUE(sketch);
  }
};

TEST_F(Sketch, WidthsAreRandomBetweenHalfAndOneAndAHalfTimes15AtEachEnd) {
  std::set<float> starts, ends;
  for (int i = 0; i < 30; ++i) {
    // Thirty taps, ten units apart from x = -150 to 140, each make one stroke, so the newest entry
    // is the one to inspect.
    game->tapWorld({float(i * 10 - 150), 0});
    auto* line = lineOf(sketch->HistoryOperations.back());
    ASSERT_TRUE(line);
    EXPECT_GE(line->startWidth, 7.5f);
    EXPECT_LE(line->startWidth, 22.5f);
    EXPECT_GE(line->endWidth, 7.5f);
    EXPECT_LE(line->endWidth, 22.5f);
    EXPECT_TRUE(isPaletteColour(line->material.getColor("_Color")));
    starts.insert(line->startWidth);
    ends.insert(line->endWidth);
    // A tap leaves a one-position stroke in the history.
    EXPECT_EQ(line->positionCount(), 1u);
    EXPECT_EQ(line->sortingOrder(), 100);
  }
  EXPECT_EQ(sketch->HistoryOperations.size(), 30u);
  // More than 20 different widths in 30 taps rules out a constant or a short list of values. The
  // two ends are collected apart, so a fixed width at either end would fail.
  EXPECT_GT(starts.size(), 20u);
  EXPECT_GT(ends.size(), 20u);
  EXPECT_EQ(config().minPointDistance, 3);
}

TEST_F(Sketch, ARestingFingerAddsNoPointsOnceItHasDrawn) {
  pressW({0, 0});
  for (float x = 10; x <= 50; x += 10) moveW({x, 0});
  const size_t points = sketch->path.Point.size();
  // The finger swings between (50, 1) and (52, 1), which are 1 and about 2.2 units from the last
  // point at (50, 0). Both are within the distance of 3, while the move to (60, 0) is 10 away and
  // adds one point.
  for (int i = 0; i < 10; ++i) moveW({50 + float(i % 2) * 2, 1});  // a finger that trembles by 2 units
  EXPECT_EQ(sketch->path.Point.size(), points);
  moveW({60, 0});
  EXPECT_EQ(sketch->path.Point.size(), points + 1);
  releaseW({60, 0});
  EXPECT_EQ(sketch->HistoryOperations.size(), 1u);
}

TEST_F(Sketch, ATouchOnAButtonAndMovingOnDrawsNothing) {
  // A finished stroke is needed first, so that the test can see whether a refused touch adds
  // points to the previous line instead of starting its own.
  stroke({{0, 0}, {20, 20}, {40, 40}, {60, 60}, {80, 80}});
  ASSERT_EQ(sketch->HistoryOperations.size(), 1u);
  const size_t before = lineOf(sketch->HistoryOperations[0])->positionCount();
  engine::Node* clear = game->engine().find("Canvas/Buttons/BackBtn");
  const engine::Vector2 on = engine::screenPointOfNode(game->engine(), *clear);
  game->press(on);
  for (float d = 40; d <= 600; d += 40) game->move(on + engine::Vector2{d, -d});
  game->release(on + engine::Vector2{600, -600});
  game->frame();
  EXPECT_EQ(sketch->HistoryOperations.size(), 1u);
  EXPECT_EQ(lineOf(sketch->HistoryOperations[0])->positionCount(), before);  // the last stroke stays as it was
  EXPECT_EQ(game->engine().screenName(), "SketchDraw");  // the press moved off the button: no tap
}

TEST_F(Sketch, ClearAllAndBack) {
  stroke({{0, 0}, {20, 20}, {40, 40}, {60, 60}, {80, 80}});
  stroke({{0, -100}, {20, -120}, {40, -140}, {60, -160}, {80, -180}});
  click("ClearAll");
  // Sketch strokes have no copies, so two strokes are two history entries.
  EXPECT_EQ(logged("清除所有的线条... 共计2"), 1u);
  EXPECT_TRUE(sketch->HistoryOperations.empty());
  EXPECT_EQ(sketch->currentOrder, 100);
  click("BackToMainMenu");
  game->frame(2);
  EXPECT_EQ(game->engine().screenName(), "MainMenu");
}

}  // namespace
}  // namespace drawingtest
