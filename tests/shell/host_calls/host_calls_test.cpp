// Every call the game makes on the native host goes by its exact name and argument, and a host
// that fails or is missing ends the calling operation with a log line instead of a crash.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/host/recording_host.h"
#include "shell/host_calls/ads_manager.h"
#include "shell/host_calls/host_call.h"
#include "shell/host_calls/host_methods.h"

namespace {

using Call = engine::RecordingHost::Call;
using Kind = Call::Kind;
using Pelanor::AdsManager;
using Pelanor::HostCall;
namespace m = Pelanor::hostMethods;

// A host call as RecordingHost records it.
inline Call plain(std::string method, std::optional<int> argument = std::nullopt) {
  Call c;
  c.method = std::move(method);
  c.argument = argument;
  return c;
}
inline Call asking(std::string method, Kind kind) {
  Call c = plain(std::move(method));
  c.kind = kind;
  return c;
}

// An engine with a recording host plugged in, so each test can compare what reached the host with
// what it asked for. Both are new for every test, so records and log lines start empty.
struct HostCalls : ::testing::Test {
  engine::Engine engine;
  engine::RecordingHost host;
  void SetUp() override {
    engine.log().setEchoToStderr(false);
    engine.provide<engine::NativeHost>(&host);
  }
  bool logged(const std::string& text) {
    for (auto& l : engine.log().lines())
      if (l.find(text) != std::string::npos) return true;
    return false;
  }
};

// The host knows its methods by their text, so the spellings below, "DestoryAds" and "ShowInt"
// among them, are part of the contract and must not be tidied up on one side alone.
TEST_F(HostCalls, EveryCallGoesByItsExactNameAndArgument) {
  host.answerString("GetChannel", "huawei");
  host.answerBool("GetLoginFlag", true);
  EXPECT_EQ(HostCall::callString(engine, m::GetChannel), "huawei");
  // The result is an optional, and an empty one never equals true, so this checks both that the
  // call succeeded and what it answered.
  EXPECT_EQ(HostCall::callBool(engine, m::GetLoginFlag), true);
  EXPECT_TRUE(HostCall::call(engine, m::loginVivoAccount));
  EXPECT_TRUE(HostCall::call(engine, m::DoExit));
  EXPECT_TRUE(HostCall::call(engine, m::GoPrivacy));
  EXPECT_TRUE(HostCall::call(engine, m::GoPrivacy, 1));
  EXPECT_TRUE(HostCall::call(engine, m::GoMoreGame, 1));
  EXPECT_TRUE(AdsManager::InitBanner(engine));
  EXPECT_TRUE(AdsManager::DestoryBanner(engine));
  EXPECT_TRUE(AdsManager::ShowIntl(engine, 1));
  // A second value shows that ShowIntl passes on its caller's argument. The banner calls take none
  // from the caller and send 1 themselves.
  EXPECT_TRUE(AdsManager::ShowIntl(engine, 7));
  const std::vector<Call> expected = {
      asking("GetChannel", Kind::String), asking("GetLoginFlag", Kind::Bool), plain("loginVivoAccount"),
      plain("DoExit"), plain("GoPrivacy"), plain("GoPrivacy", 1), plain("GoMoreGame", 1),
      plain("AddBannerAds", 1), plain("DestoryAds", 1), plain("ShowInt", 1), plain("ShowInt", 7),
  };
  // The comparison covers order as well as content, so an extra, missing or swapped call fails it.
  EXPECT_EQ(host.calls(), expected);
}

// An empty optional keeps a failed question apart from a real answer of false, so the caller can
// treat the two differently.
TEST_F(HostCalls, AnErrorInsideTheHostIsLoggedAndReportedAsFailed) {
  host.onCall = [](const Call& c) {
    if (c.method != "ShowInt") throw std::runtime_error("activity gone");
    // Catching std::exception would let this int through. Such an error has no message to log,
    // which is why the check below looks only for "ShowInt failed".
    throw 42;  // not even an exception type
  };
  EXPECT_FALSE(HostCall::callString(engine, m::GetChannel).has_value());
  EXPECT_FALSE(HostCall::callBool(engine, m::GetLoginFlag).has_value());
  EXPECT_FALSE(AdsManager::InitBanner(engine));
  EXPECT_FALSE(AdsManager::ShowIntl(engine, 1));
  EXPECT_TRUE(logged("GetChannel failed: activity gone"));
  EXPECT_TRUE(logged("AddBannerAds failed: activity gone"));
  EXPECT_TRUE(logged("ShowInt failed"));
  // The host records a call even when it then throws, so the four attempts above leave four
  // entries; a retry would make it more.
  EXPECT_EQ(host.calls().size(), 4u);  // each made once: nothing is retried
}

// A separate engine is used because the fixture's own already has a host. Each of the three
// attempts must leave exactly one log line, and a missing host must come back as a failure, not as
// an exception.
TEST_F(HostCalls, WithoutAHostNothingIsCalledAndTheCallerIsTold) {
  engine::Engine bare;
  bare.log().setEchoToStderr(false);
  EXPECT_FALSE(HostCall::call(bare, m::DoExit));
  EXPECT_FALSE(AdsManager::DestoryBanner(bare));
  EXPECT_FALSE(HostCall::callString(bare, m::GetChannel).has_value());
  EXPECT_EQ(bare.log().lines().size(), 3u);
}

}  // namespace
