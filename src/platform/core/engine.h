// Engine: the main loop's state and its one frame, in this order (tests depend on it):
//
//   1. input            poll devices (hook)
//   2. fetches          advance downloads and file reads; finished ones are ready for their waits (hook)
//   3. fixed steps      as many 0.02 s steps as game time allows: fixedUpdate, then fixed-step waits
//   4. pointer events   dispatch press / release / click / drag to nodes (hook)
//   5. start / ticks    start for controllers not yet started, then update for every live one
//   6. routines         resume routines whose frame, seconds or condition wait is over
//   7. animation        tweens, animation states, timers (hook)
//   8. draw             render the screen (hook)
//   9. end of frame     resume end-of-frame waits
//  10. screen switch    apply a pending screen load
// Destroyed nodes are removed between stages, so no stage ever sees a list change while walking it.
// The app being paused or resumed (the host switching away and back) is told to every live
// controller when it happens, between frames or during the input stage that hears of it.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/core/paths.h"
#include "platform/core/random.h"
#include "platform/core/resources.h"
#include "platform/core/routine.h"
#include "platform/core/screens.h"
#include "platform/core/settings.h"

namespace engine {

class Controller;

class Engine {
 public:
  struct Hooks {
    std::function<void()> pollInput;
    std::function<void()> pollFetches;
    std::function<void()> dispatchPointers;
    std::function<void()> animate;
    std::function<void()> draw;
  };
  enum class Stage { Idle, Input, Fetches, FixedStep, Pointers, Ticks, Routines, Animation, Draw, EndOfFrame, ScreenSwitch };

  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Clock& clock() { return clock_; }
  Random& random() { return random_; }
  Log& log() { return log_; }
  Paths& paths() { return paths_; }
  Settings& settings() { return settings_; }
  const Settings& settings() const { return settings_; }
  ScreenRegistry& screens() { return screens_; }
  Resources& resources() { return *resources_; }
  Hooks& hooks() { return hooks_; }
  Stage stage() const { return stage_; }

  // Services of other modules (renderer, input, audio, store, fetcher, host), by type.
  template <class T>
  void provide(T* service) { services_[typeid(T)] = service; }
  template <class T>
  T* service() const {
    auto it = services_.find(typeid(T));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second);
  }

  // --- Tree
  Node* createRoot(std::string name);
  Node* adoptRoot(std::unique_ptr<Node> node);
  const std::vector<std::unique_ptr<Node>>& roots() const { return roots_; }
  // "Root/child/grandchild"; the first name is a root's.
  Node* find(std::string_view path) const;
  // Clones a template (or any node) under parent (nullptr: as a root); the copy comes alive.
  Node* instantiate(const Node& original, Node* parent);
  // A detached template owned by the current screen, dropped when the screen goes.
  Node* makeTemplate(std::string name);
  const std::vector<std::unique_ptr<Node>>& templates() const { return templates_; }
  // Visits every node of the live tree, depth first in tree order.
  void forEachNode(const std::function<void(Node&)>& visit, bool includeInactive = true) const;

  // The nodes active in the hierarchy that carry a component of any of these kinds, in tree order.
  // Gathered again only after the tree changed (a node added, moved, shown, hidden or destroyed, a
  // component added or removed), so a frame that changes nothing walks nothing. Enabled flags,
  // names and layers are not part of it: read them as they are now.
  // IMPORTANT: the pointers hold until the next destroy or removal; never keep them across frames.
  template <class... Kinds>
  std::shared_ptr<const std::vector<Node*>> liveNodesWith() const {
    return gathered<NodesWith<Kinds...>, Node*>([](Node& n, std::vector<Node*>& out) {
      for (auto& c : n.components())
        if ((... || dynamic_cast<Kinds*>(c.get()))) return out.push_back(&n);
    });
  }
  // The components of one kind on nodes active in the hierarchy, in tree order (as liveNodesWith).
  template <class T>
  std::shared_ptr<const std::vector<T*>> liveComponents() const {
    return gathered<ComponentsOf<T>, T*>([](Node& n, std::vector<T*>& out) {
      for (auto& c : n.components())
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    });
  }
  // Told of every change to the live tree's shape, activity or components (by Node).
  void treeChanged() { ++treeVersion_; }
  uint64_t treeVersion() const { return treeVersion_; }

