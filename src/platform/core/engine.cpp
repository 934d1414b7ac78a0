/*
 * Owns the live tree of nodes and drives it one frame at a time: frame() moves the counters on,
 * then runs the stages, calling other modules through optional hooks. Controllers enter through
 * nodeActivated, which wakes them and queues them for runTicks to start; resumeRoutines carries
 * their routines on when waitIsOver finds a wait finished. Destruction is queued by
 * scheduleDestroy and carried out by flushDestroyed, since stages walk lists of raw pointers. A
 * screen request stays in pendingLoad_ until the last stage, where openScreen replaces the
 * non-persistent roots and the templates.
 */
#include "platform/core/engine.h"

#include <algorithm>

#include "platform/core/controller.h"

namespace engine {

namespace {

// Stage guard: records where in the frame the engine is, for waits and assertions.
struct StageScope {
  Engine::Stage& slot;
  StageScope(Engine::Stage& s, Engine::Stage now) : slot(s) { slot = now; }
  // Falls back to Idle, not to the stage before, so scopes must not be nested.
  ~StageScope() { slot = Engine::Stage::Idle; }
};

// A wait ends only in its own phase and once that phase's counter has passed the serial it holds:
// a Frame wait with serial 7 holds while frameSerial is 7 and ends at 8.
bool waitIsOver(const WaitState& w, WaitState::Kind phase, const Engine& e, double time) {
  switch (w.kind) {
    case WaitState::Kind::Running: return false;
    case WaitState::Kind::Frame: return phase == WaitState::Kind::Frame && e.frameSerial() > w.serial;
    case WaitState::Kind::Seconds:
      // Game time is a sum of frame lengths; the 1e-9 keeps a rounding error from costing the wait
      // an extra frame.
      return phase == WaitState::Kind::Frame && e.frameSerial() > w.serial && time + 1e-9 >= w.until;
    case WaitState::Kind::Condition:
      return phase == WaitState::Kind::Frame && e.frameSerial() > w.serial && w.condition && w.condition();
    case WaitState::Kind::EndOfFrame:
      return phase == WaitState::Kind::EndOfFrame && e.endOfFrameSerial() > w.serial;
    case WaitState::Kind::FixedStep:
      return phase == WaitState::Kind::FixedStep && e.fixedStepSerial() > w.serial;
  }
  return false;
}

}  // namespace

Engine::Engine() : resources_(std::make_unique<Resources>(*this)) {}

Engine::~Engine() {
  destroyAll(true);
  templates_.clear();
}

Node* Engine::createRoot(std::string name) { return adoptRoot(std::make_unique<Node>(std::move(name))); }

Node* Engine::adoptRoot(std::unique_ptr<Node> node) {
  Node* raw = node.get();
  raw->parent_ = nullptr;
  roots_.push_back(std::move(node));
  // The engine must be set before nodeAttached wakes the controllers: a startRoutine called in
  // awake does nothing while engine() is null.
  raw->setEngineRecursive(this);
  treeChanged();
  nodeAttached(*raw);
  return raw;
}

Node* Engine::find(std::string_view path) const {
  const size_t slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  for (auto& r : roots_)
    if (r->name == first) {
      if (slash == std::string_view::npos) return r.get();
      // Roots may share a name, so a path not found under this one is tried under the next.
      if (Node* n = r->find(path.substr(slash + 1))) return n;
    }
  return nullptr;
}

Node* Engine::instantiate(const Node& original, Node* parent) {
  auto copy = original.cloneTree();
  return parent ? parent->addChild(std::move(copy)) : adoptRoot(std::move(copy));
}

Node* Engine::makeTemplate(std::string name) {
  // Templates stay out of roots_ and get no engine here, so tree walks pass them by and their
  // controllers are not woken.
  templates_.push_back(std::make_unique<Node>(std::move(name)));
  return templates_.back().get();
}

namespace {

// Indexes, not iterators: a visit may add children (they are visited too), never remove them.
void walkAll(Node& n, const std::function<void(Node&)>& visit, bool includeInactive) {
  if (!includeInactive && !n.activeSelf()) return;
  visit(n);
  for (size_t i = 0; i < n.childCount(); ++i) walkAll(*n.child(i), visit, includeInactive);
}

}  // namespace

void Engine::forEachNode(const std::function<void(Node&)>& visit, bool includeInactive) const {
  for (size_t i = 0; i < roots_.size(); ++i) walkAll(*roots_[i], visit, includeInactive);
}

void Engine::nodeAttached(Node& node) {
  if (node.activeInHierarchy()) nodeActivated(node);
}

void Engine::nodeActivated(Node& node) {
  std::vector<Controller*> ctls;
  node.getAllInChildren<Controller>(ctls, false);
  // An awake may destroy or hide controllers further down the list, so they are held as Refs and
  // checked again in the loop. One hidden meanwhile stays unwoken until its node is activated
  // again.
  std::vector<Ref<Controller>> refs(ctls.begin(), ctls.end());
  for (auto& r : refs) {
    Controller* c = r.get();
    if (!c || c->awake_ || c->destroyed_ || !c->node()->activeInHierarchy()) continue;
    c->awake_ = true;
    c->awake();
    pendingStart_.push_back(r);
  }
}

void Engine::scheduleDestroy(Node& node) { destroyQueue_.emplace_back(&node); }

void Engine::flushDestroyed() {
  while (!destroyQueue_.empty()) {
    // The queue is moved out because handlers may schedule more nodes while it is walked; the
    // outer loop takes those next. A node queued twice, or gone with its parent, gives a null Ref
    // and is skipped.
    auto queue = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& r : queue)
      if (Node* n = r.get()) destroyNow(*n);
  }
}

