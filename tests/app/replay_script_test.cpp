/*
 * Checks the two text parsers on their own, without opening a game: replay scripts through
 * parseReplay and command-line arguments through parseOptions. Both report failure through an
 * error string in their result, so good input is checked for the values it yields and bad input
 * for its error.
 */
#include <gtest/gtest.h>

#include "app/options.h"
#include "app/replay_script.h"

using app::parseReplay;
using Kind = app::ReplayCommand::Kind;

TEST(ReplayScript, ParsesEveryCommand) {
  const auto r = parseReplay(
      "# a tour\n"
      "wait 0.5\nframes 3\n"
      "tap 10 20\npressw 1 -5.5 3\nmove 0 1 2\nrelease 0 1 2   # trailing comment\n"
      "drag 1 2 3 4 0.25\n"
      "click Canvas/Main Camera\nclick @OnSelectMode(Fill)\nclick @ClearAll\n"
      "slider @OnLineWidth 0.5\nslider Canvas/width slider 1\n"
      "back\nscreen PaintGamePage\nshot first\ndump state\nexpect-log 该颜色不能填充\npause\nresume\n");
  ASSERT_TRUE(r.ok()) << r.error;
  // The comment line yields no command, so indexes count commands only: wait is 0, tap is 2 and
  // resume is 18.
  ASSERT_EQ(r.commands.size(), 19u);
  EXPECT_EQ(r.commands[17].kind, Kind::Pause);
  EXPECT_EQ(r.commands[18].kind, Kind::Resume);
  EXPECT_EQ(r.commands[2].kind, Kind::Tap);
  EXPECT_EQ(r.commands[3].kind, Kind::Press);
  EXPECT_TRUE(r.commands[3].world);
  EXPECT_EQ(r.commands[3].pointer, 1);
  // The leading pointer id is taken out, leaving only the coordinates in numbers.
  EXPECT_EQ(r.commands[3].numbers, (std::vector<double>{-5.5, 3}));
  EXPECT_EQ(r.commands[4].line, 6);
  // A path may contain spaces; the rest of the line belongs to it.
  EXPECT_EQ(r.commands[7].target, "Canvas/Main Camera");
  EXPECT_TRUE(r.commands[8].byOperation);
  EXPECT_EQ(r.commands[8].target, "OnSelectMode");
  EXPECT_EQ(r.commands[8].argument, "Fill");
  // Without parentheses the argument is absent, which is distinct from an empty one.
  EXPECT_FALSE(r.commands[9].argument.has_value());
  // Only the last word is the slider's value; the words before it, spaces included, form the path.
  EXPECT_EQ(r.commands[11].target, "Canvas/width slider");
  EXPECT_EQ(r.commands[11].numbers, (std::vector<double>{1}));
  EXPECT_EQ(r.commands[16].text, "该颜色不能填充");
}

TEST(ReplayScript, BadLinesNameTheirLine) {
  const std::pair<const char*, const char*> rows[] = {
      {"wait 1\nfly 2 3\n", "line 2: unknown command \"fly\""},
      {"tap 1\n", "line 1: \"tap\" takes 2 numbers"},
      {"\n\ntap x 2\n", "line 3: \"x\" is not a number"},
      {"wait -1\n", "line 1: wait takes 0 to 3600 seconds"},
      {"frames 1.5\n", "line 1: frames takes a whole number"},
      {"press 1.5 0 0\n", "line 1: pointer id must be a whole number"},
      {"click @Op(x\n", "line 1: \"@Op(x\" lacks its closing \")\""},
      {"slider @Width 2\n", "line 1: a slider value is from 0 to 1"},
      {"shot ../escape\n", "line 1: a shot or dump name is a plain file name"},
      {"tap nan 1\n", "line 1: \"nan\" is not a number"},
      {"tap 1e39 1\n", "line 1: \"1e39\" is not a number"},  // infinite as a float
      {"drag 0 0 9 9 1e9\n", "line 1: a drag lasts 0 to 3600 seconds"},
      {"expect-log\n", "line 1: expect-log takes the text"},
      {"pause 2\n", "line 1: \"pause\" takes nothing"},
  };
  for (auto [script, error] : rows) {
    const auto r = parseReplay(script);
    // Searching for a fragment also fails when a script is wrongly accepted, since an empty error
    // contains none of these texts.
    EXPECT_NE(r.error.find(error), std::string::npos) << script << " gave: " << r.error;
  }
}

TEST(Options, DefaultsAndErrors) {
  auto ok = app::parseOptions({"--headless", "--size", "540x960", "--dt", "0.02", "--seed", "7", "--server",
                               "http://127.0.0.1:8080"});
  ASSERT_TRUE(ok.error.empty()) << ok.error;
  EXPECT_EQ(ok.options.width, 540);
  // The address was given without its final slash, so this shows the parser adding it.
  EXPECT_EQ(ok.options.server, "http://127.0.0.1:8080/") << "the root ends in /";
  // No screen was passed, so this is the default.
  EXPECT_EQ(ok.options.screen, "HomeScene");
  EXPECT_TRUE(ok.options.parentalGate) << "on unless a grown-up turns it off";
  auto off = app::parseOptions({"--parental-gate", "off", "--app-id", "com.vivo.kids"});
  ASSERT_TRUE(off.error.empty()) << off.error;
  EXPECT_FALSE(off.options.parentalGate);
  EXPECT_EQ(off.options.appIdentifier, "com.vivo.kids");
  // Each list must be refused by itself. They cover a size in the right form but out of range,
  // values that do not parse or are not allowed, an unknown flag, and flags that end the list
  // without their value.
  for (auto bad : std::vector<std::vector<std::string>>{
           {"--size", "10x10"}, {"--size", "axb"}, {"--dt", "0"}, {"--seed", "-1"}, {"--replay"},
           {"--server", "ftp://x/"}, {"--bogus"},
           {"--parental-gate"}, {"--parental-gate", "no"}, {"--app-id"}}) {
    EXPECT_FALSE(app::parseOptions(bad).error.empty()) << bad[0];
  }
}
