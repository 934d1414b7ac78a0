// The instruments under a child's fingers: press, slide, second fingers, the mouse, the back key,
// the 16:10 layout, and every key of every instrument answering a tap on any screen shape.
#include "instrument_game.h"
#include "instruments/simple_instrument.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/recording_backend.h"
#include "platform/input/input.h"
#include "shell/sound/audio_sources.h"
#include "shell/sound/sound_design.h"

namespace instrumenttest {
namespace {

using Strings = std::vector<std::string>;

// Looks the controller up afresh in the current game. A pointer from before another open() belongs
// to a game that is gone.
instruments::SimpleInstrument* controller(engine::Engine& e) {
  engine::Node* root = e.find("Instrument");
  return root ? root->get<instruments::SimpleInstrument>() : nullptr;
}

TEST_F(InstrumentGame, APressPlaysTheKeyItsAnimationAndLogsIt) {
  open("piano");
  clearSound();
  tap(at("E4"));
  EXPECT_EQ(played(), Strings{"piano-E4"});
  EXPECT_EQ(animation("E4"), "Clicked");
  // The number in the log is the key's index counted from 0, so E4 is 4.
  EXPECT_EQ(logged("按键4..."), 1u);  // C4 C#4 D4 D#4 E4: the fifth key
  EXPECT_TRUE(key("E4/Pop")->activeInHierarchy()) << "a note pops out of the played key";
}

TEST_F(InstrumentGame, TheSameKeyTappedTwicePlaysTwiceButSlidingWithinItPlaysOnce) {
  open("Xylophone");
  clearSound();
  tap(at("C5"));
  // tap() ends with a frame without a finger, so this is a new press on the key played last and
  // has to sound again.
  tap(at("C5"));
  EXPECT_EQ(played(), (Strings{"xylophone-C5", "xylophone-C5"}));
  clearSound();
  // One finger goes down near one end of the bar and visits four more points of it before lifting.
  // All of them lie on E5, so only the press makes a sound.
  game->press(at("E5", {0, -200}));
  for (float y : {-120.0f, 0.0f, 150.0f, 250.0f}) game->move(at("E5", {20, y}));
  game->release(at("E5", {20, 250}));
  EXPECT_EQ(played(), Strings{"xylophone-E5"});
}

TEST_F(InstrumentGame, SlidingOntoAnotherKeyPlaysItAndPutsTheOldOneAtRest) {
  open("piano", 540, 960);  // turned a quarter: sliding goes up the screen
  clearSound();
  game->press(at("C4"));
  game->move(at("D4"));
  game->move(at("E4"));
  // Going back to D4 plays it a second time: a slide compares the key under the finger with the
  // last one played, here E4, and not with all those played since the press.
  game->move(at("D4"));
  game->release(at("D4"));
  EXPECT_EQ(played(), (Strings{"piano-C4", "piano-D4", "piano-E4", "piano-D4"}));
  EXPECT_EQ(animation("E4"), "Idle");
  EXPECT_EQ(animation("D4"), "Clicked");
  EXPECT_EQ(logged("按键"), 1u) << "only a press is logged";
}

TEST_F(InstrumentGame, ATouchStartingOffTheKeysPlaysTheKeyItSlidesOntoUnlessItWasPlayedLast) {
  // Both rounds make the same slide from the mat onto the pad. In the second, the tap before it
  // has already made Snare the last key played, so the slide adds nothing. Each round opens a new
  // game, so the first leaves no last key behind.
  for (bool playedBefore : {false, true}) {
    SCOPED_TRACE(playedBefore);
    open("Drum");
    if (playedBefore) tap(at("Snare"));
    // Clearing after the tap keeps its own drum-snare out of the list, which then holds just what
    // the slide played.
    clearSound();
    const engine::Vector2 off = at("Snare", {0, -400});  // on the mat, below the pad
    game->press(off);
    game->move(at("Snare"));
    game->release(at("Snare"));
    EXPECT_EQ(played(), playedBefore ? Strings{} : Strings{"drum-snare"});
  }
}

TEST_F(InstrumentGame, ASecondFingerNeitherPlaysNorStopsTheFirst) {
  open("piano");
  clearSound();
  game->press(at("C4"), 0);
  // The second finger lands on one key and slides to another while the first holds C4. Neither
  // step may play a key or stop the one sounding.
  game->press(at("G4"), 1);
  game->move(at("A4"), 1);
  EXPECT_EQ(played(), Strings{"piano-C4"});
  EXPECT_EQ(sound().count(engine::AudioEvent::Kind::Stop), 0u);
  // The first finger lifts: the one left down is followed now, and its key differs.
  game->release(at("C4"), 0);
  // The remaining finger does not move again, so this frame is what lets it be noticed. It rests
  // on A4 by now, so A4 plays and G4, where it landed, is never heard.
  game->frame();
  EXPECT_EQ(played(), (Strings{"piano-C4", "piano-A4"}));
}

TEST_F(InstrumentGame, EveryMouseClickIsAPressAndHoldingTheButtonDoesNotSlide) {
  open("piano");
  clearSound();
  auto& input = game->game().input();
  // Each round presses on F4, drags to G4 and holds there for three frames. G4 stays silent, and
  // the second click plays F4 again although it was the last key played.
  for (int i = 0; i < 2; ++i) {
    input.mouseDown(engine::MouseButton::Left, at("F4"));
    game->frame();
    input.mouseMove(at("G4"));
    game->frame(3);
    input.mouseUp(engine::MouseButton::Left, at("G4"));
    game->frame();
  }
  EXPECT_EQ(played(), (Strings{"piano-F4", "piano-F4"}));
}

TEST_F(InstrumentGame, ABlackKeyOverAWhiteOneTakesTheTouch) {
  open("piano");
  clearSound();
  // Both taps are 30 units left of their key's centre. The first point belongs to both keys and
  // must go to the black one; the second shows that the white key still answers where it is
  // uncovered.
  tap(at("Cs4", {-30, 0}));  // inside C4's box too
  tap(at("C4", {-30, 250}));  // the part of C4 beside C#4's top, away from it
  EXPECT_EQ(played(), (Strings{"piano-Cs4", "piano-C4"}));
}

TEST_F(InstrumentGame, HoldingTheBackKeyLeavesOnceWithTheButtonSound) {
  open("Drum");
  clearSound();
  game->game().input().pressBack();
  // The key stays down for ten frames, long enough for the menu to open and run with it held. One
  // click sound shows that leaving happened once and was not repeated on each frame.
  game->frame(10);
  EXPECT_EQ(engine().screenName(), "Menu");
  EXPECT_EQ(sound().count(engine::AudioEvent::Kind::OneShot, "click1"), 1u);
  game->game().input().releaseBack();
  // The release gets its own frames, so that a menu taking it for a back press would have time to
  // act before the checks.
  game->frame(2);
  EXPECT_EQ(engine().screenName(), "Menu");
  EXPECT_FALSE(engine().quitRequested()) << "the held key never reached the menu's double press";
}

TEST_F(InstrumentGame, GoingBackStartsThePuzzleMusicUnlessItIsMuted) {
  for (bool muted : {false, true}) {
    SCOPED_TRACE(muted);
    open("Xylophone");
    // The shared sources are added after open() because they have to live in the engine that
    // open() has just made. The frame after it runs before the instance is used.
    Tessaro::addAudioSources(engine());
    game->frame();
    auto* music = Tessaro::AudioSources::instance->MusicAudioSource();
    music->clip = engine::AudioClip::make("backgroundMusic", 20);
    music->setMute(muted);
    clearSound();
    // Calls the controller directly instead of pressing the back key, so the test covers what
    // leaving does and not how it was asked for.
    controller(engine())->GoBack();
    game->frame(2);
    EXPECT_EQ(engine().screenName(), "Menu");
    EXPECT_EQ(sound().count(engine::AudioEvent::Kind::Play, "backgroundMusic"), muted ? 0u : 1u);
  }
}

TEST_F(InstrumentGame, TheSixteenByTenLayoutShiftsOnlyEightKeys) {
  // Of these sizes only 960 × 600 and 840 × 525 have the ratio 1.6 on the drum screen and shift.
  // 960 × 540 is about 1.78, 960 × 640 is 1.5 and 600 × 960 is 0.625; the other two instruments
  // stay put even at 1.6.
  struct Row {
    const char* screen;
    int width, height;
    bool shifts;
  };
  const Row rows[] = {{"Drum", 960, 600, true},   {"Drum", 840, 525, true},
                      {"Drum", 960, 540, false},  {"Drum", 960, 640, false},  // 3:2 stays out, in single precision
                      {"Drum", 600, 960, false},  {"piano", 960, 600, false}, {"Xylophone", 960, 600, false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.screen) + " " + std::to_string(r.width) + "x" + std::to_string(r.height));
    // The same screen on a shape that never shifts is the reference.
    open(r.screen, 960, 540);
    auto* ref = controller(engine());
    // Positions are copied out as values because the next open() destroys the reference game, and
    // ref with it.
    std::vector<engine::Vector3> before;
    for (auto& k : ref->keys) before.push_back(k->localPosition());
    const engine::Vector3 imageBefore = engine().find("Backdrop/Frame/Image")->localPosition();
    open(r.screen, r.width, r.height);
    auto* inst = controller(engine());
    const bool wide = r.width > r.height;
    // The drum screen's log line serves as the sign that the shift ran, so it is checked for each
    // row, upright screens included.
    EXPECT_EQ(logged("drum") > 0, r.shifts);
    engine::Node* image = engine().find("Backdrop/Frame/Image");
    if (r.shifts) {
      EXPECT_FLOAT_EQ(image->localPosition().x, imageBefore.x - 50);
      EXPECT_FLOAT_EQ(image->localScale().x, 0.98f);
      EXPECT_FLOAT_EQ(image->localScale().y, 0.97f);
      for (size_t i = 0; i < inst->keys.size(); ++i) {
        // The first key moves 55 units to the left and the others 60. A key moved by one common
        // amount would fail here at index 0 or at index 1.
        EXPECT_FLOAT_EQ(inst->keys[i]->localPosition().x, before[i].x - (i == 0 ? 55 : 60)) << i;
        EXPECT_FLOAT_EQ(inst->keys[i]->localScale().x, 0.97f) << i;
      }
    } else if (wide) {
      EXPECT_FLOAT_EQ(image->localScale().x, 1);
      for (size_t i = 0; i < inst->keys.size(); ++i) EXPECT_FLOAT_EQ(inst->keys[i]->localPosition().x, before[i].x);
    }
  }
}

TEST_F(InstrumentGame, EveryKeyAnswersATapAtItsCentreOnEveryScreenShape) {
  struct Row {
    const char* screen;
    size_t keys;
  };
  for (const Row& r : {Row{"piano", 20}, Row{"Xylophone", 12}, Row{"Drum", 8}}) {
    // The shapes of 1920 × 1080, 1080 × 1920, 1536 × 2048, 1080 × 2340 and 1920 × 1200.
    for (auto [w, h] : {std::pair{960, 540}, std::pair{540, 960}, std::pair{768, 1024}, std::pair{540, 1170},
                        std::pair{960, 600}}) {
      SCOPED_TRACE(std::string(r.screen) + " " + std::to_string(w) + "x" + std::to_string(h));
      open(r.screen, w, h);
      auto* inst = controller(engine());
      ASSERT_EQ(inst->keys.size(), r.keys);
      Strings want, names;
      // Names and clips are gathered in key order before the first tap. A tap answered by a
      // neighbour, or by no key, then shows up as a wrong or missing clip in the comparison below.
      for (auto& k : inst->keys) {
        names.push_back(k->name);
        want.push_back(k->get<engine::AudioSource>()->clip->name());
      }
      clearSound();
      for (const auto& n : names) {
        const engine::Vector2 p = at(n);
        EXPECT_TRUE(p.x > 0 && p.y > 0 && p.x < float(w) && p.y < float(h)) << n << " is on the screen";
        tap(p);
      }
      EXPECT_EQ(played(), want);
      // The count starts from zero for each shape because open() makes a new log, so one press
      // line per key is expected.
      EXPECT_EQ(logged("按键"), r.keys);
    }
  }
}

}  // namespace
}  // namespace instrumenttest
