// The daily cache check: the stored "DayAction" date against the content server's.
#include "browser_game.h"
#include "catalogue/update_check.h"
#include "catalogue_server.h"
#include "platform/core/controller.h"
#include "platform/core/engine.h"

namespace cattest {
namespace {

// Adds nothing to the controller but a concrete type, so that a test can start the check as a
// routine and see when it has ended.
struct Runner : engine::ComponentOf<Runner, engine::Controller> {
  const char* typeName() const override { return "Runner"; }
};

struct DayAction : BrowserGame {
  CatalogueServer server;
  Runner* runner = nullptr;
  void SetUp() override { start(server.root()); }
  // May be called again within a test. The runner lives on a node of the game's engine, so a new
  // game needs a new runner and the old pointer must not be used.
  void start(const std::string& root) {
    makeGame(root);
    runner = game->engine().createRoot("Runner")->add<Runner>();
  }
  void serve(const std::string& date) { server.put("/CheckUpdateLocalData.json", R"({"DayAction": ")" + date + R"("})"); }
  bool check() {
    runner->startRoutine(Pelanor::CheckUpdateLocalData(game->engine()));
    // True means the routine has ended, whether the check succeeded or not; the tests judge the
    // outcome by the stored date, the cache list and the log.
    return runUntil([&] { return runner->routineCount() == 0; });
  }
  void listCache() { config().setCacheToLocal(std::vector<std::string>{"zwfolder_zw01_line"}); }
  bool cacheListed() { return !config().cacheToLocal().empty(); }
};

// With no stored date there is nothing to compare, so the server's date is stored and the cache
// list is left alone.
TEST_F(DayAction, FirstRunStoresTheDateAndKeepsTheCache) {
  serve("2026-05-01");
  listCache();
  ASSERT_TRUE(check());
  EXPECT_EQ(config().GetString("DayAction"), "2026-05-01");
  EXPECT_TRUE(cacheListed());
  EXPECT_EQ(server.count("/CheckUpdateLocalData.json"), 1);
}

TEST_F(DayAction, WholeDaysForwardDropTheCacheList) {
  struct Case {
    const char* stored;
    const char* remote;
    bool drops;
  };
  // What counts is 24 full hours, not a change of calendar date: 08:00 to 07:00 the next day is 23
  // hours and drops nothing.
  const Case cases[] = {
      {"2026-05-01", "2026-05-02", true},
      {"2026-05-01T08:00:00", "2026-05-02T07:00:00", false},  // 23 hours
      {"2026-05-01T08:00:00", "2026-05-02T08:00:00", true},
      {"2026/05/01", "2026/06/01 00:00:00", true},
      {"2026-05-02", "2026-05-01", false},  // backwards
      {"2026-05-01", "2026-05-01", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.stored) + " → " + c.remote);
    config().SetString("DayAction", c.stored);
    listCache();
    serve(c.remote);
    ASSERT_TRUE(check());
    EXPECT_EQ(cacheListed(), !c.drops);
    // The stored date moves only when the list is dropped. If it moved at every check, checks 23
    // hours apart would never add up to a day.
    EXPECT_EQ(config().GetString("DayAction"), c.drops ? c.remote : c.stored);
  }
}

TEST_F(DayAction, UnreadableFilesChangeNothing) {
  // The last body has the right form but names a day that does not exist, as 2023 was no leap
  // year; the number 20260502 is refused for not being text.
  for (const char* body : {R"({"DayAction": "tomorrow"})", R"({"DayAction": 20260502})", R"({"Day": "2026-05-02"})",
                           "not json", R"({"DayAction": "2023-02-29"})"}) {
    SCOPED_TRACE(body);
    config().SetString("DayAction", "2026-05-01");
    listCache();
    server.put("/CheckUpdateLocalData.json", body);
    ASSERT_TRUE(check());
    EXPECT_TRUE(cacheListed());
    EXPECT_EQ(config().GetString("DayAction"), "2026-05-01");
  }
  // Nor is an unreadable date stored on a first run, where it would block every later check.
  game->game().store().deleteKey("DayAction");
  server.put("/CheckUpdateLocalData.json", R"({"DayAction": "soon"})");
  ASSERT_TRUE(check());
  EXPECT_FALSE(game->game().store().hasKey("DayAction"));
}

TEST_F(DayAction, UnreachableFileIsLogged) {
  ASSERT_TRUE(check());  // nothing served: 404
  EXPECT_TRUE(logged("CheckUpdateLocalDataError"));
  for (const std::string& root : {std::string(), std::string("http://127.0.0.1:9/")}) {
    start(root);
    // Listed after start(), because the new game's config is the one checked below.
    listCache();
    ASSERT_TRUE(check());
    EXPECT_TRUE(logged("CheckUpdateLocalDataError")) << root;
    EXPECT_TRUE(cacheListed());
  }
}

}  // namespace
}  // namespace cattest
