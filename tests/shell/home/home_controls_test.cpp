// The home screen under a child's and a parent's fingers: the entries, the music switch, the
// grown-ups' tray and panels, the privacy notice and the back key.
#include <algorithm>

#include "home_game.h"
#include "platform/audio/recording_backend.h"
#include "platform/input/input.h"
#include "platform/render/image.h"
#include "platform/ui/button.h"
#include "shell/sound/sound_manager.h"

namespace hometest {
namespace {

using Pelanor::HomeController;

// Looks for an equal call anywhere in the record, whatever came before or after it. Tests that
// care about order or about extra calls compare the whole list instead.
bool called(engine::RecordingHost& host, const Call& call) {
  return std::find(host.calls().begin(), host.calls().end(), call) != host.calls().end();
}

// One card on the home screen, with the screen it must open. The button path is relative to
// "Canvas", as tap() expects.
struct Entry {
  const char* button;
  const char* screen;
  bool covers;  // the loading cover shows while the screen loads
};
constexpr Entry kEntries[] = {{"Cards/PaintBtn", "MainMenu", false},
                              {"Cards/FreeDrawBtn", "FreeDraw", true},
                              {"Cards/JigsawBtn", "LevelSelect", true},
                              {"Cards/MusicGameBtn", "Menu", false}};

// A fresh game for each entry keeps the click count at exactly 1 and starts each tap from the home
// screen.
TEST_F(HomeGame, EachEntryOpensItsScreenWithAClick) {
  for (const Entry& e : kEntries) {
    SCOPED_TRACE(e.screen);
    makeGame();
    addStubScreen(e.screen);
    ASSERT_TRUE(openHome());
    tap(e.button);
    // The cover is checked before any further frame runs, since the new screen replaces the home
    // screen within the next two frames and its nodes can then no longer be asked.
    EXPECT_EQ(shown("Loading"), e.covers);
    EXPECT_EQ(clicksPlayed(), 1u);
    game->frame(2);
    EXPECT_EQ(game->engine().screenName(), e.screen);
  }
}

// All four entries are tried in one game without reopening the home screen, so a failed load must
// also leave the next card able to take a tap.
TEST_F(HomeGame, AnEntryWhoseScreenIsMissingLeavesTheChildHomeAndUncovered) {
  ASSERT_TRUE(openHome());
  for (const Entry& e : kEntries) {
    SCOPED_TRACE(e.screen);
    tap(e.button);
    game->frame(3);
    EXPECT_EQ(game->engine().screenName(), "HomeScene");
    EXPECT_TRUE(logged(std::string("no screen named \"") + e.screen + "\""));
    // For the free-drawing and jigsaw cards the cover did go up with the tap, so this checks that
    // it is taken down again when the load fails. If it stayed, it would hide the home screen.
    EXPECT_FALSE(shown("Loading"));
  }
  // Still working afterwards.
  addStubScreen("MainMenu");
  tap("Cards/PaintBtn");
  game->frame(2);
  EXPECT_EQ(game->engine().screenName(), "MainMenu");
}

// The default of -1 given to getInt tells a stored 0 from a key that was never written. The switch
// must change three things together: the stored value, the sprite and the music itself.
TEST_F(HomeGame, TheMusicSwitchFlipsTheStoredChoiceThePictureAndTheMusic) {
  ASSERT_TRUE(openHome());
  auto* image = node("MusicBtn")->get<engine::Image>();
  EXPECT_EQ(image->sprite, home()->musicOn);
  auto& sound = *game->game().recordingSound();
  // Dropping the earlier events means that whatever is counted below was caused by the tap.
  sound.clear();
  tap("MusicBtn");
  EXPECT_EQ(game->game().store().getInt("SoundOn", -1), 0);
  EXPECT_EQ(image->sprite, home()->musicOff);
  // At least one stop is enough here, because stopping twice is harmless, whereas switching on
  // must start the music exactly once.
  EXPECT_GE(std::count_if(sound.events().begin(), sound.events().end(),
                          [](auto& ev) { return ev.kind == engine::AudioEvent::Kind::Stop && ev.source == "SoundManager/music"; }),
            1);
  sound.clear();
  tap("MusicBtn");
  EXPECT_EQ(game->game().store().getInt("SoundOn", -1), 1);
  EXPECT_EQ(image->sprite, home()->musicOn);
  EXPECT_EQ(std::count_if(sound.events().begin(), sound.events().end(),
                          [](auto& ev) { return ev.kind == engine::AudioEvent::Kind::Play && ev.source == "SoundManager/music"; }),
            1);
}

// The choice is stored before the screen opens, so the picture has to come from the store and not
// from a tap.
TEST_F(HomeGame, TheMusicSwitchShowsTheStoredChoiceOnTheNextRun) {
  game->game().store().setInt("SoundOn", 0);
  ASSERT_TRUE(openHome());
  EXPECT_EQ(node("MusicBtn")->get<engine::Image>()->sprite, home()->musicOff);
  EXPECT_EQ(clicksPlayed(), 0u);
  addStubScreen("MainMenu");
  tap("Cards/PaintBtn");
  EXPECT_EQ(clicksPlayed(), 0u);  // sound off means no click either
}

// This identifier shows both optional entries in one tray: "nearme.gamecenter" brings the
// more-games button and "vivo" the age tips. Setting it after makeGame is early enough, because
// the channel is decided when the home screen starts.
TEST_F(HomeGame, TheGrownUpsTrayOpensItsPanelsAndCallsTheHost) {
  game->engine().settings().appIdentifier = "com.nearme.gamecenter.vivo";
  game->engine().settings().parentalGate = false;  // a grown-up's own device: the gate is tested apart
  ASSERT_TRUE(openHome());
  tap("ParentsBtn");
  game->frame(15);
  ASSERT_TRUE(home()->isBtnsShow);
  ASSERT_TRUE(shown("ParentBtns"));

  tap("ParentBtns/Row/OpinionBtn");
  EXPECT_TRUE(shown("OpinionPanel"));
  tap("Cards/FreeDrawBtn");  // under the panel: the dimmed backdrop takes the tap
  EXPECT_FALSE(shown("Loading"));
  tap("OpinionPanel/Card/Close");
  EXPECT_FALSE(shown("OpinionPanel"));

  tap("ParentBtns/Row/AgeTipsBtn");
  EXPECT_TRUE(shown("AgeTipsPanel"));
  tap("AgeTipsPanel/Card/Close");
  EXPECT_FALSE(shown("AgeTipsPanel"));

  host().clear();
  tap("ParentBtns/Row/PrivacyBtn");
  tap("ParentBtns/Row/MoreGame");
  // The tray asks for the privacy page without an argument, while the first-run notice passes 1.
  // Comparing the full list also shows that neither button made a second call.
  EXPECT_EQ(host().calls(), (std::vector<Call>{plain("GoPrivacy"), plain("GoMoreGame", 1)}));

  tap("ParentBtns/Row/Close");
  game->frame(5);
  EXPECT_FALSE(home()->isBtnsShow);
  EXPECT_FALSE(shown("ParentBtns"));
  // The button that opened the tray must be usable again, or the tray could not be opened a second
  // time.
  EXPECT_TRUE(shown("ParentsBtn"));
}

TEST_F(HomeGame, ThePrivacyNoticeShowsUntilDismissedOnce) {
  // makeGame stores 1 under this key, so it has to be removed before the home screen opens to
  // bring the notice up.
  game->game().store().deleteKey("showPrivacy");
  game->engine().settings().parentalGate = false;  // a grown-up's own device: the gate is tested apart
  ASSERT_TRUE(openHome());
  ASSERT_TRUE(shown("Privacy"));
  tap("Cards/PaintBtn");  // the notice covers the screen
  EXPECT_EQ(clicksPlayed(), 0u);
  tap("Privacy/Card/PolicyBtn");
  EXPECT_TRUE(called(host(), plain("GoPrivacy", 1)));
  // Reading the policy does not count as accepting it; the OK button alone closes the notice and
  // stores the 1 that keeps it away on the next opening.
  EXPECT_TRUE(shown("Privacy"));
  tap("Privacy/Card/OkBtn");
  EXPECT_FALSE(shown("Privacy"));
  EXPECT_EQ(game->game().store().getInt("showPrivacy", 0), 1);
  ASSERT_TRUE(openHome());
  EXPECT_FALSE(shown("Privacy"));
}

// When the flag is not true, a press asks for the login and ends there, without opening the tray
// by itself once the login is done. The next press reads the flag again and, finding it true,
// opens the tray.
TEST_F(HomeGame, OnTheVivoChannelTheTrayWaitsForTheStoreLogin) {
  game->engine().settings().appIdentifier = "com.vivo.kids";
  game->engine().settings().parentalGate = false;  // a grown-up's own device: the gate is tested apart
  ASSERT_TRUE(openHome());
  host().clear();
  home()->ShowBtns();
  game->frame(5);
  EXPECT_EQ(host().calls(), (std::vector<Call>{asking("GetLoginFlag", Call::Kind::Bool), plain("loginVivoAccount")}));
  EXPECT_FALSE(home()->isBtnsShow);
  EXPECT_FALSE(shown("ParentBtns"));
  host().answerBool("GetLoginFlag", true);
  home()->ShowBtns();  // a later press asks again
  game->frame(5);
  EXPECT_TRUE(home()->isBtnsShow);
  EXPECT_TRUE(shown("ParentBtns"));
  // The total is still the 1 from the first press, so the second did not ask for a login again.
  EXPECT_EQ(host().count("loginVivoAccount"), 1u);
}

// One press undoes one layer and goes no further. If the second press fell through after closing
// the tray, the "DoExit" count checked before the third would already be 1.
TEST_F(HomeGame, BackClosesAPanelThenTheTrayThenAsksTheHostToExit) {
  ASSERT_TRUE(openHome());
  home()->ShowBtns();
  home()->ButtonOpinionClicked();
  game->frame(5);
  host().clear();

  game->back();
  EXPECT_FALSE(shown("OpinionPanel"));
  EXPECT_TRUE(home()->isBtnsShow);
  game->back();
  game->frame(5);
  EXPECT_FALSE(home()->isBtnsShow);
  EXPECT_FALSE(shown("ParentBtns"));
  EXPECT_EQ(host().count("DoExit"), 0u);
  game->back();
  EXPECT_EQ(host().calls(), (std::vector<Call>{plain("DoExit")}));
  // The home screen stays open after the call, since leaving is left to the host.
  EXPECT_EQ(game->engine().screenName(), "HomeScene");
}

TEST_F(HomeGame, BackWithNothingOpenAsksTheHostToExitOncePerPress) {
  // With "Menu" registered, a stray EscapeEvent would really change the screen. Without it the
  // engine would log the missing screen and stay at home, and the check at the end would pass for
  // the wrong reason.
  addStubScreen("Menu");  // the music card's EscapeEvent must not take the back key
  ASSERT_TRUE(openHome());
  host().clear();
  game->game().input().pressBack();
  game->frame(4);  // held: only the frame it went down counts
  game->game().input().releaseBack();
  game->frame(3);
  EXPECT_EQ(host().count("DoExit"), 1u);
  EXPECT_EQ(game->engine().screenName(), "HomeScene");
}

}  // namespace
}  // namespace hometest
