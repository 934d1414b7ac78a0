/*
 * Runs an Animator through whole engine frames and checks the poses it leaves on a small node
 * tree. The fixture gives the root node the states built by designPopUp; a test then starts a
 * state by play, crossFade, a default state or a flag transition, and steps a counted number of
 * frames. A frame lasts 1/60 s and the first one after a start writes the pose at time 0, so after
 * n frames the state stands at (n - 1)/60 s. That is why 13 frames, not 12, finish a 0.2 s state.
 */
#include "platform/anim/animator.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/anim/animation.h"
#include "platform/core/engine.h"
#include "platform/render/graphic.h"

using namespace engine;
using P = AnimProperty;

namespace {

// A pop-up as the pages design them: "popAnim" holds "MessagePop" with its panel "bg".
void designPopUp(Animator& a) {
  auto& show = a.addState("showMessagePop");
  show.track(P::Shown, "MessagePop").key(0, 1);
  show.track(P::Alpha, "MessagePop").key(0, 0).key(0.2f, 1);
  show.track(P::LocalScale, "MessagePop/bg").key(0, Vector3{0, 0, 1}).key(0.2f, Vector3{1, 1, 1});
  auto& hide = a.addState("hideMessagePop");
  hide.track(P::LocalScale, "MessagePop/bg").key(0, Vector3{1, 1, 1}).key(0.2f, Vector3{0, 0, 1});
  // Shown falls to 0 at the same 0.2 s at which the panel's scale gets there, so the shrinking
  // stays visible to its end.
  hide.track(P::Shown, "MessagePop").key(0, 1).key(0.2f, 0);
  auto& spin = a.addState("spin", true);
  // Without a path a track drives the animator's own node. The state lasts 1 s, so its normalized
  // time equals its seconds.
  spin.track(P::RotationZ).key(0, 0).key(1, 360);
  spin.track(P::LocalPosition).key(0, Vector3{0, 0, 0}).key(0.5f, Vector3{0, 10, 0}).key(1, Vector3{0, 0, 0});
}

struct AnimatorFixture : ::testing::Test {
  Engine engine;
  // Takes the engine by reference, so it has to stay declared after it: members are built in this
  // order and destroyed in reverse.
  Animation animation{engine};
  Node* root = nullptr;
  Node* pop = nullptr;
  Node* bg = nullptr;
  Animator* anim = nullptr;

