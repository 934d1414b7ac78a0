/*
 * Runs coroutines on a controller through whole engine frames and checks when each resumes and
 * when it is torn down. The fixture runs one frame so that the host has started; a test then hands
 * a routine to startRoutine, which runs it up to its first wait, and steps the frames itself.
 * Routines report through the host's events or through pointers to the test's locals, so those
 * must live until the last resume. The final two tests try the clock and the random source without
 * an engine.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "recorder.h"

using namespace engine;

namespace {

struct Host : ComponentOf<Host, Controller> {
  const char* typeName() const override { return "Host"; }
  std::vector<std::string> events;
};

struct Routines : ::testing::Test {
  Engine engine;
  Host* host = nullptr;
  void SetUp() override {
    engine.log().setEchoToStderr(false);
    engine.clock().setFixedFrame(1.0 / 60);
    host = engine.createRoot("root")->add<Host>();
    engine.frame();  // frame 1: start
  }
};

Routine waitHalfSecond(Host* h, Engine* e, uint64_t* resumedFrame) {
  co_await seconds(0.5);
  *resumedFrame = e->clock().frameCount();
  h->events.push_back("resumed");
}

TEST_F(Routines, HalfSecondUnderASixtiethStepResumesThirtyFramesLater) {
  uint64_t resumed = 0;
  const uint64_t startFrame = engine.clock().frameCount();
  host->startRoutine(waitHalfSecond(host, &engine, &resumed));
  for (int i = 0; i < 40; ++i) engine.frame();
  // Half a second at a sixtieth per frame is 0.5 × 60 = 30 frames; the loop runs 40, so a late
  // resume would show as a wrong number and not as a missing one.
  EXPECT_EQ(resumed, startFrame + 30);
}

Routine steps(Host* h) {
  h->events.push_back("run");  // runs at once, up to the first wait
  co_await nextFrame();
  h->events.push_back("next");
  // Reached in the middle of a frame, this wait is over at the end of that same frame, so one
  // frame() call yields both "next" and "end".
  co_await endOfFrame();
  h->events.push_back("end");
  co_await endOfFrame();
  h->events.push_back("end2");
}

TEST_F(Routines, NextFrameAndEndOfFrameResumeAtTheirStages) {
  host->startRoutine(steps(host));
  EXPECT_EQ(host->events, (std::vector<std::string>{"run"}));
  engine.frame();
  EXPECT_EQ(host->events, (std::vector<std::string>{"run", "next", "end"})) << "end of the same frame";
  engine.frame();
  EXPECT_EQ(host->events.back(), "end2") << "an end-of-frame wait begun at the end of a frame waits a frame";
}

// The pointer is taken by value, so the coroutine's frame holds its own share. The guard drops the
// number from 1 to 0 when that frame is destroyed, which is how the tests see it happen.
Routine forever(Host* h, std::shared_ptr<int> alive) {
  struct Guard {
    std::shared_ptr<int> a;
    ~Guard() { --*a; }
  } guard{alive};
  // The loop has no way out, so the guard's destructor can run only if the suspended coroutine
  // itself is destroyed.
  for (;;) {
    co_await nextFrame();
    h->events.push_back("tick");
  }
}

TEST_F(Routines, RoutinesEndWithTheirController) {
  auto alive = std::make_shared<int>(1);
  host->startRoutine(forever(host, alive));
  engine.frame();
  EXPECT_EQ(host->routineCount(), 1u);
  host->node()->destroy();
  engine.frame();
  EXPECT_EQ(*alive, 0) << "the routine's frame was destroyed, running its destructors";
}

TEST_F(Routines, HidingANodeStopsItsRoutines) {
  auto alive = std::make_shared<int>(1);
  host->startRoutine(forever(host, alive));
  host->node()->setActive(false);
  // No frame is run in between: hiding the node has to destroy the routine before setActive()
  // returns.
  EXPECT_EQ(*alive, 0);
  EXPECT_EQ(host->routineCount(), 0u);
}

Routine child(Host* h) {
  co_await nextFrame();
  h->events.push_back("child done");
}
Routine parent(Host* h) {
  // The child has a wait of its own, so the parent stays suspended over a frame boundary until the
  // child has run to its end.
  co_await child(h);
  h->events.push_back("parent after child");
}

TEST_F(Routines, AwaitingARoutineWaitsForItToEnd) {
  host->startRoutine(parent(host));
  engine.frame();
  engine.frame();
  EXPECT_EQ(host->events, (std::vector<std::string>{"child done", "parent after child"}));
}

Routine stopsItself(Host* h) {
  co_await nextFrame();
  // The routine stops itself while it is running, so its frame cannot be destroyed under it. It
  // carries on to the next co_await and is not resumed from there.
  h->stopAllRoutines();
  h->events.push_back("after stop");  // runs on until its next wait
  co_await nextFrame();
  h->events.push_back("never");
}

TEST_F(Routines, StopAllRoutinesFromInsideARoutine) {
  host->startRoutine(stopsItself(host));
  engine.frame();
  engine.frame();
  EXPECT_EQ(host->events, (std::vector<std::string>{"after stop"}));
}

Routine condition(Host* h, bool* flag) {
  // The lambda copies the pointer, not the value, so each check sees what the test has since
  // written to its flag.
  co_await until([flag] { return *flag; });
  h->events.push_back("condition");
}

Routine fixedSteps(Host* h, Engine* e, std::vector<uint64_t>* steps) {
  for (int i = 0; i < 3; ++i) {
    co_await nextFixedStep();
    // The serial is noted at each resume; three numbers in a row prove that no step was skipped
    // and none resumed the routine twice.
    steps->push_back(e->fixedStepSerial());
  }
  h->events.push_back("fixed");
}

TEST_F(Routines, ConditionAndFixedStepWaits) {
  bool flag = false;
  std::vector<uint64_t> steps;
  host->startRoutine(condition(host, &flag));
  host->startRoutine(fixedSteps(host, &engine, &steps));
  // Five frames of 1/60 s last about 0.083 s, which holds at least four steps of 0.02 s, enough
  // for the three the routine waits for.
  for (int i = 0; i < 5; ++i) engine.frame();
  EXPECT_EQ(std::count(host->events.begin(), host->events.end(), "condition"), 0);
  flag = true;
  engine.frame();
  EXPECT_EQ(std::count(host->events.begin(), host->events.end(), "condition"), 1);
  ASSERT_EQ(steps.size(), 3u);
  EXPECT_EQ(steps[1], steps[0] + 1);
  EXPECT_EQ(steps[2], steps[1] + 1);
}

TEST(Clock, FixedStepsFollowGameTime) {
  Clock c(1.0 / 60);
  int steps = 0;
  for (int f = 0; f < 60; ++f) {
    c.beginFrame();
    // A frame of 1/60 s is shorter than a 0.02 s step, so some frames owe no step at all; the loop
    // would also pay off several if a frame owed them.
    while (c.fixedStepDue()) {
      c.consumeFixedStep();
      ++steps;
    }
  }
  EXPECT_EQ(steps, 50) << "one second holds fifty 0.02 s steps";
}

TEST(RandomSource, RangesKeepTheirStatedEnds) {
  Random r(7);
  bool sawMin = false, sawTop = false;
  for (int i = 0; i < 2000; ++i) {
    // The upper end is left out for whole numbers, so 1 to 4 gives 1, 2 or 3, while the float
    // range may touch both ends. Over 2000 draws, missing either 1 or 3 by chance is out of the
    // question.
    const int v = r.rangeInt(1, 4);
    ASSERT_GE(v, 1);
    ASSERT_LT(v, 4);
    sawMin |= v == 1;
    sawTop |= v == 3;
    const float f = r.rangeFloat(0.5f, 1.5f);
    ASSERT_GE(f, 0.5f);
    ASSERT_LE(f, 1.5f);
  }
  EXPECT_TRUE(sawMin && sawTop);
  // An empty range gives back its lower end.
  EXPECT_EQ(r.rangeInt(5, 5), 5);
  Random a(3), b(3);
  EXPECT_EQ(a.rangeInt(0, 1000000), b.rangeInt(0, 1000000)) << "same seed, same sequence";
}

}  // namespace
