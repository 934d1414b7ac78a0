/*
 * Drives a toggle, a toggle group and a slider with simulated pointer input and direct setter
 * calls, then checks their state and the reports their callbacks collected. The toggle tests write
 * to the fixture's log, the track test to a local vector. Presses, moves and releases are each
 * followed by frames() so that they are handled before the next step.
 */
#include "platform/input/pointer_fixture.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"

namespace enginetest {
namespace {

using Strings = std::vector<std::string>;
using ToggleTest = PointerFixture;
using SliderTest = PointerFixture;

TEST_F(ToggleTest, TapFlipsAndReportsAndShowsItsGraphic) {
  Node* n = panel(root, "t", {0, 0}, {80, 80});
  Node* check = panel(n, "check", {0, 0}, {40, 40});
  // The graphic covers the spot the taps land on, so it leaves raycasting and the toggle's own
  // panel takes the hit.
  check->get<TestGraphic>()->raycastTarget = false;
  auto* t = n->add<Toggle>();
  t->graphic = check->get<TestGraphic>();
  t->onValueChanged.add("OnToggleClick", [&](Toggle& tt, bool on) {
    log.push_back(tt.node()->name + (on ? " on" : " off"));
  });
  tap(px(0, 0));
  EXPECT_TRUE(t->isOn());
  EXPECT_TRUE(check->get<TestGraphic>()->enabled);
  tap(px(0, 0));
  EXPECT_FALSE(check->get<TestGraphic>()->enabled);
  // A second argument of false turns the toggle on silently, which is why the log still ends at "t
  // off".
  t->setIsOn(true, false);
  t->setIsOn(true);  // no change, no report
  EXPECT_EQ(log, (Strings{"t on", "t off"}));
}

TEST_F(ToggleTest, GroupKeepsOneOn) {
  Node* groupNode = root->createChild("modes");
  auto* group = groupNode->add<ToggleGroup>();
  Toggle* draw = panel(groupNode, "Draw", {-100, 0}, {80, 80})->add<Toggle>();
  Toggle* puzzle = panel(groupNode, "Puzzle", {100, 0}, {80, 80})->add<Toggle>();
  for (Toggle* t : {draw, puzzle}) {
    t->group = group;
    t->onValueChanged.add([&](Toggle& tt, bool on) { log.push_back(tt.node()->name + (on ? " on" : " off")); });
  }
  draw->setIsOn(true);
  // Turning Puzzle on makes the group turn Draw off first: "Draw off" precedes "Puzzle on" in the
  // log.
  tap(px(100, 0));
  EXPECT_TRUE(puzzle->isOn());
  EXPECT_FALSE(draw->isOn());
  // A tap on the toggle that is on keeps it on and reports on again.
  tap(px(100, 0));
  EXPECT_TRUE(puzzle->isOn());
  // While allowSwitchOff is unset the group refuses to lose its last lit toggle, and the refusal
  // adds nothing to the log.
  puzzle->setIsOn(false);
  EXPECT_TRUE(puzzle->isOn());
  EXPECT_EQ(log, (Strings{"Draw on", "Draw off", "Puzzle on", "Puzzle on"}));

  group->allowSwitchOff = true;
  tap(px(100, 0));
  EXPECT_FALSE(puzzle->isOn());
}

TEST_F(SliderTest, FingerSetsTheValueAlongItsTrack) {
  Node* n = panel(root, "lineWidthSlider", {0, 0}, {200, 40});
  Node* handle = panel(n, "handle", {0, 0}, {20, 20});
  auto* s = n->add<Slider>();
  s->handleRect = handle;
  std::vector<float> values;
  s->onValueChanged.add("UpdateLineWidth", [&](float v) { values.push_back(v); });

  // The track runs from -100 to 100, so 50 gives (50 + 100) / 200 = 0.75.
  input.press(0, px(50, 0));  // three quarters along
  frames();
  EXPECT_FLOAT_EQ(s->value(), 0.75f);
  EXPECT_FLOAT_EQ(handle->rect().anchorMin.x, 0.75f);
  input.move(0, px(-150, 5));  // beyond the left end: clamped
  frames();
  input.release(0, px(-150, 5));
  frames();
  EXPECT_EQ(values, (std::vector<float>{0.75f, 0.0f}));

  s->setValue(0.5f, false);
  EXPECT_EQ(values.size(), 2u);
  s->minValue = 1;
  s->maxValue = 31;
  s->wholeNumbers = true;
  s->setValue(40);
  EXPECT_EQ(s->value(), 31);
  // NaN falls back to minValue instead of being stored.
  s->setValue(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(s->value(), 1);
  // The middle of the track is 1 + 0.5 × 30 = 16; asking does not set it, as the value is still 1
  // below.
  EXPECT_FLOAT_EQ(s->valueAtScreenPoint(px(0, 0)), 16);

  s->interactable = false;
  tap(px(-50, 0));
  EXPECT_EQ(s->value(), 1);
}

TEST_F(SliderTest, VerticalAndReversedDirections) {
  Node* n = panel(root, "s", {0, 0}, {40, 200});
  auto* s = n->add<Slider>();
  s->direction = Slider::Direction::TopToBottom;
  // With y upwards, 50 lies 150 of 200 units from the bottom and 50 from the top: 0.75 or 0.25 by
  // direction.
  EXPECT_FLOAT_EQ(s->valueAtScreenPoint(px(0, 50)), 0.25f);
  s->direction = Slider::Direction::BottomToTop;
  EXPECT_FLOAT_EQ(s->valueAtScreenPoint(px(0, 50)), 0.75f);
  const Vector2 p = s->screenPointForValue(0.75f);
  EXPECT_NEAR(p.y, px(0, 50).y, 1e-3);
}

}  // namespace
}  // namespace enginetest
