// The engine keeps its lists of live components between frames: after every kind of tree change
// they must read as a fresh walk of the tree would, in tree order.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "recorder.h"

using namespace engine;
using enginetest::calls;
using enginetest::Recorder;

namespace {

std::vector<std::string> labels(const std::vector<Recorder*>& rs) {
  std::vector<std::string> out;
  for (auto* r : rs) out.push_back(r->label);
  return out;
}

// What the tree holds now, walked afresh.
std::vector<std::string> walked(const Engine& e) {
  std::vector<Recorder*> rs;
  // With false the walk leaves out what sits under hidden nodes, which matches the live list in
  // the row that hides b.
  for (auto& root : e.roots()) root->getAllInChildren<Recorder>(rs, false);
  return labels(rs);
}

// root (a, b (c)), a recorder on each.
struct Scene {
  Engine engine;
  // These pointers are borrowed from the engine's tree, so a change that destroys or drops a node
  // leaves its pointer unusable afterwards.
  Node* root = nullptr;
  Node *a = nullptr, *b = nullptr, *c = nullptr;
  Scene() {
    calls().clear();
    engine.log().setEchoToStderr(false);
    engine.clock().setFixedFrame(1.0 / 60);
    root = engine.createRoot("root");
    root->add<Recorder>("root");
    a = root->createChild("a");
    a->add<Recorder>("a");
    b = root->createChild("b");
    b->add<Recorder>("b");
    c = b->createChild("c");
    c->add<Recorder>("c");
  }
};

// Taking Scene as a base builds the tree in the constructor and lets the tests name a, b and c
// directly.
struct LiveLists : ::testing::Test, Scene {};

TEST(LiveListsAfterChanges, EveryTreeChangeIsSeenInTreeOrder) {
  struct Change {
    // One kind of tree change, with the labels a live list must show after it, in tree order.
    const char* what;
    std::function<void(Scene&)> apply;
    std::vector<std::string> expected;
  };
  const std::vector<Change> changes = {
      {"a child added to an earlier node", [](Scene& t) { t.a->createChild("a2")->add<Recorder>("a2"); },
       {"root", "a", "a2", "b", "c"}},
      {"a node moved in front of its sibling", [](Scene& t) { t.b->setSiblingIndex(0); }, {"root", "b", "c", "a"}},
      {"a node moved under another", [](Scene& t) { t.c->setParent(t.a); }, {"root", "a", "c", "b"}},
      {"a node hidden", [](Scene& t) { t.b->setActive(false); }, {"root", "a"}},
      {"a hidden node shown again",
       [](Scene& t) {
         // Asking for the list while b is hidden makes the engine build one without b and c.
         // Showing b must then replace that list too; without the request in between, a missed
         // update on showing could pass unnoticed.
         t.b->setActive(false);
         (void)t.engine.liveComponents<Recorder>();
         t.b->setActive(true);
       },
       {"root", "a", "b", "c"}},
      {"a component added", [](Scene& t) { t.a->add<Recorder>("a+"); }, {"root", "a", "a+", "b", "c"}},
      {"a component removed", [](Scene& t) { t.b->removeComponent(t.b->get<Recorder>()); }, {"root", "a", "c"}},
      {"a node destroyed",
       [](Scene& t) {
         // destroy() alone leaves the node in the tree until a safe point, so the flush applies it
         // here without running a frame.
         t.b->destroy();
         t.engine.flushDestroyed();
       },
       {"root", "a"}},
      {"a node detached and dropped", [](Scene& t) { t.a->detach(); }, {"root", "b", "c"}},
      {"a root added", [](Scene& t) { t.engine.createRoot("second")->add<Recorder>("second"); },
       {"root", "a", "b", "c", "second"}},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    // Each row gets its own engine and tree, so no change carries over into the next row.
    Scene t;
    // The list is asked for before the change so that there is a kept one to go stale. Holding on
    // to it also lets the last check show that the engine makes a new list and does not edit this
    // one.
    const auto before = t.engine.liveComponents<Recorder>();
    ASSERT_EQ(labels(*before), (std::vector<std::string>{"root", "a", "b", "c"}));
    change.apply(t);
    EXPECT_EQ(labels(*t.engine.liveComponents<Recorder>()), change.expected);
    // The row's labels fix the right answer by hand; the fresh walk ties the kept list to what the
    // tree really holds.
    EXPECT_EQ(labels(*t.engine.liveComponents<Recorder>()), walked(t.engine));
    EXPECT_EQ(before->size(), 4u) << "a list already handed out stays as it was";
  }
}

TEST_F(LiveLists, TicksFollowTheTreeAsItIsNow) {
  engine.frame();
  calls().clear();
  b->setSiblingIndex(0);
  a->createChild("late")->add<Recorder>("late");
  c->setActive(false);
  engine.frame();
  // late wakes as it is added, between the frames, and starts before any update of the next one. b
  // now ticks ahead of a, and c is hidden, so it is silent although its parent still ticks.
  EXPECT_EQ(calls(), (std::vector<std::string>{"late.awake", "late.start", "root.update", "b.update", "a.update",
                                               "late.update"}));
  calls().clear();
  engine.frame();
  EXPECT_EQ(calls(), (std::vector<std::string>{"root.update", "b.update", "a.update", "late.update"}))
      << "a frame that changes nothing ticks the same";
}

TEST_F(LiveLists, NodesWithAnyOfSeveralKindsComeOnceEachInTreeOrder) {
  // A plain component, not a controller, so the query is also tried on a kind that does not tick.
  struct Marker : ComponentOf<Marker> {
    const char* typeName() const override { return "Marker"; }
  };
  // b matches three times over, with two markers and a recorder, and must still come once. a and c
  // match by their recorder alone and d by its marker alone.
  b->add<Marker>();
  b->add<Marker>();
  Node* d = root->createChild("d");
  d->add<Marker>();
  // root loses its only matching component and must drop out, though its children stay in the
  // list.
  root->removeComponent(root->get<Recorder>());
  std::vector<std::string> names;
  for (Node* n : *engine.liveNodesWith<Marker, Recorder>()) names.push_back(n->name);
  EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c", "d"}));
}

}  // namespace
