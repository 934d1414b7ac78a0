// The hand pointer: each hint's motion and its return after the pause, a touch hiding it, and the
// hints on the first colour-block level and on the cake page.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/anim/animator.h"
#include "platform/render/camera.h"
#include "platform/render/graphic.h"
#include "platform/render/sprite_renderer.h"
#include "puzzle_game.h"
#include "puzzles/cake_page.h"
#include "puzzles/puzzle_common.h"
#include "puzzles/puzzle_design.h"
#include "puzzles/puzzle_module.h"
#include "puzzles/puzzle_screens.h"
#include "puzzles/scene_blocks.h"
#include "puzzles/tutorial.h"

namespace {

using namespace engine;
using Tessaro::Config;
using Tessaro::Tutorial;

constexpr Vector3 kStart{-300, 0, 0}, kEnd{300, 0, 0}, kTapAt{0, -400, 0};

// One frame of the hand as the child sees it.
struct Seen {
  double time;
  float x, y, alpha;
  bool active;
  std::string last;
};

struct Hints : puzzletest::PuzzleGame {
  Tutorial* t = nullptr;

  void SetUp() override {
    makeGame(540, 960);
    game->engine().screens().add("Hint", [](Engine& e) {
      Tessaro::Tutorial* tut = Tessaro::addTutorial(e, Tessaro::puzzleView(e, {1060, 1600}, {1060, 1600}).canvas, 2);
      tut->setPhase(0, kStart, kEnd);
      tut->setPhase(1, kTapAt, kTapAt);
      tut->tutStartPos[1]->setLocalScale({1.5f, 1.5f, 1});
    });
    ASSERT_TRUE(game->open("Hint"));
    game->frame();
    t = Tutorial::Instance.get();
    ASSERT_NE(t, nullptr);
  }
  Node* hand() const { return t->animTutorial->node(); }
  float alpha() const { return t->animTutorialHolder->node()->get<OpacityGroup>()->alpha; }
  double now() { return game->engine().clock().time(); }
  // Frame by frame for `seconds`.
  std::vector<Seen> watch(double seconds) {
    std::vector<Seen> seen;
    const double end = now() + seconds;
    while (now() < end) {
      game->frame();
      const Vector3 p = hand()->worldPosition();
      seen.push_back({now(), p.x, p.y, alpha(), t->bActive, t->lastTutorial});
    }
    return seen;
  }
  // Spans of frames with the hand shown, as [first, last] times.
  static std::vector<std::pair<double, double>> shownSpans(const std::vector<Seen>& seen) {
    std::vector<std::pair<double, double>> spans;
    for (size_t i = 0; i < seen.size(); ++i)
      if (seen[i].alpha > 0.5f) {
        if (i == 0 || seen[i - 1].alpha <= 0.5f) spans.push_back({seen[i].time, seen[i].time});
        spans.back().second = seen[i].time;
      }
    return spans;
  }
  // Times the hand arrives at x (within 1 unit) coming from elsewhere.
  static int arrivals(const std::vector<Seen>& seen, float x) {
    int n = 0;
    for (size_t i = 1; i < seen.size(); ++i)
      n += std::fabs(seen[i].x - x) < 1 && std::fabs(seen[i - 1].x - x) >= 1;
    return n;
  }
};

TEST_F(Hints, EachHintMovesAsItShouldAndComesBackAfterThePause) {
  struct Case {
    const char* kind;
    std::function<void(Tutorial&)> start;
    double shown;     // seconds the hand is on screen
    int atEnd, atStart;  // arrivals at the end and back at the start during one showing
    float y;
  };
  const double slide = Tutorial::slideSeconds();
  const Case cases[] = {
      // show, 0.2 s, press, 1 s, slide, 0.3 s, hide
      {Tutorial::kMove, [](Tutorial& x) { x.ShowPointerAndMoveToPosition(0); }, 1.5 + slide, 1, 0, 0},
      // show, 0.8 s, tap, 1 s, hide
      {Tutorial::kTap, [](Tutorial& x) { x.ShowPointerAndTapOnPosition(1); }, 1.8, 0, 0, -400},
      // show, 0.2 s, press, 1 s, four slides, 0.3 s, hide
      {Tutorial::kRepeating, [](Tutorial& x) { x.ShowPointerAndMoveRepeating(0, 0); }, 1.5 + 4 * slide, 2, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    t->StopTutorial();
    t->lefttTimeToRepeat = 0;  // a stop leaves the count where it was
    watch(0.2);
    const double t0 = now();
    c.start(*t);
    const std::vector<Seen> seen = watch(14);
    const auto spans = shownSpans(seen);
    ASSERT_GE(spans.size(), 2u);
    EXPECT_NEAR(spans[0].second - spans[0].first, c.shown, 0.1);
    EXPECT_NEAR(spans[0].first - t0, 0.1 + 0.025, 0.05);  // the opening's 0.1 s, half the fade
    // The pause: the hint ended (0.2 s after the hide), 3.5 s, then the opening's 0.1 s.
    EXPECT_NEAR(spans[1].first - spans[0].second, 0.2 + 3.5 + 0.1, 0.12);
    EXPECT_NEAR(spans[1].second - spans[1].first, c.shown, 0.1);
    std::vector<Seen> first;
    for (const Seen& s : seen)
      if (s.time >= spans[0].first && s.time <= spans[0].second) first.push_back(s);
    EXPECT_EQ(arrivals(first, kEnd.x), c.atEnd);
    EXPECT_EQ(arrivals(first, kStart.x), c.atStart);
    for (const Seen& s : first) EXPECT_NEAR(s.y, c.y, 0.01);
    for (const Seen& s : seen)
      if (s.time > spans[0].second + 0.3 && s.time < spans[1].first - 0.2) EXPECT_EQ(s.last, c.kind);
  }
}

TEST_F(Hints, TheDragSlidesEvenlyFromStartToEndInAboutThreeQuartersOfASecond) {
  t->ShowPointerAndMoveToPosition(0);
  const std::vector<Seen> seen = watch(2.4);
  double left = -1, arrived = -1;
  float last = kStart.x;
  for (const Seen& s : seen) {
    if (!s.active) continue;
    if (left < 0 && s.x > kStart.x + 0.5f) left = s.time;
    if (arrived < 0 && std::fabs(s.x - kEnd.x) < 0.01f) arrived = s.time;
    EXPECT_GE(s.x, last - 0.01f);  // never backwards
    last = s.x;
  }
  ASSERT_GT(left, 0);
  EXPECT_NEAR(left, 0.1 + 0.2 + 1, 0.1);  // each wait ends on a frame
  EXPECT_NEAR(arrived - left, Tutorial::slideSeconds(), 0.06);
  EXPECT_EQ(t->animTutorial->currentState(), "pointerDown");
}

TEST_F(Hints, ATouchHidesTheHandAtOnceAndAHeldFingerKeepsItAway) {
  t->ShowPointerAndMoveToPosition(0);
  watch(1.6);  // sliding
  ASSERT_TRUE(t->bActive);
  const float x = hand()->worldPosition().x;
  game->press({100, 100});
  EXPECT_FALSE(t->bActive);
  watch(0.1);
  EXPECT_LE(alpha(), 0.05f);
  EXPECT_NEAR(hand()->worldPosition().x, x, 30);  // stopped where it was
  // Held for six seconds: nothing comes back.
  for (const Seen& s : watch(6)) EXPECT_LE(s.alpha, 0.05f);
  game->release({100, 100});
  // Let go: the same hint returns after the pause (the repeat timer's half seconds: 3 to 3.5 s).
  const double let = now();
  const auto spans = shownSpans(watch(5));
  ASSERT_EQ(spans.size(), 1u);
  EXPECT_NEAR(spans[0].first - let, 3.25 + 0.1, 0.3);
  EXPECT_EQ(t->runningHint(), Tutorial::kMove);
}

TEST_F(Hints, StopAndSwitchStateAndTheTenSecondHint) {
  // Stopped: it never returns.
  t->ShowPointerAndTapOnPosition(1);
  watch(1);
  t->StopTutorial();
  game->frame(4);  // the 0.05 s fade
  for (const Seen& s : watch(8)) EXPECT_LE(s.alpha, 0.05f);
  // ShowTutorial: phase 1 shows nothing; phase 0 the drag after 10 s.
  t->ShowTutorial(1);
  EXPECT_TRUE(shownSpans(watch(12)).empty());
  t->ShowTutorial(0);
  auto spans = shownSpans(watch(11));
  ASSERT_EQ(spans.size(), 1u);
  EXPECT_NEAR(spans[0].first - (now() - 11), 10.1, 0.1);
  // SwitchState on a hint on screen hides it for good; off screen on phase 0 it starts the 10 s hint.
  t->ShowPointerAndMoveToPosition(0);
  watch(1);
  t->SwitchState();
  EXPECT_FALSE(t->bActive);
  game->frame(4);
  EXPECT_TRUE(shownSpans(watch(9)).empty());
  t->SwitchState();
  EXPECT_EQ(t->runningHint(), Tutorial::kMove);
  EXPECT_TRUE(shownSpans(watch(9.9)).empty());
}

TEST_F(Hints, ANewHintHidesTheOldOneFirstAndPauseOrASecondHideChangeNothing) {
  // Never shown: hiding does not play the hide.
  t->HidePointer();
  EXPECT_EQ(t->animTutorialHolder->currentState(), "");
  t->ShowPointerAndMoveToPosition(0);
  watch(1.5);
  t->PauseTutorial("anything");
  EXPECT_TRUE(t->bActive);
  t->ShowPointerAndTapOnPosition(1);
  watch(0.12);
  EXPECT_LE(alpha(), 0.05f);  // hidden during the 0.2 s
  EXPECT_EQ(t->animTutorial->currentState(), "pointerDown");
  watch(0.12);
  EXPECT_EQ(t->animTutorial->currentState(), "default");  // then "default", and the tap hint shows
  EXPECT_NEAR(hand()->worldPosition().y, kTapAt.y, 0.01);
  EXPECT_FLOAT_EQ(hand()->localScale().x, 1.5f);
  watch(0.9);
  EXPECT_EQ(t->animTutorial->currentState(), "pointerTap");
  // A hide on a faded hand does not replay the hide.
  watch(1.5);
  ASSERT_LE(alpha(), 0.05f);
  const float before = t->animTutorialHolder->stateTime();
  t->HidePointer();
  game->frame();
  EXPECT_GE(t->animTutorialHolder->stateTime(), before);
}

// --- On the pages

TEST_F(Hints, TheFirstColourBlockLevelShowsTheWayHomeUntilAPieceIsPlaced) {
  Config& c = Config::sharedConfig();
  c.GameMode = Tessaro::GameMode::ColorBlock;
  c.CurrentTheme = 0;
  c.CurrentLevel = 0;
  ASSERT_TRUE(game->open("GamePage"));
  game->runFor(1);
  t = Tutorial::Instance.get();
  auto* board = Tessaro::PuzzleModule::Instance.get();
  ASSERT_TRUE(t && board);
  EXPECT_EQ(t->runningHint(), Tutorial::kMove);
  const Vector3 from = t->tutStartPos[0]->worldPosition(), to = t->tutEndPos[0]->worldPosition();
  EXPECT_LT(Vector3::distance(from, board->gripPoint(board->colorIndex)), 0.5f);
  // A child who does what the hand shows puts the piece home, and the hints end.
  game->dragWorld({from.x, from.y}, {to.x, to.y}, 12);
  game->frame(3);
  EXPECT_EQ(board->placedCount(), 1);
  EXPECT_TRUE(t->runningHint().empty());
  EXPECT_TRUE(t->lastTutorial.empty());
  EXPECT_TRUE(shownSpans(watch(6)).empty());

  // The second level has no hint.
  c.CurrentLevel = 1;
  ASSERT_TRUE(game->open("GamePage"));
  game->runFor(3);
  EXPECT_TRUE(Tutorial::Instance->runningHint().empty());
}

TEST_F(Hints, TheCakePageTapsACakeThenABagThenShowsTheFirstDecorationHome) {
  makeGame(270, 480);
  game->engine().screens().add("CakePage", Tessaro::buildCakePage);
  Config::sharedConfig().GameMode = Tessaro::GameMode::CakeMode;
  Config::sharedConfig().CurrentLevel = 1;
  ASSERT_TRUE(game->open("CakePage"));
  game->runFor(1.5);
  t = Tutorial::Instance.get();
  Tessaro::CakePage* page = Tessaro::CakePage::instance.get();
  ASSERT_TRUE(t && page);
  EXPECT_EQ(t->runningHint(), Tutorial::kTap);
  EXPECT_EQ(t->phase, 0);
  EXPECT_TRUE(t->bActive);
  EXPECT_LT(Vector3::distance(hand()->worldPosition(), find("Select2")->worldPosition()), 1);
  page->SelectCake(2);
  EXPECT_TRUE(t->runningHint().empty());
  game->runFor(7.5);
  EXPECT_EQ(t->runningHint(), Tutorial::kTap);
  EXPECT_EQ(t->phase, 1);
  const Node* bag = find("BigSoother2");
  EXPECT_LT(std::fabs(t->tutStartPos[1]->worldPosition().x - bag->worldPosition().x), 60);
  page->SelectCream(2);
  EXPECT_TRUE(t->runningHint().empty());
  game->runFor(0.7 + 13 * 0.3 + 1.2);
  auto* board = Tessaro::SceneBlocks::Instance.get();
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(t->runningHint(), Tutorial::kMove);
  EXPECT_EQ(t->phase, 2);
  const Vector3 from = t->tutStartPos[2]->worldPosition(), to = t->tutEndPos[2]->worldPosition();
  const int d = board->colorIndex;
  EXPECT_LT(Vector3::distance(from, board->gripPoint(d)), 0.5f);
  // A finger let go at the end point leaves the piece, riding beside it, at its home.
  const Camera* cam = Camera::main(game->engine());
  const Vector2 at = cam->screenToWorld(cam->worldToScreen({to.x, to.y}) - Tessaro::SceneBlocks::kDragOffset);
  board->Parts[size_t(d)]->node()->setWorldPosition({at.x, at.y, 0});
  board->drop(d);
  game->frame(3);
  EXPECT_EQ(board->placedCount(), 1);
  EXPECT_TRUE(t->runningHint().empty());
}

TEST_F(Hints, LaterCakesWaitLongerForTheTapAndShowNoDrag) {
  makeGame(270, 480);
  game->engine().screens().add("CakePage", Tessaro::buildCakePage);
  Config::sharedConfig().GameMode = Tessaro::GameMode::CakeMode;
  Config::sharedConfig().CurrentLevel = 2;
  ASSERT_TRUE(game->open("CakePage"));
  t = Tutorial::Instance.get();
  ASSERT_NE(t, nullptr);
  const auto spans = shownSpans(watch(6));
  ASSERT_EQ(spans.size(), 1u);
  EXPECT_GT(spans[0].first, 5);
  Tessaro::CakePage::instance->SelectCake(1);
  game->runFor(6.5);
  Tessaro::CakePage::instance->SelectCream(1);
  game->runFor(0.7 + 12 * 0.3 + 1.2);
  ASSERT_NE(Tessaro::SceneBlocks::Instance.get(), nullptr);
  EXPECT_TRUE(t->runningHint().empty());
}

TEST_F(Hints, TheCakePageOpenedByNameAloneStartsAtTheFirstCake) {
  game->engine().screens().add("CakePage", Tessaro::buildCakePage);
  Config& c = Config::sharedConfig();
  c.GameMode = Tessaro::GameMode::Classic;
  c.CurrentLevel = 0;  // a classic level counted from 0
  ASSERT_TRUE(game->open("CakePage"));
  game->frame(2);
  EXPECT_EQ(c.CurrentLevel, 1);
  EXPECT_EQ(c.GameMode, Tessaro::GameMode::CakeMode);
  // Past the last cake (the victory screen counting on): the first again.
  c.CurrentLevel = 3;
  ASSERT_TRUE(game->open("CakePage"));
  game->frame(2);
  EXPECT_EQ(c.CurrentLevel, 1);
}

}  // namespace
