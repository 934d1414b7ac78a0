/*
 * Drives Button with simulated presses and taps on a small node tree. Handlers append to one
 * shared log, so comparing the log checks both which handlers ran and in what order. After a press
 * or release the tests call frames() before looking at the result, while click() runs the click
 * handlers without a pointer. The last test copies a template to see that a handler bound to a
 * component follows the copy.
 */
#include "platform/core/controller.h"
#include "platform/input/pointer_fixture.h"
#include "platform/ui/button.h"

namespace enginetest {
namespace {

using Strings = std::vector<std::string>;
using ButtonTest = PointerFixture;

TEST_F(ButtonTest, TapRunsHandlersInOrderAndTintsWhilePressed) {
  Node* n = panel(root, "btn", {0, 0}, {100, 60});
  auto* b = n->add<Button>();
  b->targetGraphic = n->get<TestGraphic>();
  b->onClick.add("OnSelectMode", "Fill", [&] { log.push_back("fill"); });
  b->onClick.add([&] { log.push_back("sound"); });
  b->onPress.add([&] { log.push_back("press"); });
  b->onRelease.add([&] { log.push_back("release"); });

  input.press(0, px(0, 0));
  frames();
  EXPECT_EQ(n->get<TestGraphic>()->color, (Color{0.78f, 0.78f, 0.78f, 1}));
  input.release(0, px(0, 0));
  frames();
  EXPECT_EQ(n->get<TestGraphic>()->color, Color::white());
  // The click handlers come after onRelease and run in the order they were added.
  EXPECT_EQ(log, (Strings{"press", "release", "fill", "sound"}));
  EXPECT_TRUE(b->onClick.bindsTo("OnSelectMode", "Fill"));
  // The operation alone is not enough; the argument has to match too.
  EXPECT_FALSE(b->onClick.bindsTo("OnSelectMode", "Free"));
}

TEST_F(ButtonTest, NotInteractableTakesNoTapButStillBlocks) {
  Node* under = panel(root, "under", {0, 0}, {200, 200});
  recorder(under, "under");
  Node* n = panel(under, "btn", {0, 0}, {100, 60});
  auto* b = n->add<Button>();
  b->onClick.add([&] { log.push_back("click"); });
  for (int way = 0; way < 2; ++way) {
    SCOPED_TRACE(way);
    // The first pass turns off the button and the second its OpacityGroup, so either one alone
    // must be enough to stop the click.
    b->interactable = way != 0;
    auto* group = n->get<OpacityGroup>() ? n->get<OpacityGroup>() : n->add<OpacityGroup>();
    group->interactable = way == 0;
    log.clear();
    tap(px(0, 0));
    // The parent's recorder writes to the same log, so an empty log also shows that the tap did
    // not fall through to the node underneath.
    EXPECT_TRUE(log.empty());
    b->click();
    EXPECT_TRUE(log.empty());
  }
  // A handler that hides its own button mid-list does not stop the rest.
  b->interactable = true;
  n->get<OpacityGroup>()->interactable = true;
  b->onClick.removeAll();
  b->onClick.add([&] { n->setActive(false); });
  b->onClick.add([&] { log.push_back("after"); });
  tap(px(0, 0));
  EXPECT_EQ(log, (Strings{"after"}));
}

class Owner : public ComponentOf<Owner, Controller> {
 public:
  const char* typeName() const override { return "Owner"; }
  std::vector<std::string>* log = nullptr;
  std::string name;
  void go(const std::string& arg) { log->push_back(name + ":" + arg); }
};

TEST_F(ButtonTest, CloneKeepsHandlerNamesAndPointsTargetsAtTheCopy) {
  Node* tmpl = engine.makeTemplate("cell");
  tmpl->rect().sizeDelta = {100, 100};
  auto* g = tmpl->add<TestGraphic>();
  auto* owner = tmpl->add<Owner>();
  owner->log = &log;
  owner->name = "template";
  auto* b = tmpl->add<Button>();
  b->targetGraphic = g;
  // The handler receives its Owner as a parameter and does not capture the pointer; a captured one
  // would still reach the template's Owner after copying.
  b->onClick.add(owner, "GoGamePage", "3", [](Owner& o) { o.go("3"); });
  b->onClick.add("PlayBtnSound", [&] { log.push_back("sound"); });

  Node* copy = engine.instantiate(*tmpl, root);
  // Only the name is changed. The log pointer came over from the template, so both owners write to
  // the same log.
  copy->get<Owner>()->name = "copy";
  auto* cb = copy->get<Button>();
  ASSERT_EQ(cb->onClick.size(), 2u);
  EXPECT_EQ(cb->onClick.handlers()[0].operation, "GoGamePage");
  EXPECT_EQ(cb->onClick.handlers()[0].argument, "3");
  EXPECT_EQ(cb->onClick.operationNames(), (Strings{"GoGamePage(3)", "PlayBtnSound"}));
  EXPECT_EQ(cb->targetGraphic.get(), copy->get<TestGraphic>());
  tap(px(0, 0));
  EXPECT_EQ(log, (Strings{"copy:3", "sound"}));

  // A handler whose target is gone is skipped.
  log.clear();
  // Only the handler bound to Owner drops out; the one added without a target still runs.
  copy->removeComponent(copy->get<Owner>());
  cb->click();
  EXPECT_EQ(log, (Strings{"sound"}));
}

}  // namespace
}  // namespace enginetest