  // --- Screens
  // Switches at the end of this frame.
  ScreenLoad loadScreen(const std::string& name);
  // Switches at the end of the next frame; the handle says when it is done.
  ScreenLoad loadScreenInBackground(const std::string& name);
  const std::string& screenName() const { return screenName_; }
  // Builds a screen at once (start-up and tests); false when no screen has that name.
  bool openScreen(const std::string& name);

  // --- Frame
  void frame();
  // The app goes to the background (true) or comes back (false): each live controller's
  // onApplicationPause hears of it once per change. Fed by the host's and the window's events.
  void setApplicationPaused(bool paused);
  bool applicationPaused() const { return applicationPaused_; }
  void quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // Counters the waits compare against.
  uint64_t frameSerial() const { return frameSerial_; }
  uint64_t endOfFrameSerial() const { return endSerial_; }
  uint64_t fixedStepSerial() const { return fixedSerial_; }

  // --- Used by Node and Controller
  void nodeAttached(Node& node);
  void nodeActivated(Node& node);
  void scheduleDestroy(Node& node);
  void flushDestroyed();
  // Destroys everything now (screen switch of all nodes, engine shutdown).
  void destroyAll(bool includePersistent);

 private:
  friend class Node;
  ScreenLoad requestScreen(const std::string& name, bool background);
  void runFixedSteps();
  void runTicks();
  void resumeRoutines(WaitState::Kind phase);
  void applyScreenSwitch();
  void destroyNow(Node& node);
  template <class...>
  struct NodesWith {};
  template <class>
  struct ComponentsOf {};
  // Visits the nodes active in the hierarchy, depth first in tree order.
  template <class Visit>
  static void walkLive(Node& n, const Visit& visit) {
    if (!n.activeSelf()) return;
    visit(n);
    for (auto& child : n.children()) walkLive(*child, visit);
  }
  // The list a key names, gathered afresh when the tree changed since it was last gathered; a
  // caller still holding the old list keeps it whole.
  template <class Key, class Item, class Gather>
  std::shared_ptr<const std::vector<Item>> gathered(const Gather& gather) const {
    Gathered& g = gathered_[typeid(Key)];
    if (!g.items || g.version != treeVersion_) {
      auto items = std::make_shared<std::vector<Item>>();
      for (auto& r : roots_) walkLive(*r, [&](Node& n) { gather(n, *items); });
      g.items = std::move(items);
      g.version = treeVersion_;
    }
    return std::static_pointer_cast<const std::vector<Item>>(g.items);
  }
  struct Gathered {
    uint64_t version = 0;
    std::shared_ptr<const void> items;
  };

  Clock clock_;
  Random random_;
  Log log_;
  Paths paths_;
  Settings settings_;
  ScreenRegistry screens_;
  std::unique_ptr<Resources> resources_;
  Hooks hooks_;
  Stage stage_ = Stage::Idle;
  std::unordered_map<std::type_index, void*> services_;

  std::vector<std::unique_ptr<Node>> roots_;
  std::vector<std::unique_ptr<Node>> templates_;
  std::vector<Ref<Node>> destroyQueue_;
  std::vector<Ref<Controller>> pendingStart_;

  std::string screenName_;
  ScreenLoad pendingLoad_;
  bool quitRequested_ = false;
  bool applicationPaused_ = false;
  uint64_t frameSerial_ = 0, endSerial_ = 0, fixedSerial_ = 0;
  uint64_t treeVersion_ = 0;
  mutable std::unordered_map<std::type_index, Gathered> gathered_;

 public:
  // Extra sections of a replay dump (shared configurations, the preference store…), by name.
  std::map<std::string, std::function<nlohmann::json()>> dumpSections;
};

}  // namespace engine