void Engine::destroyNow(Node& node) {
  // Children first, as a tree is taken down leaf by leaf.
  while (node.childCount() > 0) destroyNow(*node.children_.back());
  for (auto& c : node.components_) {
    if (auto* ctl = dynamic_cast<Controller*>(c.get())) {
      const bool wasAwake = ctl->awake_ && !ctl->destroyed_;
      // Set before onDestroyed, so adoptRoutine refuses any routine the handler tries to start.
      ctl->destroyed_ = true;
      if (wasAwake) ctl->onDestroyed();
      for (auto& s : ctl->routines_) s.cancelled = true;
      ctl->sweepRoutines();
    }
  }
  // Runs after every controller on the node has had onDestroyed, and before engine_ is cleared, so
  // components can still reach the engine while detaching.
  for (auto& c : node.components_) c->onDetached();
  node.engine_ = nullptr;
  auto& container = node.parent_ ? node.parent_->children_ : roots_;
  auto it = std::find_if(container.begin(), container.end(), [&](auto& p) { return p.get() == &node; });
  if (it != container.end()) container.erase(it);  // frees the node
  treeChanged();
}

void Engine::destroyAll(bool includePersistent) {
  // Going backwards keeps the lower indexes valid as roots are erased; the size is checked again
  // because a handler may have taken down other roots too.
  for (size_t i = roots_.size(); i-- > 0;) {
    if (i >= roots_.size()) continue;
    if (includePersistent || !roots_[i]->persistent) destroyNow(*roots_[i]);
  }
  flushDestroyed();
}

ScreenLoad Engine::requestScreen(const std::string& name, bool background) {
  // A replaced request is over too, so nothing waits on it for good.
  if (pendingLoad_) pendingLoad_->done = true;
  pendingLoad_ = std::make_shared<ScreenLoadState>(ScreenLoadState{name, background, frameSerial_, false});
  return pendingLoad_;
}

ScreenLoad Engine::loadScreen(const std::string& name) { return requestScreen(name, false); }

ScreenLoad Engine::loadScreenInBackground(const std::string& name) { return requestScreen(name, true); }

bool Engine::openScreen(const std::string& name) {
  const ScreenDesign* design = screens_.find(name);
  if (!design) {
    log_.line("no screen named \"" + name + "\"; screens: " + [&] {
      std::string all;
      for (auto& n : screens_.names()) all += (all.empty() ? "" : ", ") + n;
      return all;
    }());
    // An unknown name returns before anything is destroyed, so the current screen stays up.
    return false;
  }
  destroyAll(false);
  templates_.clear();
  screenName_ = name;
  // The design reads the screen size as it builds, so the new screen's shape applies first.
  settings_.widestAspect = screens_.widestAspect(name);
  settings_.fitScreenToWindow();
  (*design)(*this);
  return true;
}

void Engine::applyScreenSwitch() {
  if (!pendingLoad_) return;
  // A background request made in frame 7 is passed over at the end of frame 7 (7 <= 7) and opened
  // at the end of frame 8; a plain one opens at the end of frame 7.
  if (pendingLoad_->background && frameSerial_ <= pendingLoad_->requestedFrame) return;
  // Taken out before the screen is built, so a load requested by the design itself stays pending
  // for a later frame instead of being lost.
  ScreenLoad load = std::move(pendingLoad_);
  pendingLoad_.reset();
  openScreen(load->name);
  // Set even when openScreen finds no such screen, so the handle never stays unfinished.
  load->done = true;
}

void Engine::setApplicationPaused(bool paused) {
  if (paused == applicationPaused_) return;
  applicationPaused_ = paused;
  const auto found = liveComponents<Controller>();
  // Held as Refs: a handler may destroy nodes, or controllers, of others.
  std::vector<Ref<Controller>> live(found->begin(), found->end());
  for (auto& ref : live)
    if (Controller* c = ref.get(); c && c->awake_ && c->enabled && !c->destroyed_) c->onApplicationPause(paused);
  flushDestroyed();
}

