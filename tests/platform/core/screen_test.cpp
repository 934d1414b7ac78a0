/*
 * Checks how one screen replaces another and what becomes of the nodes and routines of the old
 * one, then how missing resources are answered. Screens are registered as functions that build
 * their nodes in the engine they are given. openScreen() switches at once, while loadScreen() and
 * loadScreenInBackground() only leave a request that later frames carry out. Controllers make
 * those requests from inside a frame, so the tests step frames and compare the screen's name and
 * the shared call list.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "recorder.h"

using namespace engine;
using enginetest::calls;
using enginetest::Recorder;

namespace {

struct Loader : ComponentOf<Loader, Controller> {
  const char* typeName() const override { return "Loader"; }
  // While this is not empty, each update asks for the switch again; left empty, the controller
  // only records its tick.
  std::string next;
  void update() override {
    calls().push_back("loader.update");
    if (!next.empty()) engine()->loadScreen(next);
  }
};

struct Screens : ::testing::Test {
  Engine engine;
  void SetUp() override {
    calls().clear();
    engine.log().setEchoToStderr(false);
    engine.clock().setFixedFrame(1.0 / 60);
    engine.screens().add("A", [](Engine& e) {
      Node* n = e.createRoot("a");
      n->add<Recorder>("a");
      // Setting the name after add() is early enough, because it is first read in an update and
      // that waits for a frame.
      n->add<Loader>()->next = "B";
    });
    engine.screens().add("B", [](Engine& e) { e.createRoot("b")->add<Recorder>("b"); });
  }
};

TEST_F(Screens, ASwitchDuringATickAppliesAtTheEndOfTheFrame) {
  ASSERT_TRUE(engine.openScreen("A"));
  Node* keep = engine.createRoot("music");
  // Without this mark the root would go with screen A, and the list below would hold a destroyed
  // call for it.
  keep->persistent = true;
  keep->add<Recorder>("music");
  calls().clear();
  engine.frame();
  // The request is made in loader.update, yet music still ticks after it: the old screen finishes
  // its frame before it is torn down. b wakes as its screen is built and has no start until the
  // next frame.
  EXPECT_EQ(calls(), (std::vector<std::string>{"a.start", "music.start", "a.update", "loader.update", "music.update",
                                               "a.destroyed", "b.awake"}));
  EXPECT_EQ(engine.screenName(), "B");
  EXPECT_NE(engine.find("music"), nullptr) << "persistent nodes survive";
  EXPECT_EQ(engine.find("a"), nullptr);
}

Routine loadInBackground(Engine* e, std::vector<std::string>* log) {
  // The routine belongs to a controller on the screen being replaced, so the load that would
  // resume it destroys it first.
  co_await e->loadScreenInBackground("B");
  log->push_back("never: this controller went with its screen");
}

struct Starter : ComponentOf<Starter, Controller> {
  const char* typeName() const override { return "Starter"; }
  std::vector<std::string>* log = nullptr;
  void start() override { startRoutine(loadInBackground(engine(), log)); }
};

TEST_F(Screens, BackgroundLoadFinishesAFrameLaterAndEndsTheOldScreensRoutines) {
  std::vector<std::string> log;
  engine.screens().add("C", [&log](Engine& e) { e.createRoot("c")->add<Starter>()->log = &log; });
  ASSERT_TRUE(engine.openScreen("C"));
  // The first frame runs start(), which makes the request, and screen C is still there after it.
  // The second brings in B, and the third would give a waiter wrongly left behind its chance to
  // write to the log.
  engine.frame();
  EXPECT_EQ(engine.screenName(), "C");
  engine.frame();
  EXPECT_EQ(engine.screenName(), "B");
  engine.frame();
  EXPECT_TRUE(log.empty());
}

// A load that cannot happen resumes its waiter on the screen that stays: a missing screen, or a
// request replaced by a later one that then fails.
struct Awaiter : ComponentOf<Awaiter, Controller> {
  const char* typeName() const override { return "Awaiter"; }
  std::vector<std::string> log;
  // The names are taken by value, so the coroutine keeps its own copies after the caller's
  // temporaries are gone.
  Routine await(std::string screen, std::string replacement) {
    ScreenLoad load = engine()->loadScreenInBackground(screen);
    // The second request is made before the first is awaited, so the wait below is on a load that
    // has already been replaced.
    if (!replacement.empty()) engine()->loadScreenInBackground(replacement);
    co_await load;
    log.push_back("resumed on " + engine()->screenName());
  }
};

TEST_F(Screens, AwaitingALoadThatCannotHappenResumesOnTheScreenThatStays) {
  // The first row asks for a screen that does not exist. The second asks for a real one, then
  // replaces it with a missing one, so neither load can happen.
  for (auto [screen, replacement] : {std::pair{"Nowhere", ""}, std::pair{"B", "Nowhere"}}) {
    SCOPED_TRACE(screen);
    ASSERT_TRUE(engine.openScreen("B"));
    auto* a = engine.createRoot("awaiter")->add<Awaiter>();
    a->startRoutine(a->await(screen, replacement));
    for (int i = 0; i < 3; ++i) engine.frame();
    EXPECT_EQ(engine.screenName(), "B");
    // Exactly one entry: the waiter was resumed, once, and its controller is still there to be
    // read.
    EXPECT_EQ(a->log, std::vector<std::string>{"resumed on B"});
  }
}

TEST_F(Screens, UnknownScreenIsLoggedAndTheCurrentOneStays) {
  ASSERT_TRUE(engine.openScreen("B"));
  engine.loadScreen("Nowhere");
  engine.frame();
  EXPECT_EQ(engine.screenName(), "B");
  EXPECT_TRUE(engine.log().contains("no screen named \"Nowhere\""));
}

TEST(Resources, MissingResourcesAreEmptyNotFatal) {
  Engine e;
  e.log().setEchoToStderr(false);
  e.resources().setRoot("/nonexistent");
  EXPECT_EQ(e.resources().loadTemplate("prefabs/currLevel"), nullptr);
  EXPECT_FALSE(e.resources().loadRecord("btnImagesAssetFolder").has_value());
  EXPECT_TRUE(e.resources().list("btnImagesAssetFolder", ".json").empty()) << "a missing folder lists nothing";
  // A loader that finds nothing returns an empty pointer, and load() passes that on as null.
  e.resources().registerLoader<int>([](const std::string&) { return std::shared_ptr<int>(); });
  EXPECT_EQ(e.resources().load<int>("picture/Select1"), nullptr);
  // The same name gave null above, so the earlier miss must not have been remembered.
  e.resources().registerTemplate("prefabs/currLevel", [](Engine&) { return std::make_unique<Node>("level"); });
  const Node* t = e.resources().loadTemplate("prefabs/currLevel");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t, e.resources().loadTemplate("prefabs/currLevel")) << "built once";
}

}  // namespace
