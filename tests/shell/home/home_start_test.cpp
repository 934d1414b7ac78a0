// What the home screen does as it starts: the hand-over flags, the channel (once per run), the
// banner, and which grown-up entries the store build shows.
#include <algorithm>
#include <stdexcept>
#include <utility>

#include "home_game.h"
#include "platform/ui/control_lookup.h"
#include "shell/pelanor_config.h"

namespace hometest {
namespace {

using Pelanor::HomeController;

// An identifier and what the home screen must make of it: the channel, whether the host had to be
// asked, and which of the two optional tray entries are active.
struct ChannelCase {
  const char* identifier;
  const char* channel;
  bool asksHost, moreGames, ageTips;
};

// The first known part found in the identifier decides, in a fixed order. "com.kids.mi.vivo" holds
// both "mi" and "vivo" and becomes "xiaomi"; "com.glimmerby.game" holds none of them, so the
// host's answer is used.
TEST_F(HomeGame, ChannelComesFromTheIdentifierInOrderElseFromTheHost) {
  const ChannelCase cases[] = {
      {"com.nearme.gamecenter.kids", "oppo", false, true, false},
      {"com.kids.mi.vivo", "xiaomi", false, false, true},  // "mi" is tested before "vivo"
      {"com.vivo.kids", "vivo", false, false, true},
      {"com.huawei.kids", "huawei", false, false, false},
      {"com.nearme.gamecenter.vivo", "oppo", false, true, true},  // age tips follow "vivo", not the channel
      {"com.glimmerby.game", "taptap", true, false, false},
  };
  for (const ChannelCase& c : cases) {
    SCOPED_TRACE(c.identifier);
    makeGame(c.identifier);
    // The host has an answer ready in every case, so a channel such as "oppo" shows that the
    // identifier was preferred, not that the host was silent.
    host().answerString("GetChannel", "taptap");
    ASSERT_TRUE(openHome());
    EXPECT_EQ(HomeController::ChannelString, c.channel);
    EXPECT_TRUE(HomeController::started);
    EXPECT_EQ(host().count("GetChannel"), c.asksHost ? 1u : 0u);
    // activeSelf is used because the tray is still closed: activeInHierarchy would be false for
    // both buttons whatever the channel.
    EXPECT_EQ(node("ParentBtns/Row/MoreGame")->activeSelf(), c.moreGames);
    EXPECT_EQ(node("ParentBtns/Row/AgeTipsBtn")->activeSelf(), c.ageTips);
    EXPECT_TRUE(logged(std::string("ChannelString: ") + c.channel));
  }
}

// Both flags are raised first, so finding them false shows that the start cleared them.
TEST_F(HomeGame, StartClearsTheHandOverFlagsAndAsksForTheBanner) {
  auto& config = Pelanor::Config::sharedConfig();
  config.isBackFromGamePlay = true;
  config.isSaveNewTexture = true;
  ASSERT_TRUE(openHome());
  EXPECT_FALSE(config.isBackFromGamePlay);
  EXPECT_FALSE(config.isSaveNewTexture);
  EXPECT_EQ(host().count("AddBannerAds"), 1u);
  // The count above says nothing about the argument, so the whole call is looked up as well.
  EXPECT_NE(std::find(host().calls().begin(), host().calls().end(), plain("AddBannerAds", 1)), host().calls().end());
  EXPECT_FALSE(shown("Loading"));
  EXPECT_FALSE(shown("ParentBtns"));
  EXPECT_FALSE(home()->isBtnsShow);
}

// Counts the log lines that begin with this text: rfind with position 0 can match only at the
// start, and each match adds 1.
size_t cacheChecks(HomeGame& g) {
  size_t n = 0;
  for (auto& l : g.game->log().lines()) n += l.rfind("CheckUpdateLocalDataError", 0) == 0;
  return n;
}

// The channel belongs to the run and is settled once, while the banner and the cache check belong
// to each opening of the home screen.
TEST_F(HomeGame, ReturningInTheSameRunKeepsTheChannelButRepeatsTheBannerAndTheCacheCheck) {
  // A content server that is not there: each cache check logs its failure.
  game->engine().settings().contentServer = "file://" + game->dataFolder() + "/no-server/";
  host().answerString("GetChannel", "first");
  ASSERT_TRUE(openHome());
  // A different answer for the second visit would show up in ChannelString if the host were asked
  // again.
  host().answerString("GetChannel", "second");
  addStubScreen("MainMenu");
  tap("Cards/PaintBtn");
  game->frame(3);
  ASSERT_EQ(game->engine().screenName(), "MainMenu");
  // This identifier would give "oppo" if it were read again, so "first" rules out that path too.
  game->engine().settings().appIdentifier = "com.nearme.gamecenter";  // not looked at again for the channel
  ASSERT_TRUE(openHome());
  EXPECT_EQ(HomeController::ChannelString, "first");
  EXPECT_EQ(host().count("GetChannel"), 1u);
  EXPECT_EQ(host().count("AddBannerAds"), 2u);
  game->frame(3);
  EXPECT_EQ(cacheChecks(*this), 2u);
}

// The failure cuts the start short: the screen still opens, but the banner is never requested and
// started stays false. That flag is what makes the next opening ask for the channel again, which
// gives two "GetChannel" calls and one banner in total.
TEST_F(HomeGame, AHostThatFailsToNameTheChannelEndsTheStartAndIsAskedAgainNextTime) {
  host().onCall = [](const Call& c) {
    if (c.method == "GetChannel") throw std::runtime_error("no store service");
  };
  ASSERT_TRUE(openHome());
  EXPECT_FALSE(HomeController::started);
  EXPECT_EQ(host().count("AddBannerAds"), 0u);
  EXPECT_TRUE(logged("GetChannel failed: no store service"));
  host().onCall = nullptr;
  host().answerString("GetChannel", "later");
  ASSERT_TRUE(openHome());
  EXPECT_EQ(HomeController::ChannelString, "later");
  EXPECT_EQ(host().count("GetChannel"), 2u);
  EXPECT_EQ(host().count("AddBannerAds"), 1u);
}

// The sizes run from a tall 1080x1920 to a landscape 1920x1080. The identifier is one that shows
// the more-games button, so that it can be checked along with the rest.
TEST_F(HomeGame, WideScreensKeepEveryControlOnScreen) {
  for (auto [w, h] : {std::pair{1080, 1920}, std::pair{1920, 1080}, std::pair{1200, 1920}, std::pair{1080, 1620}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    makeGame("com.nearme.gamecenter.vivo", w, h);
    ASSERT_TRUE(openHome());
    home()->ShowBtns();
    // The frames give the tray time to open before positions are read.
    game->frame(30);
    for (const char* path : {"Cards/PaintBtn", "Cards/FreeDrawBtn", "Cards/JigsawBtn", "MusicBtn", "ParentBtns/Row/Close",
                             "ParentBtns/Row/MoreGame"}) {
      const engine::Vector2 p = engine::screenPointOfNode(game->engine(), *node(path));
      // It is the centre of each control that must lie strictly inside the screen, the point that
      // tap() would aim at; the edges are not checked.
      EXPECT_TRUE(p.x > 0 && p.x < float(w) && p.y > 0 && p.y < float(h)) << path;
    }
  }
}

}  // namespace
}  // namespace hometest
