// Every way out of the game from the home screen waits behind the parental gate, and the host
// receives exactly the call it would have received without it, once a grown-up has answered.
#include <random>
#include <vector>

#include "home_game.h"
#include "shell/gate/gate_fingers.h"

namespace hometest {
namespace {

using Pelanor::ParentalGate;

// The calls that leave the game or reach a grown-up's world (questions such as "GetLoginFlag" and
// adverts are not among them).
std::vector<Call> leaving(engine::RecordingHost& host) {
  std::vector<Call> out;
  for (const Call& c : host.calls())
    if (c.method == "GoPrivacy" || c.method == "GoMoreGame" || c.method == "loginVivoAccount") out.push_back(c);
  return out;
}

struct Way {
  const char* name;
  const char* identifier;
  bool notice;        // the first-run privacy notice is up
  bool tray;          // reached through the grown-ups' tray
  const char* button;
  std::vector<Call> calls;  // what the host receives once the gate is passed
  const char* panel;        // or the panel that opens
};

const Way kWays[] = {
    {"privacy in the tray", "com.glimmerby.game", false, true, "ParentBtns/Row/PrivacyBtn", {plain("GoPrivacy")}, nullptr},
    {"more games in the tray", "com.nearme.gamecenter.kids", false, true, "ParentBtns/Row/MoreGame",
     {plain("GoMoreGame", 1)}, nullptr},
    {"opinion in the tray", "com.glimmerby.game", false, true, "ParentBtns/Row/OpinionBtn", {}, "OpinionPanel"},
    {"the notice's lock", "com.glimmerby.game", true, false, "Privacy/Card/PolicyBtn", {plain("GoPrivacy", 1)}, nullptr},
    {"the gear on the vivo channel, logged out", "com.vivo.kids", false, false, "ParentsBtn", {plain("loginVivoAccount")},
     nullptr},
};

TEST_F(HomeGame, EveryWayOutAsksTheGateFirstAndCallsTheHostOnlyOnceItIsPassed) {
  for (const Way& w : kWays) {
    SCOPED_TRACE(w.name);
    makeGame(w.identifier);
    if (w.notice) game->game().store().deleteKey("showPrivacy");
    ASSERT_TRUE(openHome());
    if (w.tray) {
      tap("ParentsBtn");
      game->frame(15);
    }
    host().clear();

    tap(w.button);
    ASSERT_NE(gatetest::raised(*game), nullptr);
    gatetest::tapGate(*game, "Close");
    EXPECT_EQ(gatetest::raised(*game), nullptr);
    tap(w.button);
    gatetest::answerWrong(*game);
    EXPECT_TRUE(leaving(host()).empty());
    if (w.panel) EXPECT_FALSE(shown(w.panel));

    tap(w.button);
    gatetest::pass(*game);
    EXPECT_EQ(leaving(host()), w.calls);
    if (w.panel) EXPECT_TRUE(shown(w.panel));
  }
}

TEST_F(HomeGame, WhatStaysInTheGameAsksNoGate) {
  game->engine().settings().appIdentifier = "com.nearme.gamecenter.vivo";
  game->game().store().deleteKey("showPrivacy");
  for (const char* screen : {"MainMenu", "FreeDraw", "LevelSelect"}) addStubScreen(screen);
  ASSERT_TRUE(openHome());
  tap("Privacy/Card/OkBtn");
  EXPECT_EQ(gatetest::raised(*game), nullptr);
  tap("MusicBtn");
  tap("ParentsBtn");
  game->frame(15);
  tap("ParentBtns/Row/AgeTipsBtn");
  EXPECT_TRUE(shown("AgeTipsPanel"));
  tap("AgeTipsPanel/Card/Close");
  tap("ParentBtns/Row/Close");
  game->frame(15);
  EXPECT_EQ(gatetest::raised(*game), nullptr);
  tap("Cards/PaintBtn");
  EXPECT_EQ(gatetest::raised(*game), nullptr);
  game->frame(2);
  EXPECT_EQ(game->engine().screenName(), "MainMenu");
}

TEST_F(HomeGame, BackWithTheGateUpClosesTheGateAndNeitherExitsNorClosesTheTray) {
  ASSERT_TRUE(openHome());
  tap("ParentsBtn");
  game->frame(15);
  tap("ParentBtns/Row/PrivacyBtn");
  host().clear();
  game->back();
  EXPECT_EQ(gatetest::raised(*game), nullptr);
  EXPECT_TRUE(home()->isBtnsShow);
  EXPECT_EQ(host().count("DoExit"), 0u);
}

TEST_F(HomeGame, TenThousandRandomTapsNeverPassTheGate) {
  game->engine().settings().appIdentifier = "com.nearme.gamecenter.kids";
  ASSERT_TRUE(openHome());
  tap("ParentsBtn");
  game->frame(15);
  game->engine().hooks().draw = nullptr;  // hit tests need no pixels: 20,000 frames stay quick
  host().clear();
  std::mt19937 random(18);
  std::uniform_real_distribution<float> x(0, 1080), y(0, 1920);
  int raises = 0;
  for (int i = 0; i < 10'000; ++i) {
    if (!gatetest::raised(*game)) {  // the child finds the way out again at once
      home()->ButtonPrivacyClicked();
      ++raises;
    }
    game->tap({x(random), y(random)});
  }
  EXPECT_TRUE(leaving(host()).empty());
  EXPECT_FALSE(logged("parental gate: passed"));
  // The taps did try: wrong answers, the lock-out, and the close key.
  size_t wrong = 0, locks = 0;
  for (auto& l : game->log().lines()) {
    wrong += l == "parental gate: wrong answer";
    locks += l == "parental gate: locked for a minute";
  }
  EXPECT_GE(wrong, 9u);
  EXPECT_GE(locks, 3u);
  EXPECT_GT(raises, 10);
}

}  // namespace
}  // namespace hometest
