// A clone's references must all have left its template: a Ref that its component does not declare
// in fields() is copied as it stands and keeps pointing at the original. Every screen is opened,
// then cloned whole (roots and templates together) and every reference its copies hold is checked.
#include <gtest/gtest.h>

#include <unordered_set>

#include "app/screen_table.h"
#include "app/wiring.h"
#include "platform/core/controller.h"
#include "platform/core/fields.h"
#include "test_game.h"

namespace {

using engine::Node;
using engine::Object;

void collect(const Node& n, std::unordered_set<const Object*>& out) {
  out.insert(&n);
  for (auto& c : n.components()) out.insert(c.get());
  for (auto& ch : n.children()) collect(*ch, out);
}

std::string describe(const Object* o) {
  if (auto* n = dynamic_cast<const Node*>(o)) return n->path();
  if (auto* c = dynamic_cast<const engine::Component*>(o))
    return std::string(c->typeName()) + " on " + (c->node() ? c->node()->path() : "?");
  return "?";
}

// "Component on path -> target" for each reference of the copies that still points into the originals.
std::vector<std::string> referencesLeftBehind(const std::vector<const Node*>& originals) {
  std::unordered_set<const Object*> inside;
  for (const Node* n : originals) collect(*n, inside);
  engine::RefCensus census;
  auto copies = Node::cloneTrees(originals);
  std::vector<std::string> out;
  for (auto& [ref, owner] : census.refs())
    if (inside.count(ref->target())) out.push_back(describe(owner) + " -> " + describe(ref->target()));
  return out;
}

struct Declared : engine::ComponentOf<Declared, engine::Controller> {
  const char* typeName() const override { return "Declared"; }
  engine::Ref<Node> part;
  std::vector<engine::Ref<Node>> parts;
  void fields(engine::Fields& f) override { f("part", part)("parts", parts); }
};
struct Forgotten : engine::ComponentOf<Forgotten, Declared> {
  const char* typeName() const override { return "Forgotten"; }
  engine::Ref<Node> undeclared;
};

TEST(ScreenClones, AnUndeclaredReferenceIsFoundAndDeclaredOnesFollow) {
  engine::Engine e;
  Node* t = e.makeTemplate("T");
  Node* child = t->createChild("child");
  auto* declared = t->add<Declared>();
  declared->part = child;
  declared->parts = {child, child};
  EXPECT_TRUE(referencesLeftBehind({t}).empty());

  auto* forgotten = child->add<Forgotten>();
  forgotten->part = t;
  forgotten->undeclared = t;
  EXPECT_EQ(referencesLeftBehind({t}), std::vector<std::string>{"Forgotten on T/child -> T"});
}

// Every screen of the table, so screens added later are covered as they land.
TEST(ScreenClones, ClonesOfEveryScreenLeaveNoReferenceInTheirTemplate) {
  engine::Engine table;
  app::registerScreens(table);
  for (const std::string& screen : table.screens().names()) {
    SCOPED_TRACE(screen);
    app::SharedWiring shared;
    enginetest::TestGame game({.width = 540, .height = 960});
    shared.wire(game.game());
    app::registerScreens(game.engine());
    ASSERT_TRUE(game.open(screen));
    game.runFor(1.0);  // listings, wheels and panels are built by then
    // The whole screen as one clone: its controllers refer across roots and into templates.
    std::vector<const Node*> screenNodes;
    for (auto* list : {&game.engine().roots(), &game.engine().templates()})
      for (auto& n : *list) screenNodes.push_back(n.get());
    const auto left = referencesLeftBehind(screenNodes);
    std::string list;
    for (auto& l : left) list += "\n  " + l;
    EXPECT_TRUE(left.empty()) << left.size() << " references left in the original:" << list;
  }
}

}  // namespace
