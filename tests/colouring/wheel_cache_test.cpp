// The colour wheel's cached panel redraws only what a turn changes: idle frames bake nothing, a turn
// starts one rebuild and draws its moving buttons live over the still backdrop, and once the wheel
// holds still its buttons are baked once and nothing of it is drawn live again.
#include <gtest/gtest.h>

#include <functional>

#include "paint_page.h"
#include "platform/render/renderer.h"
#include "shell/wheel/circle_scroll_rect.h"

namespace painttest {
namespace {

engine::Color32 halves(int x, int) { return x == 4 ? kBlack : x < 4 ? kRed : kGreen; }

struct Redraws {
  int frames = 0, rebuilds = 0, baked = 0, liveLast = 0;
};

struct WheelCache : PaintPage {
  CircleScrollRect* wheel = nullptr;
  void SetUp() override {
    makeGame({.width = 540, .height = 960});
    usePicture("halves", 9, 8, halves);
    Pelanor::PaintController* pc = openPage();
    ASSERT_TRUE(pc);
    wheel = pc->colorCircleScrollRect.get();
    ASSERT_TRUE(wheel && wheel->initialised());
    game->runFor(1.0);
  }
  // The renderer's counts over frames that `step` runs (one frame each call), `n` times.
  Redraws count(int n, const std::function<void()>& step = {}) {
    Redraws r;
    for (int i = 0; i < n; ++i) {
      if (step) step();
      else game->frame();
      const auto& s = game->game().renderer().stats();
      ++r.frames;
      r.rebuilds += s.cacheRebuilds;
      r.baked += s.baked;
      r.liveLast = s.drawnLive;
    }
    return r;
  }
};

TEST_F(WheelCache, ATurnRedrawsOnlyItsMovingButtonsAndBakesThemOnceItStops) {
  const Redraws idle = count(30);
  EXPECT_EQ(idle.rebuilds, 0);
  EXPECT_EQ(idle.baked, 0);

  wheel->startRoutine(wheel->MoveItem(3));  // three buttons along: about a second of turning
  Redraws turn;
  int framesWithButtonsLive = 0;
  for (int i = 0; i < 300 && wheel->routineCount() > 0; ++i) {
    const Redraws f = count(1);
    ++turn.frames;
    turn.rebuilds += f.rebuilds;
    turn.baked += f.baked;
    framesWithButtonsLive += f.liveLast > idle.liveLast;
  }
  ASSERT_EQ(wheel->routineCount(), 0u) << "the turn ended";
  ASSERT_GT(turn.frames, 30);
  EXPECT_LE(turn.rebuilds, 1);  // when the first button moved, not every frame
  EXPECT_GE(framesWithButtonsLive, turn.frames - 1);  // the moving buttons are drawn live
  EXPECT_LT(turn.baked, 30) << "the still backdrop is baked once, not every frame";

  const Redraws settle = count(2);
  EXPECT_EQ(settle.rebuilds, 0);
  EXPECT_GT(settle.baked, 0);  // the buttons, now still, join the bake
  const Redraws after = count(30);
  EXPECT_EQ(after.rebuilds, 0);
  EXPECT_EQ(after.baked, 0);
  EXPECT_EQ(after.liveLast, idle.liveLast);
}

TEST_F(WheelCache, ADragRebuildsOnceNotEveryMove) {
  Item* first = wheel->currentItem();
  const float angle = first->currAngle;
  const engine::Vector2 top = game->toScreen(first->node()->worldPosition().xy());
  game->press(top);
  int step = 0;
  const Redraws drag = count(20, [&] { game->move({top.x + 8.0f * float(++step), top.y}); });
  ASSERT_NE(first->currAngle, angle) << "the drag turned the wheel";
  EXPECT_LE(drag.rebuilds, 1);
  EXPECT_LT(drag.baked, 20);
}

}  // namespace
}  // namespace painttest
