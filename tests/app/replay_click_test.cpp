// A replay's click taps a control only where a finger would reach it: one scrolled out of view,
// off the screen or under another control is refused with exit 2, never tapped through.
#include <gtest/gtest.h>

#include "app/replay_runner.h"
#include "platform/render/camera.h"
#include "platform/render/image.h"
#include "platform/render/rect_mask.h"
#include "platform/ui/button.h"
#include "test_game.h"

namespace {

using namespace engine;

// The Image is what lets a plain box such as Cover catch the pointer. Positions are offsets from
// the parent's centre, so {0, 0} on the canvas lands at (270, 480) on a 540 by 960 screen.
Node* box(Node* parent, const char* name, Vector2 at, Vector2 size) {
  Node* n = parent->createChild(name);
  n->rect().anchoredPosition = at;
  n->rect().sizeDelta = size;
  n->add<Image>();
  return n;
}

void buildScreen(Engine& e) {
  e.createRoot("Main Camera")->add<Camera>();
  Node* canvas = e.createRoot("Canvas");
  canvas->add<Canvas>();
  canvas->rect();
  // Each tap leaves a log line, which is how the test tells a real tap from a refusal.
  auto button = [&e](Node* n, const char* op) {
    n->add<Button>()->onClick.add(op, [&e, op] { e.log().line(std::string("tapped ") + op); });
  };
  Node* free = box(canvas, "Free", {0, 300}, {100, 100});
  button(free, "Free");
  box(free, "Label", {0, 0}, {40, 40});  // a child over the button's centre still reaches it
  button(box(canvas, "Under", {0, 0}, {100, 100}), "Under");
  button(box(canvas, "TwinUnder", {0, 50}, {50, 50}), "Twin");
  // Added after Under and TwinUnder, so it lies above them; reaching 100 units each way, it hides
  // both centres but leaves Free and the second Twin clear.
  box(canvas, "Cover", {0, 0}, {200, 200});
  button(box(canvas, "Twin", {-150, 300}, {100, 100}), "Twin");  // the same operation, within reach
  button(box(canvas, "Away", {0, 2000}, {100, 100}), "Away");
  Node* view = box(canvas, "View", {0, -300}, {200, 100});
  view->add<RectMask>();
  Node* content = view->createChild("Content");
  content->rect();
  // Its centre is 150 above the middle of a view that reaches only 50 up, so the mask clips it. It
  // would still be on the screen and clear of Cover, which makes scrolling the only reason for
  // refusal.
  button(box(content, "Scrolled", {0, 150}, {100, 100}), "Scrolled");
}

TEST(ReplayClick, RefusesControlsAFingerCouldNotReach) {
  // Script line, expected exit code and a fragment of the message. An empty fragment matches any
  // message, so the accepted rows rest on the exit code and the log.
  const std::tuple<const char*, int, const char*> rows[] = {
      {"click @Free", 0, ""},
      {"click Canvas/Free", 0, ""},
      {"click @Twin", 0, ""},
      {"click @Under", 2, "line 1: \"@Under\" is covered at (270, 480) by \"Canvas/Cover\""},
      {"click Canvas/Under", 2, "\"Canvas/Under\" is covered"},
      {"click @Away", 2, "\"@Away\" is not on screen: its centre is at"},
      {"click @Scrolled", 2, "\"@Scrolled\" is not on screen: scrolled out of view"},
  };
  for (auto [line, code, message] : rows) {
    // A fresh game for each row keeps one row's tap out of the next row's log.
    enginetest::TestGame game({.width = 540, .height = 960});
    game.engine().screens().add("Probe", buildScreen);
    ASSERT_TRUE(game.open("Probe"));
    const auto script = app::parseReplay(line);
    ASSERT_TRUE(script.ok()) << script.error;
    const auto outcome = app::runReplay(game.game(), script.commands, "");
    EXPECT_EQ(outcome.exitCode, code) << line << ": " << outcome.message;
    EXPECT_NE(outcome.message.find(message), std::string::npos) << line << ": " << outcome.message;
    // Holds in both directions: an accepted click must have tapped something, and a refused one
    // must have tapped nothing, not even the control on top.
    EXPECT_EQ(game.log().contains("tapped"), code == 0) << line;
  }
}

}  // namespace
