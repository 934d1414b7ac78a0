// The parental gate on a plain screen: the question, right and wrong answers, the lock-out, closing,
// the setting that turns it off, and that nothing beneath it can be tapped.
#include <memory>
#include <set>

#include "gate_fingers.h"
#include "platform/render/camera.h"
#include "platform/render/image.h"
#include "platform/render/text.h"
#include "platform/ui/button.h"
#include "shell/gate/number_words.h"

namespace gatetest {
namespace {

using Pelanor::ParentalGate;

// The valid range is 0 to 99; -1 and 100 just outside it give empty strings. In Chinese, 10 to 19
// start with the ten sign alone, while from 20 on a digit stands before it.
TEST(NumberWords, WriteOutEveryNumberBelowAHundredInBothLanguages) {
  struct Case { int n; const char* en; const char* ch; };
  const Case cases[] = {{0, "zero", "零"},        {7, "seven", "七"},           {10, "ten", "十"},
                        {11, "eleven", "十一"},   {19, "nineteen", "十九"},     {20, "twenty", "二十"},
                        {21, "twenty-one", "二十一"}, {64, "sixty-four", "六十四"}, {99, "ninety-nine", "九十九"},
                        {-1, "", ""},             {100, "", ""}};
  for (const Case& c : cases) {
    EXPECT_EQ(Pelanor::englishNumber(c.n), c.en) << c.n;
    EXPECT_EQ(Pelanor::chineseNumber(c.n), c.ch) << c.n;
  }
}

struct Gate : ::testing::Test {
  std::unique_ptr<enginetest::TestGame> game;
  int beneathTaps = 0;
  int passes = 0;

  void SetUp() override {
    // The count of wrong answers and the lock belong to the class, not to one gate, so they would
    // carry over from one test to the next without this reset.
    ParentalGate::resetForRun();
    enginetest::TestGameOptions options;
    options.width = 540;  // hit tests need no more pixels, and each frame is drawn
    options.height = 960;
    game = std::make_unique<enginetest::TestGame>(options);
    game->log().setEchoToStderr(false);
    // A screen with one big button, all of it under the gate.
    game->engine().screens().add("Plain", [this](engine::Engine& e) {
      e.createRoot("Main Camera")->add<engine::Camera>()->worldWidth = 1080;
      engine::Node* canvas = e.createRoot("Canvas");
      canvas->add<engine::Canvas>();
      engine::Node* b = canvas->createChild("Beneath");
      b->rect().sizeDelta = {1080, 1920};
      b->add<engine::Image>();
      b->add<engine::Button>()->onClick.add("Beneath", [this] { ++beneathTaps; });
    });
    game->engine().screens().add("Other", [](engine::Engine& e) { e.createRoot("Main Camera")->add<engine::Camera>(); });
    ASSERT_TRUE(game->open("Plain"));
  }
  void TearDown() override { ParentalGate::resetForRun(); }

