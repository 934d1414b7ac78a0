/*
 * Checks the order in which controllers hear of awake, start, update, pause and destruction while
 * the node tree changes around them. Recorders append to one shared call list, which the fixture
 * empties before each test. A test builds nodes, runs frames by hand and compares the whole list,
 * so a missing, repeated or misplaced call fails it. Destruction is only queued when asked for, so
 * tests that destroy a node run another frame before they look at the result.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "recorder.h"

using namespace engine;
using enginetest::calls;
using enginetest::Recorder;

namespace {

struct Lifecycle : ::testing::Test {
  Engine engine;
  void SetUp() override {
    calls().clear();
    engine.log().setEchoToStderr(false);
    engine.clock().setFixedFrame(1.0 / 60);
  }
};

TEST_F(Lifecycle, AwakeAtOnceStartBeforeFirstTickDestroyedChildrenFirst) {
  Node* root = engine.createRoot("root");
  root->add<Recorder>("parent");
  Node* child = root->createChild("child");
  child->add<Recorder>("child");
  // No frame has run yet: add() on an active node wakes the controller before it returns, so the
  // order here is the order of the add() calls.
  EXPECT_EQ(calls(), (std::vector<std::string>{"parent.awake", "child.awake"}));
  engine.frame();
  EXPECT_EQ(calls(), (std::vector<std::string>{"parent.awake", "child.awake", "parent.start", "child.start",
                                               "parent.update", "child.update"}));
  calls().clear();
  root->destroy();
  EXPECT_EQ(engine.roots().size(), 1u) << "destroy waits for a safe point";
  engine.frame();
  EXPECT_EQ(calls(), (std::vector<std::string>{"child.destroyed", "parent.destroyed"}));
  EXPECT_TRUE(engine.roots().empty());
}

TEST_F(Lifecycle, PauseAndResumeReachLiveControllersOncePerChange) {
  Node* root = engine.createRoot("root");
  root->add<Recorder>("shown");
  Node* hidden = root->createChild("hidden");
  hidden->setActive(false);
  hidden->add<Recorder>("hidden");
  engine.frame();
  calls().clear();
  // The recorder on the hidden node has never woken, so it hears of neither change; the repeated
  // pause changes nothing and adds no second entry.
  engine.setApplicationPaused(true);
  engine.setApplicationPaused(true);  // the window minimised while the system already paused it
  EXPECT_TRUE(engine.applicationPaused());
  engine.setApplicationPaused(false);
  EXPECT_EQ(calls(), (std::vector<std::string>{"shown.paused", "shown.resumed"}));
}

TEST_F(Lifecycle, FetchesArePolledAfterInputAndBeforeFixedSteps) {
  std::vector<std::string> order;
  // The hooks hold the local vector by reference, so no frame may run once this test body has
  // returned.
  engine.hooks().pollInput = [&] { order.push_back("input"); };
  engine.hooks().pollFetches = [&] { order.push_back("fetches"); };
  engine.hooks().dispatchPointers = [&] { order.push_back("pointers"); };
  engine.frame();
  EXPECT_EQ(order, (std::vector<std::string>{"input", "fetches", "pointers"}));
}

TEST_F(Lifecycle, InactiveNodeAwakensWhenShownAndNotBefore) {
  Node* root = engine.createRoot("root");
  Node* hidden = root->createChild("hidden");
  hidden->setActive(false);
  hidden->add<Recorder>("h");
  engine.frame();
  EXPECT_TRUE(calls().empty());
  // Showing the node wakes its controller inside setActive(); start and the first update still
  // wait for the next frame.
  hidden->setActive(true);
  EXPECT_EQ(calls(), (std::vector<std::string>{"h.awake"}));
  engine.frame();
  EXPECT_EQ(calls(), (std::vector<std::string>{"h.awake", "h.start", "h.update"}));
}

TEST_F(Lifecycle, NeverAwakeControllerIsNotToldOfDestruction) {
  Node* root = engine.createRoot("root");
  Node* hidden = root->createChild("hidden");
  hidden->setActive(false);
  hidden->add<Recorder>("h");
  // The node goes away before it was ever shown, so there was no awake for a destroyed call to
  // pair with.
  root->destroy();
  engine.frame();
  EXPECT_TRUE(calls().empty());
}

// A controller that destroys its siblings while the tick list is being walked.
class Destroyer : public ComponentOf<Destroyer, Controller> {
 public:
  const char* typeName() const override { return "Destroyer"; }
  Ref<Node> victim;
  void update() override {
    calls().push_back("destroyer.update");
    // The reference reads as null once the node is gone, so later updates do nothing. destroy()
    // only queues the node, which keeps it in place for the rest of the walk.
    if (Node* v = victim.get()) v->destroy();
  }
};

TEST_F(Lifecycle, RemovalDuringTicksIsDeferredToASafePoint) {
  Node* root = engine.createRoot("root");
  Node* a = root->createChild("a");
  Node* b = root->createChild("b");
  // a stands before b in the tree, so the destroyer ticks first and b's own update is still to
  // come when b is condemned.
  a->add<Destroyer>()->victim = b;
  b->add<Recorder>("b");
  Ref<Node> gone = b;
  engine.frame();
  // b still ticks this frame: the walk never changes under itself.
  EXPECT_EQ(calls(), (std::vector<std::string>{"b.awake", "b.start", "destroyer.update", "b.update", "b.destroyed"}));
  EXPECT_EQ(root->childCount(), 1u);
  EXPECT_FALSE(gone) << "a reference to a destroyed node reads as null";
}

TEST_F(Lifecycle, ControllerAddedDuringStartStartsTheSameFrame) {
  struct Spawner : ComponentOf<Spawner, Controller> {
    const char* typeName() const override { return "Spawner"; }
    // The new recorder wakes inside add(), while the engine is still running starts, and must be
    // picked up by that same pass to update this frame.
    void start() override { node()->createChild("late")->add<Recorder>("late"); }
  };
  engine.createRoot("root")->add<Spawner>();
  engine.frame();
  EXPECT_EQ(calls(), (std::vector<std::string>{"late.awake", "late.start", "late.update"}));
}

}  // namespace
