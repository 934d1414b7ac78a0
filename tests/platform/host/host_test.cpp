#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/host/desktop_host.h"
#include "platform/host/recording_host.h"

using namespace engine;

namespace {

TEST(DesktopHost, AnswersAndActions) {
  Engine engine;
  engine.log().setEchoToStderr(false);
  engine.settings().hostChannel = "test-channel";
  engine.settings().privacyAddress = "https://example.test/privacy";
  std::vector<std::string> opened;
  // Takes the place of the browser: it notes the address and reports success, so the test opens
  // nothing.
  DesktopHost host(engine, [&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  // The calls go through the base interface, the way code that knows only a NativeHost makes them.
  NativeHost& h = host;

  EXPECT_EQ(h.callString("GetChannel"), "test-channel");
  EXPECT_TRUE(h.callBool("GetLoginFlag"));
  h.call("GoPrivacy");
  h.call("GoPrivacy", 1);  // both forms are accepted
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.test/privacy", "https://example.test/privacy"}));

  // Only the first entry spells out std::pair; it settles the element type for the bare braces
  // after it.
  for (auto [method, arg] : {std::pair{"AddBannerAds", 1}, {"DestoryAds", 1}, {"ShowInt", 1}, {"GoMoreGame", 1}}) h.call(method, arg);
  h.call("loginVivoAccount");
  EXPECT_FALSE(engine.quitRequested()) << "none of the others ends the app";
  EXPECT_TRUE(engine.log().contains("AddBannerAds(1)"));
  EXPECT_EQ(h.callString("Unknown"), "");
  EXPECT_FALSE(h.callBool("Unknown"));

  h.call("DoExit");
  EXPECT_TRUE(engine.quitRequested());
}

TEST(DesktopHost, FailedBrowserIsLogged) {
  Engine engine;
  engine.log().setEchoToStderr(false);
  // An opener that returns false stands for a browser that would not start; the host has to log
  // that, since call() gives the caller no result.
  DesktopHost host(engine, [](const std::string&) { return false; });
  host.call("GoPrivacy");
  EXPECT_TRUE(engine.log().contains("cannot open the privacy page"));
}

TEST(RecordingHost, RecordsEveryCallAndAnswersWhatWasSet) {
  RecordingHost host;
  host.answerString("GetChannel", "vivo");
  host.answerBool("GetLoginFlag", true);
  std::vector<std::string> seen;
  host.onCall = [&](const RecordingHost::Call& c) { seen.push_back(c.method); };

  EXPECT_EQ(host.callString("GetChannel"), "vivo");
  EXPECT_TRUE(host.callBool("GetLoginFlag"));
  EXPECT_FALSE(host.callBool("Other"));
  EXPECT_EQ(host.callString("Other"), "");
  host.call("GoPrivacy");
  host.call("ShowInt", 1);

  using K = RecordingHost::Call::Kind;
  // The kind is part of the record, so the two calls to "Other", one for a bool and one for a
  // string, stay distinct. A call without an argument keeps an empty optional, not a zero.
  const std::vector<RecordingHost::Call> expected = {
      {"GetChannel", std::nullopt, K::String}, {"GetLoginFlag", std::nullopt, K::Bool},
      {"Other", std::nullopt, K::Bool},        {"Other", std::nullopt, K::String},
      {"GoPrivacy", std::nullopt, K::Plain},   {"ShowInt", 1, K::Plain},
  };
  EXPECT_EQ(host.calls(), expected);
  // Counting goes by method name alone, so both kinds of call to "Other" are included.
  EXPECT_EQ(host.count("Other"), 2u);
  EXPECT_EQ(seen.size(), 6u);
  host.clear();
  EXPECT_TRUE(host.calls().empty());
}

}  // namespace
