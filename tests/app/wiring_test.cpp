// The shared configuration writes through a store adapter that the app owns: controllers still
// write preferences while the game is torn down, so the adapter must outlive the game, and once
// it is gone nothing may reach it (the ASan run catches either order going wrong).
#include <gtest/gtest.h>

#include "app/wiring.h"
#include "platform/core/controller.h"
#include "shell/pelanor_config.h"
#include "test_game.h"

namespace {

int readBackAtTeardown = -1;

// Like the page saving its history index when its screen goes.
struct WritesOnTeardown : engine::ComponentOf<WritesOnTeardown, engine::Controller> {
  const char* typeName() const override { return "WritesOnTeardown"; }
  void onDestroyed() override {
    Pelanor::Config& config = Pelanor::Config::sharedConfig();
    config.SetHistoryIndex("teardown", 7);
    readBackAtTeardown = config.GetHistoryIndex("teardown");
  }
};

TEST(Wiring, ControllersWritePreferencesWhileTheGameIsTornDownAndNothingReachesTheStoreAfter) {
  {
    app::SharedWiring shared;
    {
      enginetest::TestGame game({.width = 540, .height = 960});
      shared.wire(game.game());
      game.engine().screens().add("Probe", [](engine::Engine& e) { e.createRoot("Page")->add<WritesOnTeardown>(); });
      ASSERT_TRUE(game.open("Probe"));
      ASSERT_NE(Pelanor::Config::sharedConfig().store(), nullptr);
    }
    EXPECT_EQ(readBackAtTeardown, 7);  // the write reached the game's store
  }
  EXPECT_EQ(Pelanor::Config::sharedConfig().store(), nullptr);
  Pelanor::Config::sharedConfig().SetHistoryIndex("teardown", 8);  // a late write lands nowhere
  EXPECT_EQ(Pelanor::Config::sharedConfig().GetHistoryIndex("teardown"), 0);
}

}  // namespace
