/*
 * Checks the move, rotate and scale tweens against an exponential ease-out, at half time and at
 * the end. Moves and turns aim at world values while scales aim at local ones, so the fixture puts
 * the piece under an offset, turned and scaled parent where the two differ. Unlike an animator
 * state, a tween already advances on the first frame after its start: a 1 s tween is half done
 * after 30 frames and lands on the 60th. A node has at most one running tween of a kind.
 */
#include "platform/anim/tweens.h"

#include <gtest/gtest.h>

#include "platform/anim/animation.h"
#include "platform/anim/easing.h"
#include "platform/core/engine.h"

using namespace engine;

namespace {

constexpr float kMid = 0.96875f;  // 1 − 2^−5: the ease at half time

struct TweenFixture : ::testing::Test {
  Engine engine;
  Animation animation{engine};
  // Needs the service to be registered by the time this member is built, so it stays below
  // `animation`.
  Tweens& tweens = *engine.service<Tweens>();
  Node* parent = nullptr;
  Node* piece = nullptr;

  void SetUp() override {
    engine.log().setEchoToStderr(false);
    engine.clock().setFixedFrame(1.0 / 60);
    // An offset, scaled, turned parent, so world and local values differ.
    parent = engine.createRoot("board");
    parent->setLocalPosition({100, 50, 0});
    parent->setLocalScale({2, 2, 1});
    parent->setLocalEulerAngles({0, 0, 30});
    piece = parent->createChild("part1");
    engine.frame();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame();
  }
};

void expectNear(Vector3 a, Vector3 b, float tol = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST(Easing, ExponentialEaseOut) {
  EXPECT_DOUBLE_EQ(easeOutExpo(0), 0);
  EXPECT_DOUBLE_EQ(easeOutExpo(0.5), kMid);
  // The curve 1 - 2^(-10t) alone would give about 0.999 here, so the end is pinned to 1; later
  // times stay there.
  EXPECT_DOUBLE_EQ(easeOutExpo(1), 1);
  EXPECT_DOUBLE_EQ(easeOutExpo(3), 1);
}

TEST_F(TweenFixture, EachKindIsEasedAtHalfTimeAndExactAtTheEnd) {
  struct Case {
    TweenKind kind;
    Vector3 target;
    std::function<Vector3()> read;
  };
  const Case cases[] = {
      {TweenKind::Move, {-40, 300, 0}, [&] { return piece->worldPosition(); }},
      {TweenKind::Rotate, {0, 0, 120}, [&] { return Tweens::worldEuler(*piece); }},
      {TweenKind::Scale, {3, 0.5f, 1}, [&] { return piece->localScale(); }},
  };
  for (const auto& c : cases) {
    const Vector3 from = c.read();
    int done = 0;
    auto call = [&] { ++done; };
    if (c.kind == TweenKind::Move) tweens.moveTo(piece, c.target, 1.0, call);
    if (c.kind == TweenKind::Rotate) tweens.rotateTo(piece, c.target, 1.0, call);
    if (c.kind == TweenKind::Scale) tweens.scaleTo(piece, c.target, 1.0, call);
    frames(30);
    // For the move, x goes from 100 towards -40 and reads 100 - 140 * 0.96875 = -35.625 at half
    // time.
    expectNear(c.read(), lerp(from, c.target, kMid));
    EXPECT_TRUE(tweens.isRunning(piece, c.kind));
    frames(29);
    EXPECT_EQ(done, 0);
    frames(1);
    EXPECT_EQ(done, 1);
    if (c.kind == TweenKind::Move) expectNear(c.read(), c.target, 1e-4f);  // through the parent's matrix
    else EXPECT_EQ(c.read(), c.target);
    EXPECT_FALSE(tweens.isRunning(piece, c.kind));
  }
  frames(10);
  EXPECT_EQ(tweens.count(), 0u);
}

TEST_F(TweenFixture, ANewMoveReplacesTheRunningOneFromWhereTheNodeIs) {
  bool firstDone = false, secondDone = false;
  tweens.moveTo(piece, {500, 0, 0}, 1.0, [&] { firstDone = true; });
  tweens.scaleTo(piece, {2, 2, 1}, 1.0);  // another kind stays
  frames(30);
  const Vector3 here = piece->worldPosition();
  tweens.moveTo(piece, {0, 500, 0}, 1.0, [&] { secondDone = true; });
  // The second move took the first one's place, and the scale tween is the other one counted.
  EXPECT_EQ(tweens.count(), 2u);
  frames(1);
  // The new ease starts at the node's present position; after one frame it has covered 1 -
  // 2^(-1/6), about 0.11 of the way.
  expectNear(piece->worldPosition(), lerp(here, Vector3{0, 500, 0}, float(easeOutExpo(1.0 / 60))));
  frames(60);
  // A replaced tween never reports completion, even after its own end time has passed.
  EXPECT_FALSE(firstDone);
  EXPECT_TRUE(secondDone);
  expectNear(piece->worldPosition(), {0, 500, 0}, 1e-4f);
}

TEST_F(TweenFixture, ADestroyedNodesTweensAreDroppedSilently) {
  bool done = false;
  tweens.moveTo(piece, {0, 0, 0}, 1.0, [&] { done = true; });
  tweens.rotateTo(piece, {0, 0, 90}, 0.5);
  frames(10);
  piece->destroy();
  // Runs past the planned ends of both tweens, so a late completion would show up.
  frames(70);
  EXPECT_FALSE(done);
  EXPECT_EQ(tweens.count(), 0u);
}

TEST_F(TweenFixture, TurnsTakeTheShortWayRound) {
  piece->setLocalEulerAngles({0, 0, 320});  // 350 in the world
  tweens.rotateTo(piece, {0, 0, 10}, 1.0);
  frames(30);
  // The turn goes 20 degrees up through 360, not 340 down. On the way the angle is not wrapped, so
  // it reads 350 + 19.375 = 369.375; at the end it is the target itself, 10.
  EXPECT_NEAR(Tweens::worldEuler(*piece).z, 350 + 20 * kMid, 1e-3);
  frames(30);
  EXPECT_EQ(Tweens::worldEuler(*piece).z, 10);
}

TEST_F(TweenFixture, ACompletionMayStartTheNextTween) {
  // A sequence: move there, then back; the second starts from the exact end of the first.
  Vector3 startOfSecond{};
  tweens.moveTo(piece, {10, 10, 0}, 0.5, [&] {
    startOfSecond = piece->worldPosition();
    tweens.moveTo(piece, {20, 20, 0}, 0.5);
  });
  frames(30);
  expectNear(startOfSecond, {10, 10, 0}, 1e-4f);
  // The completion runs while its own tween is being finished, and clearing that one away must not
  // take the new move of the same node and kind with it.
  EXPECT_TRUE(tweens.isRunning(piece, TweenKind::Move));
  frames(30);
  expectNear(piece->worldPosition(), {20, 20, 0}, 1e-4f);
}

TEST_F(TweenFixture, ZeroOrBadDurationsLandAtOnce) {
  tweens.scaleTo(piece, {4, 4, 4}, 0);
  tweens.moveTo(nullptr, {1, 1, 1}, 1);  // ignored
  frames(1);
  EXPECT_EQ(piece->localScale(), (Vector3{4, 4, 4}));
  // NaN needs its own case because every ordered comparison with it is false, so a plain test for
  // a duration <= 0 would let it through.
  tweens.scaleTo(piece, {5, 5, 5}, std::nan(""));
  frames(1);
  EXPECT_EQ(piece->localScale(), (Vector3{5, 5, 5}));
}

}  // namespace
