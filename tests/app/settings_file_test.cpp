/*
 * Runs settings text through the parser and checks both halves of its result: the values read and
 * the list of problems found. A bad value costs only itself, while text that cannot be parsed
 * costs every value, and a file that is absent counts as no problem at all. The last test is
 * separate from parsing: it sets a window size and a widest shape by hand and checks the screen
 * size worked out from them.
 */
#include <gtest/gtest.h>

#include "app/settings_file.h"
#include "platform/core/settings.h"

using app::parseSettings;

TEST(SettingsFile, ReadsEveryKey) {
  const auto s = parseSettings(
      "# a parent's file\n"
      "content_server = \"https://pictures.example/root\"\n"
      "fullscreen = true\nstart_muted = true\nkeep_works = false\nparental_gate = false\n"
      "privacy_address = \"https://example.org/privacy\"\napp_identifier = \"org.example.kids\"\n",
      "settings.toml");
  EXPECT_TRUE(s.problems.empty());
  EXPECT_EQ(s.contentServer, "https://pictures.example/root/");  // the game asks below a root ending in "/"
  EXPECT_EQ(s.fullscreen, true);
  EXPECT_EQ(s.startMuted, true);
  EXPECT_EQ(s.keepWorks, false);
  EXPECT_EQ(s.parentalGate, false);
  EXPECT_EQ(s.privacyAddress, "https://example.org/privacy");
  EXPECT_EQ(s.appIdentifier, "org.example.kids");
}

// Each bad value is named with its line, and only that value falls back to its default.
TEST(SettingsFile, BadValuesNameTheirLineAndKeepDefaults) {
  // The problem is matched as a fragment, so a message may carry on after it without failing the
  // case.
  struct Case {
    const char* text;
    const char* problem;
  };
  const Case cases[] = {
      {"fullscreen = \"yes\"", "settings.toml line 2: fullscreen takes true or false; the default is used"},
      {"content_server = \"ftp://x/\"", "line 2: content_server takes an http://, https:// or file:/// address"},
      {"privacy_address = \"file:///etc/passwd\"", "line 2: privacy_address takes an http:// or https:// address"},
      {"app_identifier = \"a b/../c\"", "line 2: app_identifier takes a name of letters"},
      {"colour = 3", "line 2: unknown setting \"colour\" is ignored"},
  };
  for (const Case& c : cases) {
    const auto s = parseSettings(std::string("start_muted = true\n") + c.text + "\n", "settings.toml");
    ASSERT_EQ(s.problems.size(), 1u) << c.text;
    EXPECT_NE(s.problems[0].find(c.problem), std::string::npos) << s.problems[0];
    EXPECT_EQ(s.startMuted, true) << c.text;  // the good line still counts
    EXPECT_FALSE(s.fullscreen || s.contentServer || s.privacyAddress || s.appIdentifier) << c.text;
  }
}

TEST(SettingsFile, BrokenFileKeepsEveryDefault) {
  const auto s = parseSettings("fullscreen = true\nstart_muted = \n", "settings.toml");
  ASSERT_EQ(s.problems.size(), 1u);
  EXPECT_NE(s.problems[0].find("settings.toml line 2"), std::string::npos) << s.problems[0];
  EXPECT_FALSE(s.fullscreen);
  EXPECT_TRUE(app::readSettingsFile("/nonexistent/glimmerby/settings.toml").problems.empty());
}

// A portrait design in a window: centred with borders when the window is wider, whole otherwise.
TEST(ScreenShape, FitsTheDesignIntoTheWindow) {
  // A widest shape of 0 means no limit, so the 1600 wide window is used in full.
  struct Case {
    int w, h;
    float widest;
    int screenW;
  };
  // With 9/16, a height of 900 allows 506.25, cut to 506. A height of 1920 allows exactly 1080, so
  // the 1081 window loses a single column.
  for (const Case c : {Case{1600, 900, 9.0f / 16, 506}, Case{900, 1600, 9.0f / 16, 900}, Case{1600, 900, 0, 1600},
                       Case{1080, 1920, 9.0f / 16, 1080}, Case{1081, 1920, 9.0f / 16, 1080}}) {
    engine::Settings s;
    s.windowWidth = c.w;
    s.windowHeight = c.h;
    s.widestAspect = c.widest;
    s.fitScreenToWindow();
    EXPECT_EQ(s.screenWidth, c.screenW) << c.w << "x" << c.h;
    EXPECT_EQ(s.screenHeight, c.h);
  }
}