  // Game time passing in long frames, as a minute of waiting needs no 3600 drawings.
  void wait(double seconds) {
    // Half-second frames make a minute 120 frames. The usual 1/60 is put back afterwards, so later
    // taps run at normal frame times.
    game->engine().clock().setFixedFrame(0.5);
    game->runFor(seconds);
    game->engine().clock().setFixedFrame(1.0 / 60);
  }
  void ask() {
    ParentalGate::ask(game->engine(), [this] { ++passes; });
    // Runs a frame with the gate up before a test looks for its keys or taps them.
    game->frame();
  }
  bool shown(const std::string& path) {
    engine::Node* n = game->engine().find("ParentalGate/Card/" + path);
    // False both when the node does not exist and when it or a parent is switched off, so it also
    // works with no gate raised.
    return n && n->activeInHierarchy();
  }
  std::string text(const std::string& path) {
    // Needs a raised gate and a path to a text node; neither lookup is checked for null.
    return game->engine().find("ParentalGate/Card/" + path)->get<engine::Text>()->text;
  }
};

TEST_F(Gate, AsksASumOfTwoNumbersInWordsWithAThreeDigitAnswer) {
  std::set<int> answers;
  for (int i = 0; i < 100; ++i) {
    ask();
    auto* gate = raised(*game);
    ASSERT_NE(gate, nullptr);
    EXPECT_GE(gate->first, 50);
    EXPECT_LE(gate->first, 89);
    EXPECT_GE(gate->second, 50);
    EXPECT_LE(gate->second, 89);
    // From 50 to 89 without a carry, the smallest sum is 50 + 50 = 100 and the largest 80 + 89 =
    // 169, so three digits are enough and are also needed.
    EXPECT_LT(gate->first % 10 + gate->second % 10, 10) << "no carrying in the ones";
    EXPECT_EQ(text("Asking/QuestionEn"),
              "What is " + Pelanor::englishNumber(gate->first) + " plus " + Pelanor::englishNumber(gate->second) + "?");
    EXPECT_EQ(text("Asking/QuestionCh"),
              Pelanor::chineseNumber(gate->first) + "加" + Pelanor::chineseNumber(gate->second) + "等于几？");
    answers.insert(gate->answer());
    tapGate(*game, "Close");
  }
  // At most 70 sums are possible, 100 to 169, so over 30 different ones in 100 questions leaves
  // wide room for chance.
  EXPECT_GT(answers.size(), 30u) << "questions vary";
}

TEST_F(Gate, ARightAnswerRunsWhatWaitsOnceWithTheGateGone) {
  ask();
  auto* gate = raised(*game);
  const std::string answer = std::to_string(gate->answer());
  type(*game, answer.substr(0, 2));
  // For an answer of 137 the slots now read "1", "3" and an empty third one.
  EXPECT_EQ(text("Asking/Slot0/Digit") + text("Asking/Slot1/Digit") + text("Asking/Slot2/Digit"), answer.substr(0, 2));
  EXPECT_EQ(passes, 0);
  type(*game, answer.substr(2));
  // The third digit submits by itself; there is no confirming key. The callback has run and the
  // gate counts as gone before another frame is asked for.
  EXPECT_EQ(passes, 1);
  EXPECT_EQ(raised(*game), nullptr);
  game->frame(3);
  EXPECT_EQ(game->engine().find("ParentalGate"), nullptr);
  EXPECT_EQ(passes, 1);
  EXPECT_EQ(beneathTaps, 0);
}

TEST_F(Gate, EraseTakesBackTheLastDigit) {
  ask();
  const std::string answer = std::to_string(raised(*game)->answer());
  // Two digits at most before erasing, since a third would submit the answer. For 137 the keys are
  // 1, 9, Erase, 3, 7.
  type(*game, answer.substr(0, 1) + "9");
  tapGate(*game, "Asking/Pad/Erase");
  EXPECT_EQ(raised(*game)->entered, answer.substr(0, 1));
  type(*game, answer.substr(1));
  EXPECT_EQ(passes, 1);
}

TEST_F(Gate, AWrongAnswerClosesTheGateQuietlyAndRunsNothing) {
  ask();
  answerWrong(*game);
  // The answer typed is 000, which no question can have, as the smallest sum is 100.
  EXPECT_EQ(raised(*game), nullptr);
  EXPECT_EQ(passes, 0);
  EXPECT_EQ(ParentalGate::wrongInARow, 1);
  EXPECT_TRUE(game->log().contains("parental gate: wrong answer"));
}

TEST_F(Gate, ThreeWrongAnswersInARowLockItForAMinuteOnEveryScreen) {
  for (int i = 0; i < 3; ++i) {
    ask();
    answerWrong(*game);
  }
  // The lock does not keep a gate from being raised; it makes the gate show the countdown in place
  // of the question.
  ask();
  ASSERT_NE(raised(*game), nullptr);
  EXPECT_TRUE(raised(*game)->isLocked());
  EXPECT_FALSE(shown("Asking"));
  EXPECT_TRUE(shown("Locked"));
  EXPECT_EQ(text("Locked/Countdown"), "1:00");
  // Where the keys were, a finger finds only the backdrop.
  const std::string answer = std::to_string(raised(*game)->answer());
  // The keys are hidden and cannot be tapped, so the digits go straight to the handler: even the
  // right answer must do nothing while locked.
  for (char d : answer) raised(*game)->GateDigit(d - '0');
  EXPECT_EQ(passes, 0);
  EXPECT_EQ(beneathTaps, 0);

  // The lock holds across screens for the run.
  tapGate(*game, "Close");
  ASSERT_TRUE(game->open("Other"));
  // No gate is up during this wait, so the countdown has to follow the game's clock rather than a
  // gate's own frames.
  wait(30);
  ask();
  EXPECT_TRUE(raised(*game)->isLocked());
  EXPECT_EQ(text("Locked/Countdown"), "0:30");
  ASSERT_TRUE(game->open("Plain"));

  // 30 + 31 seconds take the total past the minute.
  wait(31);
  ask();
  EXPECT_FALSE(raised(*game)->isLocked());
  EXPECT_TRUE(shown("Asking"));
  pass(*game);
  EXPECT_EQ(passes, 1);
}

TEST_F(Gate, ALockThatLiftsWhileTheGateIsUpBringsAFreshQuestion) {
  for (int i = 0; i < 3; ++i) {
    ask();
    answerWrong(*game);
  }
  ask();
  // Here the gate stays raised through the whole lock, so it has to switch from the countdown to
  // the question by itself.
  wait(60.5);
  EXPECT_TRUE(shown("Asking"));
  EXPECT_FALSE(shown("Locked"));
  // Reads the answer after the wait, because the question on show is a new one.
  pass(*game);
  EXPECT_EQ(passes, 1);
}

TEST_F(Gate, OnlyWrongAnswersInARowCount) {
  for (int i = 0; i < 2; ++i) {
    ask();
    answerWrong(*game);
  }
  ask();
  pass(*game);
  ask();
  answerWrong(*game);
  ask();
  EXPECT_FALSE(raised(*game)->isLocked());
  // Two wrong, one right, one wrong: the right answer set the count back to 0, so it stands at 1
  // and not at 3.
  EXPECT_EQ(ParentalGate::wrongInARow, 1);
}

TEST_F(Gate, CloseAndBackShutItWithoutAnAnswer) {
  ask();
  type(*game, "1");
  tapGate(*game, "Close");
  EXPECT_EQ(raised(*game), nullptr);
  ask();
  game->back();
  EXPECT_EQ(raised(*game), nullptr);
  EXPECT_EQ(passes, 0);
  // Leaving with a digit already typed does not count as a wrong answer and brings the lock no
  // nearer.
  EXPECT_EQ(ParentalGate::wrongInARow, 0);
  EXPECT_EQ(beneathTaps, 0);
}

TEST_F(Gate, NothingBeneathTakesATapWhileItIsUp) {
  ask();
  // Two opposite corners and a point near an edge of the 540 × 960 screen. The gate must also stay
  // up, so a tap outside the card does not close it.
  for (auto p : {engine::Vector2{20, 20}, engine::Vector2{530, 950}, engine::Vector2{270, 900}}) game->tap(p);
  EXPECT_EQ(beneathTaps, 0);
  EXPECT_NE(raised(*game), nullptr);
  tapGate(*game, "Close");
  // The same corner reaches the button once the gate is closed, which proves that the earlier taps
  // were held back and had not simply missed.
  game->tap({20, 20});
  EXPECT_EQ(beneathTaps, 1);
}

TEST_F(Gate, ASecondAskWhileUpReplacesWhatWaits) {
  ask();
  int other = 0;
  ParentalGate::ask(game->engine(), [&] { ++other; });
  game->frame();
  pass(*game);
  // The first callback is dropped, not queued: one right answer runs the later request alone.
  EXPECT_EQ(passes, 0);
  EXPECT_EQ(other, 1);
  EXPECT_EQ(game->engine().roots().size(), 2u);  // camera and canvas: one gate was built, and it is gone
}

// Opening another screen removes the gate and its callback together, so an action asked for on the
// old screen cannot run on the new one.
TEST_F(Gate, WhatWaitsGoesWithTheScreen) {
  ask();
  ASSERT_TRUE(game->open("Other"));
  game->frame(3);
  EXPECT_EQ(raised(*game), nullptr);
  EXPECT_EQ(passes, 0);
}

TEST_F(Gate, TurnedOffInTheSettingsEveryAskGoesThroughAtOnce) {
  game->engine().settings().parentalGate = false;
  ParentalGate::ask(game->engine(), [this] { ++passes; });
  // Checked without running a frame: with the setting off, ask calls the function before it
  // returns and raises no gate.
  EXPECT_EQ(passes, 1);
  EXPECT_EQ(raised(*game), nullptr);
}

}  // namespace
}  // namespace gatetest
