/*
 * Looks up controls by the operation name bound to their events and then operates them from code.
 * The bindings made with add() are what findControlByOperation searches, and clickControl and
 * slideControl return whether the control accepted the action. The second test checks the screen
 * point computed for a node.
 */
#include "platform/input/pointer_fixture.h"
#include "platform/ui/button.h"
#include "platform/ui/control_lookup.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"

namespace enginetest {
namespace {

using Strings = std::vector<std::string>;
using LookupTest = PointerFixture;

TEST_F(LookupTest, FindsShownControlsByOperationAndArgument) {
  auto button = [&](const char* name, const char* arg) {
    auto* b = panel(root, name, {0, 0}, {50, 50})->add<Button>();
    // arg is captured by value because the handler runs long after this helper has returned; the
    // string literals themselves live on.
    b->onClick.add("OnSelectMode", arg, [this, arg] { log.push_back(arg); });
    return b;
  };
  // Created first with the same binding as fill, so finding fill below shows that an inactive node
  // is passed over.
  Button* hidden = button("hiddenFill", "Fill");
  hidden->node()->setActive(false);
  Button* fill = button("fill", "Fill");
  Button* free = button("free", "Free");
  Button* off = button("off", "Magic");
  off->interactable = false;
  auto* toggle = panel(root, "toggle", {0, 0}, {50, 50})->add<Toggle>();
  toggle->onValueChanged.add("OnToggleClick", [&](Toggle&, bool on) { log.push_back(on ? "on" : "off"); });
  auto* slider = panel(root, "slider", {0, 0}, {200, 20})->add<Slider>();
  slider->onValueChanged.add("UpdateLineWidth", [&](float v) { log.push_back(std::to_string(v)); });

  EXPECT_EQ(findControlByOperation(engine, "OnSelectMode", "Fill"), fill);
  // Without an argument, a binding with any argument matches, and the first usable control is
  // returned.
  EXPECT_EQ(findControlByOperation(engine, "OnSelectMode"), fill);
  EXPECT_EQ(findControlByOperation(engine, "OnSelectMode", "Free"), free);
  // The binding exists, but its button is not interactable, so it is not offered.
  EXPECT_EQ(findControlByOperation(engine, "OnSelectMode", "Magic"), nullptr);
  EXPECT_EQ(findControlByOperation(engine, "Nothing"), nullptr);
  EXPECT_EQ(findControlByOperation(engine, "OnToggleClick"), toggle);

  EXPECT_TRUE(clickControl(engine, *free));
  EXPECT_TRUE(clickControl(engine, *toggle));
  EXPECT_FALSE(clickControl(engine, *slider));
  EXPECT_TRUE(slideControl(engine, *slider, 0.5f));
  EXPECT_FALSE(slideControl(engine, *free, 0.5f));
  // The two refused calls leave no entry.
  EXPECT_EQ(log, (Strings{"Free", "on", std::to_string(0.5f)}));
  EXPECT_EQ(slider->value(), 0.5f);
}

TEST_F(LookupTest, ScreenPointOfANodeIsWhereATapHitsIt) {
  Node* n = panel(root, "n", {100, -200}, {40, 40});
  EXPECT_EQ(screenPointOfNode(engine, *n), px(100, -200));
  // The offset is added to the node's position: 100 + 20 and -200 + 20.
  EXPECT_EQ(screenPointOfNode(engine, *n, Vector2{20, 20}), px(120, -180));
}

}  // namespace
}  // namespace enginetest
