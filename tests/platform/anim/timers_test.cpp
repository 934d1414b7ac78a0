/*
 * Checks repeating timers by noting the frame numbers on which their callbacks run. Timers belong
 * to a controller and a name, and that pair is what starting again, cancelling and asking about
 * them refer to. The clock advances 1/60 s per frame, so a due time of 0.5 s means frame 30 after
 * the start.
 */
#include "platform/anim/timers.h"

#include <gtest/gtest.h>

#include "platform/anim/animation.h"
#include "platform/core/engine.h"

using namespace engine;

namespace {

struct Owner : ComponentOf<Owner, Controller> {
  const char* typeName() const override { return "Owner"; }
};

struct TimerFixture : ::testing::Test {
  Engine engine;
  Animation animation{engine};
  // Bound while the fixture is being built, so the service must already be registered by the
  // members declared above.
  Timers& timers = *engine.service<Timers>();
  Owner* owner = nullptr;
  std::vector<uint64_t> fired;

  void SetUp() override {
    engine.log().setEchoToStderr(false);
    engine.clock().setFixedFrame(1.0 / 60);
    owner = engine.createRoot("Tutorial")->add<Owner>();
  }
  std::function<void()> record() {
    return [this] { fired.push_back(engine.clock().frameCount()); };
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame();
  }
};

// Due times count from the start, not from the last call: delay 0 with interval 1 fires on frames
// 1, 60 and 120, not 1, 61 and 121. A due time between frames waits for the next one, so 0.01 s
// fires on frame 1.
TEST_F(TimerFixture, FirstDelayThenEveryIntervalOnTheFramesThatReachThem) {
  struct Case {
    double delay, interval;
    int frames;
    std::vector<uint64_t> expected;
  };
  const Case cases[] = {
      {0.5, 0.5, 125, {30, 60, 90, 120}},
      {0.5, 0.25, 80, {30, 45, 60, 75}},
      {0, 1, 125, {1, 60, 120}},
      {0.01, 1.0 / 60, 4, {1, 2, 3, 4}},
  };
  for (const auto& c : cases) {
    fired.clear();
    // The clock runs on from case to case, so frames are counted from here.
    const uint64_t base = engine.clock().frameCount();
    timers.invokeRepeating(owner, "RepeatTutorial", c.delay, c.interval,
                           [&] { fired.push_back(engine.clock().frameCount() - base); });
    frames(c.frames);
    EXPECT_EQ(fired, c.expected) << c.delay << " / " << c.interval;
    // The callback refers to this pass's `base`, so the timer must end before the pass does.
    timers.cancelInvoke(owner, "RepeatTutorial");
  }
}

TEST_F(TimerFixture, CancelStopsTheCallsAlsoFromInsideACall) {
  int calls = 0;
  timers.invokeRepeating(owner, "tick", 0.1, 0.1, [&] {
    if (++calls == 3) timers.cancelInvoke(owner, "tick");
  });
  timers.invokeRepeating(owner, "other", 0.1, 0.1, record());
  EXPECT_TRUE(timers.isInvoking(owner, "tick"));
  frames(60);
  EXPECT_EQ(calls, 3);
  EXPECT_FALSE(timers.isInvoking(owner, "tick"));
  EXPECT_TRUE(timers.isInvoking(owner, "other"));  // a cancel names its timer
  // Without a name this ends all of the owner's timers, here the remaining "other".
  timers.cancelInvoke(owner);
  const size_t before = fired.size();
  frames(30);
  EXPECT_EQ(fired.size(), before);
  EXPECT_EQ(timers.count(), 0u);
}

// The second start on frame 20 discards the first schedule, which gives 20 + 30 = 50 and then 80.
// A surviving first timer would add calls on frames 30 and 60.
TEST_F(TimerFixture, StartingAgainRestartsInsteadOfDoubling) {
  timers.invokeRepeating(owner, "RepeatTutorial", 0.5, 0.5, record());
  frames(20);
  timers.invokeRepeating(owner, "RepeatTutorial", 0.5, 0.5, record());
  frames(60);
  EXPECT_EQ(fired, (std::vector<uint64_t>{50, 80}));
}

TEST_F(TimerFixture, ADestroyedControllersTimersEnd) {
  timers.invokeRepeating(owner, "tick", 0, 0.1, record());
  frames(10);
  const size_t before = fired.size();
  owner->node()->destroy();
  frames(30);
  EXPECT_EQ(fired.size(), before);
  EXPECT_EQ(timers.count(), 0u);
}

}  // namespace
