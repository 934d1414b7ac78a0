// The instrument menu: its three instruments, the home button, and the double back press that
// leaves the app only within one second.
#include "instrument_game.h"
#include "instruments/music_game_main_menu.h"
#include "platform/audio/recording_backend.h"
#include "platform/ui/control_lookup.h"

namespace instrumenttest {
namespace {

// A tip that is missing and one hidden by itself or by a parent both count as not shown.
bool tipShown(engine::Engine& e) {
  engine::Node* tip = e.find("Canvas/ExitTip");
  return tip && tip->activeInHierarchy();
}

// The assertion leaves only this helper: when the node is missing the test is marked failed, but
// its next lines still run without the tap.
void tapNode(enginetest::TestGame& g, const std::string& path) {
  engine::Node* n = g.engine().find(path);
  ASSERT_NE(n, nullptr) << path;
  g.tap(engine::screenPointOfNode(g.engine(), *n));
}

TEST_F(InstrumentGame, ASecondBackPressQuitsOnlyWithinOneSecond) {
  struct Row {
    double pause;  // seconds between the two presses
    bool quits;
  };
  // The pauses lie close on both sides of the limit: after 0.9 s the tip is still up and the
  // second press quits, after 1.05 s it has gone and the press counts as a first one.
  for (const Row& r : {Row{0.1, true}, Row{0.9, true}, Row{1.05, false}, Row{3, false}}) {
    SCOPED_TRACE(r.pause);
    open("Menu", 540, 960);
    EXPECT_FALSE(tipShown(engine()));
    game->back();
    EXPECT_TRUE(tipShown(engine()));
    game->runFor(r.pause);
    EXPECT_EQ(tipShown(engine()), r.pause < 1.0) << "the tip hides once the second is over";
    game->back();
    EXPECT_EQ(engine().quitRequested(), r.quits);
    if (!r.quits) {
      // Too late, the press only shows the tip again and waits for a second one.
      EXPECT_TRUE(tipShown(engine()));
      // No pause comes before this third press, so it falls within the second that the late press
      // started anew.
      game->back();
      EXPECT_TRUE(engine().quitRequested());
    }
  }
}

TEST_F(InstrumentGame, EachCardOpensItsInstrumentWithoutASound) {
  struct Row {
    const char* card;
    const char* screen;
  };
  for (const Row& r : {Row{"PianoBtn", "piano"}, Row{"XylophoneBtn", "Xylophone"}, Row{"DrumBtn", "Drum"}}) {
    SCOPED_TRACE(r.screen);
    for (auto [w, h] : {std::pair{960, 540}, std::pair{540, 960}}) {
      open("Menu", w, h);
      clearSound();
      tapNode(*game, std::string("Canvas/Cards/") + r.card);
      // Opening a screen takes effect in a later frame, so the name is read after two.
      game->frame(2);
      EXPECT_EQ(engine().screenName(), r.screen);
      // One-shots from every source are counted here, so even a click from the menu itself would
      // fail the test.
      EXPECT_EQ(sound().count(engine::AudioEvent::Kind::OneShot), 0u);
    }
  }
}

TEST_F(InstrumentGame, TheHomeAndCakeButtonsOpenTheirScreensButTheBackKeyDoesNot) {
  for (auto [button, screen] : {std::pair{"HomeBtn", "HomeScene"}, std::pair{"CakeBtn", "CakePage"}}) {
    SCOPED_TRACE(button);
    for (auto [w, h] : {std::pair{960, 540}, std::pair{540, 960}}) {
      open("Menu", w, h);
      // A single back press arms the exit and must do no more. The button is tapped right after
      // it, which also shows that a tap does not count as the second press.
      game->back();
      game->frame(3);
      EXPECT_EQ(engine().screenName(), "Menu") << "the back key belongs to the double press";
      tapNode(*game, std::string("Canvas/") + button);
      game->frame(3);
      EXPECT_EQ(engine().screenName(), screen);
      EXPECT_FALSE(engine().quitRequested());
    }
  }
}

}  // namespace
}  // namespace instrumenttest