  void SetUp() override {
    engine.log().setEchoToStderr(false);
    engine.clock().setFixedFrame(1.0 / 60);
    root = engine.createRoot("popAnim");
    pop = root->createChild("MessagePop");
    bg = pop->createChild("bg");
    // Hidden at first, so a test can tell that the Shown track, and not the setup, made the node
    // active.
    pop->setActive(false);
    anim = root->add<Animator>();
    designPopUp(*anim);
    engine.frame();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame();
  }
  // Gives -1 when the node has no OpacityGroup, which keeps "no group yet" apart from a real alpha
  // of 0.
  float alpha() const { return pop->get<OpacityGroup>() ? pop->get<OpacityGroup>()->alpha : -1; }
};

TEST_F(AnimatorFixture, PlayShowsTheFirstPoseNextStageThenFollowsTheKeys) {
  ASSERT_TRUE(anim->play("showMessagePop"));
  EXPECT_FALSE(pop->activeSelf());  // poses are written in the animation stage
  frames(1);
  EXPECT_TRUE(pop->activeSelf());
  EXPECT_FLOAT_EQ(alpha(), 0);  // the track made the group
  EXPECT_EQ(bg->localScale(), (Vector3{0, 0, 1}));
  frames(6);  // 0.1 s
  EXPECT_NEAR(alpha(), 0.5f, 1e-5);
  EXPECT_NEAR(bg->localScale().x, 0.5f, 1e-5);
  EXPECT_NEAR(anim->normalizedTime(), 0.5f, 1e-5);
  EXPECT_TRUE(anim->isPlaying());
  frames(6);
  EXPECT_FLOAT_EQ(alpha(), 1);
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_EQ(anim->currentState(), "showMessagePop");
  EXPECT_FLOAT_EQ(anim->normalizedTime(), 1);

  // The end pose holds and the animator leaves the node alone afterwards.
  bg->setLocalScale({2, 2, 2});
  frames(10);
  EXPECT_EQ(bg->localScale(), (Vector3{2, 2, 2}));
}

// The key at 0.2 s falls on the 13th frame after play. After 12 frames the state is at 11/60 s,
// about 0.183, and the node must still be shown.
TEST_F(AnimatorFixture, AHideStateHidesAtItsEnd) {
  anim->play("showMessagePop");
  frames(13);
  anim->play("hideMessagePop");
  frames(12);
  EXPECT_TRUE(pop->activeSelf());
  frames(1);
  EXPECT_FALSE(pop->activeSelf());
  EXPECT_EQ(bg->localScale(), (Vector3{0, 0, 1}));
}

// At 1.5 s the pose is taken at 0.5 s into the loop: half of 360 degrees and the middle key's y of
// 10. The normalized time is not wrapped, so its whole part counts the finished loops.
TEST_F(AnimatorFixture, LoopingStatesWrapAndCountLoops) {
  anim->play("spin");
  frames(1 + 90);  // 1.5 s
  EXPECT_NEAR(root->localEulerAngles().z, 180, 1e-3);
  EXPECT_NEAR(root->localPosition().y, 10, 1e-3);
  EXPECT_NEAR(anim->normalizedTime(), 1.5f, 1e-4);
  EXPECT_TRUE(anim->isPlaying());
  anim->stop();
  frames(10);
  EXPECT_NEAR(root->localEulerAngles().z, 180, 1e-3);
  EXPECT_FALSE(anim->isPlaying());
}

// The new state's clock runs during the fade instead of waiting for it. At 0.05 s its own scale is
// 1 - 0.05/0.2 = 0.75 and the fade weight is 0.5, which gives 0.875. The node is therefore hidden
// 0.2 s after the crossFade call, not after the end of the fade.
TEST_F(AnimatorFixture, CrossFadeBlendsFromThePresentPose) {
  anim->play("showMessagePop");
  frames(13);  // bg at scale 1
  ASSERT_TRUE(anim->crossFade("hideMessagePop", 0.1f));
  frames(1);  // first pose: still the old one
  EXPECT_NEAR(bg->localScale().x, 1, 1e-5);
  frames(3);  // 0.05 s: half-way from 1 to the state's 0.75
  EXPECT_NEAR(bg->localScale().x, 0.875f, 1e-4);
  frames(3);  // fade over: the state's own 0.5 at 0.1 s
  EXPECT_NEAR(bg->localScale().x, 0.5f, 1e-4);
  EXPECT_TRUE(pop->activeSelf());
  frames(6);
  EXPECT_FALSE(pop->activeSelf());
}

TEST_F(AnimatorFixture, FlagsSelectStatesThroughTransitions) {
  anim->addTransition("flag", true, "spin");
  anim->addTransition("play", false, "hideMessagePop", "spin");  // only out of "spin"
  EXPECT_FALSE(anim->getBool("flag"));
  // The flag now has the value the second transition waits for, so only its source state holds it
  // back.
  anim->setBool("play", false);
  frames(2);
  EXPECT_EQ(anim->currentState(), "");  // not in "spin": the second does not apply

  anim->setBool("flag", true);
  // Must be true before "spin" is entered, or the second transition would lead straight out of it
  // again.
  anim->setBool("play", true);
  EXPECT_TRUE(anim->getBool("flag"));
  frames(1);
  EXPECT_EQ(anim->currentState(), "spin");
  frames(30);
  EXPECT_EQ(anim->currentState(), "spin");  // a transition does not restart its own state
  // 30 frames after its first pose the state is at about 0.5 s; a restart on every frame would
  // keep this near 0.
  EXPECT_GT(anim->stateTime(), 0.4f);

  // Cleared as well, because the first transition names no source state and could otherwise lead
  // back to "spin".
  anim->setBool("flag", false);
  anim->setBool("play", false);
  frames(1);
  EXPECT_EQ(anim->currentState(), "hideMessagePop");
}

TEST_F(AnimatorFixture, AnUnknownStateIsLoggedAndChangesNothing) {
  anim->play("spin");
  EXPECT_FALSE(anim->play("showBtns"));
  EXPECT_EQ(anim->currentState(), "spin");
  EXPECT_TRUE(engine.log().contains("animator \"popAnim\": no state named \"showBtns\""));
}

// The default state waits while the node is hidden, and its clock starts only on showing: the
// first frame gives alpha 0, and 15 more reach 0.25 s of 0.5, so alpha 0.5.
TEST_F(AnimatorFixture, AHiddenAnimatorStartsWhenShown) {
  auto* holder = root->createChild("holder");
  auto* a = holder->add<Animator>();
  a->addState("ShowTutorial").track(P::Alpha).key(0, 0).key(0.5f, 1);
  a->defaultState = "ShowTutorial";
  holder->setActive(false);
  frames(20);
  EXPECT_EQ(a->currentState(), "");
  holder->setActive(true);
  frames(1);
  EXPECT_FLOAT_EQ(holder->get<OpacityGroup>()->alpha, 0);
  frames(15);
  EXPECT_NEAR(holder->get<OpacityGroup>()->alpha, 0.5f, 1e-5);
}

// Tracks name their targets by path, and a clone must find them below itself. Playing on one clone
// may not move the other clone or the template, while states and flags set on the template are
// carried into both.
TEST_F(AnimatorFixture, ClonesAnimateTheirOwnChildrenAndKeepTheirOwnState) {
  Node* tmpl = engine.makeTemplate("key");
  tmpl->createChild("MessagePop")->createChild("bg");
  auto* ta = tmpl->add<Animator>();
  designPopUp(*ta);
  ta->setBool("flag", true);
  Node* a = engine.instantiate(*tmpl, root);
  Node* b = engine.instantiate(*tmpl, root);
  a->get<Animator>()->play("showMessagePop");
  frames(7);
  EXPECT_NEAR(a->find("MessagePop/bg")->localScale().x, 0.5f, 1e-5);
  EXPECT_EQ(b->find("MessagePop/bg")->localScale(), (Vector3{1, 1, 1}));
  EXPECT_EQ(tmpl->find("MessagePop/bg")->localScale(), (Vector3{1, 1, 1}));
  EXPECT_EQ(b->get<Animator>()->currentState(), "");
  EXPECT_EQ(b->get<Animator>()->states.size(), 3u);
  EXPECT_TRUE(b->get<Animator>()->getBool("flag"));

  nlohmann::json j;
  a->get<Animator>()->dump(j);
  EXPECT_EQ(j["state"], "showMessagePop");
  EXPECT_EQ(j["flags"]["flag"], true);
}

}  // namespace