void Engine::runFixedSteps() {
  // Steps catch up with game time and the rest carries over: from zero, a 0.05 s frame takes steps
  // to 0.02 and 0.04 and leaves 0.01 s for the next frame.
  while (clock_.fixedStepDue()) {
    clock_.consumeFixedStep();
    ++fixedSerial_;
    const auto ctls = liveComponents<Controller>();
    for (auto* c : *ctls)
      if (c->started_ && c->enabled && !c->destroyed_) c->fixedUpdate();
    resumeRoutines(WaitState::Kind::FixedStep);
    flushDestroyed();
  }
}

void Engine::runTicks() {
  // Start runs before a controller's first tick; a start may bring more controllers alive.
  for (int guard = 0; guard < 64 && !pendingStart_.empty(); ++guard) {
    // Each round takes the whole queue, so controllers woken by a start are handled in the next
    // round of the same frame.
    auto pending = std::move(pendingStart_);
    pendingStart_.clear();
    std::vector<Ref<Controller>> later;
    for (auto& r : pending) {
      Controller* c = r.get();
      if (!c || c->started_ || c->destroyed_) continue;
      if (!c->isActiveAndEnabled()) {
        // Disabled or hidden controllers are kept in the queue and get their start in the first
        // frame that finds them active.
        later.push_back(r);
        continue;
      }
      c->started_ = true;
      c->start();
    }
    for (auto& r : later) pendingStart_.push_back(r);
    // Equal sizes mean only postponed controllers are left: with two postponed and none new, 2 ==
    // 2 ends the loop, while one newly woken makes 3 and calls for another round.
    if (pendingStart_.size() == later.size()) break;
  }
  const auto ctls = liveComponents<Controller>();
  for (auto* c : *ctls)
    if (c->started_ && c->enabled && !c->destroyed_) c->update();
}

void Engine::resumeRoutines(WaitState::Kind phase) {
  const auto ctls = liveComponents<Controller>();
  // Only those with routines: a Ref for every controller twice a frame is most of this phase.
  std::vector<Ref<Controller>> refs;
  for (auto* c : *ctls)
    if (!c->routines_.empty()) refs.emplace_back(c);
  const double time = clock_.time();
  for (auto& r : refs) {
    Controller* c = r.get();
    if (!c || c->destroyed_) continue;
    // A resumed routine may start others or stop them all: list iterators survive the additions,
    // and the slot being run is never swept, so the iterator stays valid.
    for (auto it = c->routines_.begin(); it != c->routines_.end(); ++it) {
      if (it->cancelled || it->running || it->routine.done()) continue;
      if (waitIsOver(it->routine.handle().promise().wait, phase, *this, time)) c->resumeSlot(*it);
    }
    c->sweepRoutines();
  }
}

void Engine::frame() {
  clock_.beginFrame();
  ++frameSerial_;
  // Removes nodes scheduled since the last frame's final flush, such as during a screen switch,
  // before any stage sees them.
  flushDestroyed();
  {
    StageScope s(stage_, Stage::Input);
    if (hooks_.pollInput) hooks_.pollInput();
  }
  {
    StageScope s(stage_, Stage::Fetches);
    if (hooks_.pollFetches) hooks_.pollFetches();
  }
  flushDestroyed();
  {
    StageScope s(stage_, Stage::FixedStep);
    runFixedSteps();
  }
  {
    StageScope s(stage_, Stage::Pointers);
    if (hooks_.dispatchPointers) hooks_.dispatchPointers();
  }
  flushDestroyed();
  {
    StageScope s(stage_, Stage::Ticks);
    runTicks();
  }
  flushDestroyed();
  {
    StageScope s(stage_, Stage::Routines);
    resumeRoutines(WaitState::Kind::Frame);
  }
  flushDestroyed();
  {
    StageScope s(stage_, Stage::Animation);
    if (hooks_.animate) hooks_.animate();
  }
  flushDestroyed();
  {
    StageScope s(stage_, Stage::Draw);
    if (hooks_.draw) hooks_.draw();
  }
  {
    StageScope s(stage_, Stage::EndOfFrame);
    // Raised before resuming: a wait holding 5 ends as the counter reaches 6, while one made in
    // this stage with serial 6 holds until the next frame.
    ++endSerial_;
    resumeRoutines(WaitState::Kind::EndOfFrame);
  }
  flushDestroyed();
  {
    StageScope s(stage_, Stage::ScreenSwitch);
    applyScreenSwitch();
  }
}

}  // namespace engine
