/*
 * Keeps a tree in which a parent owns its children and parent_ is a plain pointer back. World
 * transforms, resolved sizes, inherited draw order and activity are not cached: each call works
 * them out by walking up parent_. engine_ is null outside a live tree; while it is set, changes to
 * structure or activity are reported through treeChanged(), and setEngineRecursive() tells
 * components when their subtree joins or leaves. Cloning takes two passes, one that copies and
 * records old-to-new pairs and one that redirects references.
 */
#include "platform/core/node.h"

#include <algorithm>
#include <cassert>

#include "platform/core/controller.h"
#include "platform/core/engine.h"

namespace engine {

Node::Node(std::string n) : name(std::move(n)) {}
Node::~Node() = default;

void Node::setActive(bool on) {
  if (active_ == on) return;
  // Read before active_ changes, because afterwards it would be false whenever the node is being
  // hidden. A node already under a hidden parent was not live, so hiding it stops no routines.
  const bool wasLive = activeInHierarchy();
  active_ = on;
  if (!engine_) return;
  engine_->treeChanged();
  if (on && activeInHierarchy()) {
    engine_->nodeActivated(*this);
  } else if (!on && wasLive) {
    // As in the engines the game was designed for: a hidden node's routines end.
    std::vector<Controller*> ctls;
    // Inactive nodes must be included: active_ is already false here, so the default search would
    // return at once with nothing.
    getAllInChildren<Controller>(ctls, true);
    for (auto* c : ctls) c->stopAllRoutines();
  }
}

bool Node::activeInHierarchy() const {
  for (const Node* n = this; n; n = n->parent_)
    if (!n->active_) return false;
  return true;
}

// Needs rect_ to be set. Finds the parent's lower corner, then the anchors, then the point between
// them at the pivot fraction. In a parent 200 wide with pivot 0.5 the corner is at -100; anchors
// at 1 both give 100, and an anchored position of -20 puts x at 80.
void Node::layoutPosition(Vector2& xy) const {
  const RectTransform& r = *rect_;
  if (parent_ && parent_->rect_) {
    const Vector2 ps = parent_->rectSize();
    const Vector2 pmin{-parent_->rect_->pivot.x * ps.x, -parent_->rect_->pivot.y * ps.y};
    const Vector2 amin{pmin.x + ps.x * r.anchorMin.x, pmin.y + ps.y * r.anchorMin.y};
    const Vector2 amax{pmin.x + ps.x * r.anchorMax.x, pmin.y + ps.y * r.anchorMax.y};
    xy = {amin.x + (amax.x - amin.x) * r.pivot.x + r.anchoredPosition.x,
          amin.y + (amax.y - amin.y) * r.pivot.y + r.anchoredPosition.y};
  } else {
    xy = r.anchoredPosition;
  }
}

Vector3 Node::localPosition() const {
  if (!rect_) return position_;
  Vector2 xy;
  layoutPosition(xy);
  return {xy.x, xy.y, position_.z};
}

void Node::setLocalPosition(Vector3 p) {
  if (rect_) {
    // The layout adds anchoredPosition last, so shifting it by the difference lands on p without
    // solving for the anchors. From x 80 with an anchored position of -20, asking for 90 makes it
    // -10.
    const Vector3 now = localPosition();
    rect_->anchoredPosition += Vector2{p.x - now.x, p.y - now.y};
  }
  position_ = p;
}

Matrix4 Node::localMatrix() const { return Matrix4::trs(localPosition(), euler_, scale_); }

Matrix4 Node::worldMatrix() const {
  return parent_ ? parent_->worldMatrix() * localMatrix() : localMatrix();
}

std::optional<Vector2> Node::localPointUnder(Vector2 worldPoint) const {
  const Matrix4 m = worldMatrix();
  // inverse() would not do here: its identity fallback would pass the world point off as a local
  // one.
  const std::optional<Matrix4> inv = m.inverted();
  if (!inv) return std::nullopt;
  return inv->transformPoint(Vector3(worldPoint.x, worldPoint.y, m.translation().z)).xy();
}

// When the parent's matrix has no inverse, toLocal() works with the identity, so p is taken as the
// local position.
void Node::setWorldPosition(Vector3 p) { setLocalPosition(parent_ ? parent_->toLocal(p) : p); }

float Node::worldRotationZ() const {
  float z = 0;
  for (const Node* n = this; n; n = n->parent_) z += n->euler_.z;
  return z;
}

void Node::setWorldRotationZ(float degrees) {
  euler_.z = degrees - (parent_ ? parent_->worldRotationZ() : 0.0f);
}

// Multiplies the scales axis by axis and ignores rotation, so it can differ from worldMatrix()
// when a rotated node sits under an unevenly scaled parent.
Vector3 Node::lossyScale() const {
  Vector3 s{1, 1, 1};
  for (const Node* n = this; n; n = n->parent_) s = {s.x * n->scale_.x, s.y * n->scale_.y, s.z * n->scale_.z};
  return s;
}

RectTransform& Node::rect() {
  // A new rectangle has an anchored position of 0, and from then on the local x and y come from
  // the layout instead of position_.
  if (!rect_) rect_.emplace();
  return *rect_;
}

// Recurses up for as long as parents have rectangles. Anchors 0 and 1 in a parent 200 wide with a
// size delta of -20 resolve to 180; equal anchors span nothing, so the delta is the size.
Vector2 Node::rectSize() const {
  if (!rect_) return {};
  if (parent_ && parent_->rect_) {
    const Vector2 ps = parent_->rectSize();
    return {ps.x * (rect_->anchorMax.x - rect_->anchorMin.x) + rect_->sizeDelta.x,
            ps.y * (rect_->anchorMax.y - rect_->anchorMin.y) + rect_->sizeDelta.y};
  }
  return rect_->sizeDelta;
}

void Node::setRectSize(Vector2 size) {
  RectTransform& r = rect();
  Vector2 span{};
  if (parent_ && parent_->rect_) {
    const Vector2 ps = parent_->rectSize();
    span = {ps.x * (r.anchorMax.x - r.anchorMin.x), ps.y * (r.anchorMax.y - r.anchorMin.y)};
  }
  // The reverse of rectSize(): for a span of 200 and a wanted size of 180 the delta is -20. A
  // later change of the parent's size still stretches the node.
  r.sizeDelta = size - span;
}

Rect Node::localRect() const {
  const Vector2 s = rectSize();
  const Vector2 pv = rect_ ? rect_->pivot : Vector2{0.5f, 0.5f};
  return {-pv.x * s.x, -pv.y * s.y, s.x, s.y};
}

int Node::drawOrder() const {
  for (const Node* n = this; n; n = n->parent_)
    if (n->drawOrder_) return *n->drawOrder_;
  return 0;
}

Node* Node::root() {
  Node* n = this;
  while (n->parent_) n = n->parent_;
  return n;
}

Node* Node::createChild(std::string childName) { return addChild(std::make_unique<Node>(std::move(childName))); }

Node* Node::addChild(std::unique_ptr<Node> child) {
  assert(child && !child->parent_ && "addChild takes a detached node");
  Node* raw = child.get();
  raw->parent_ = this;
  children_.push_back(std::move(child));
  if (engine_) {
    // The node is already linked to its parent, so onAttached() can look up the tree.
    // nodeAttached() comes last, when the whole subtree has its engine.
    raw->setEngineRecursive(engine_);
    engine_->treeChanged();
    engine_->nodeAttached(*raw);
  }
  return raw;
}

// Hands ownership to the caller, so dropping the result destroys the subtree. The result is null
// when neither a parent nor the engine's roots hold this node.
std::unique_ptr<Node> Node::detach() {
  std::unique_ptr<Node> self;
  if (parent_) {
    auto& sib = parent_->children_;
    auto it = std::find_if(sib.begin(), sib.end(), [this](auto& p) { return p.get() == this; });
    if (it != sib.end()) {
      // Moved out before the erase, which would otherwise destroy this node inside its own method.
      self = std::move(*it);
      sib.erase(it);
    }
    parent_ = nullptr;
  } else if (engine_) {
    auto& roots = engine_->roots_;
    auto it = std::find_if(roots.begin(), roots.end(), [this](auto& p) { return p.get() == this; });
    if (it != roots.end()) {
      self = std::move(*it);
      roots.erase(it);
    }
  }
  if (engine_) {
    engine_->treeChanged();
    // Routines are stopped while engine_ is still set; clearing it afterwards runs onDetached()
    // across the subtree.
    std::vector<Controller*> ctls;
    getAllInChildren<Controller>(ctls, true);
    for (auto* c : ctls) c->stopAllRoutines();
    setEngineRecursive(nullptr);
  }
  return self;
}

void Node::setParent(Node* newParent, bool keepWorld) {
  assert(newParent && "setParent needs a parent; use Engine::adoptRoot for a root");
  // Going under itself or a descendant would close a loop in parent_, and every walk up the tree
  // would then run forever.
  if (newParent == parent_ || newParent == this || newParent->isDescendantOf(this)) return;
  // These depend on the old ancestors, so they are taken before the node is unlinked.
  const Matrix4 world = worldMatrix();
  const float worldZ = worldRotationZ();
  const Vector3 lossy = lossyScale();
  // Moving within a live tree must not stop routines, so unlink by hand.
  std::vector<std::unique_ptr<Node>>* container = nullptr;
  if (parent_) container = &parent_->children_;
  else if (engine_) container = &engine_->roots_;
  assert(container && "a detached node joins a tree through addChild");
  if (!container) return;
  auto it = std::find_if(container->begin(), container->end(), [this](auto& p) { return p.get() == this; });
  if (it == container->end()) return;
  std::unique_ptr<Node> self = std::move(*it);
  container->erase(it);
  parent_ = newParent;
  newParent->children_.push_back(std::move(self));
  if (keepWorld) {
    setWorldPosition(world.translation());
    setWorldRotationZ(worldZ);
    const Vector3 ps = newParent->lossyScale();
    // Divides out the new parent's scale: a world scale of 2 under a parent at 4 becomes 0.5. On
    // an axis where the parent is 0 the world scale is kept, which avoids dividing by zero.
    scale_ = {ps.x != 0 ? lossy.x / ps.x : lossy.x, ps.y != 0 ? lossy.y / ps.y : lossy.y,
              ps.z != 0 ? lossy.z / ps.z : lossy.z};
  }
  // The old engine is told before engine_ is replaced. Within one engine both tests fail, so
  // components get no onDetached() or onAttached() for the move.
  if (Engine* was = engine_; was && was != newParent->engine_) was->treeChanged();
  if (newParent->engine_ != engine_) setEngineRecursive(newParent->engine_);
  if (engine_) {
    engine_->treeChanged();
    engine_->nodeAttached(*this);
  }
}

size_t Node::siblingIndex() const {
  if (!parent_) return 0;
  auto& sib = parent_->children_;
  for (size_t i = 0; i < sib.size(); ++i)
    if (sib[i].get() == this) return i;
  return 0;
}

void Node::setSiblingIndex(size_t index) {
  if (!parent_) return;
  auto& sib = parent_->children_;
  const size_t from = siblingIndex();
  index = std::min(index, sib.size() - 1);
  if (index == from) return;
  auto self = std::move(sib[from]);
  sib.erase(sib.begin() + static_cast<long>(from));
  // index is the final position, counted after the removal. Moving A to 2 in A, B, C, D leaves B,
  // C, D and then gives B, C, A, D.
  sib.insert(sib.begin() + static_cast<long>(index), std::move(self));
  if (engine_) engine_->treeChanged();
}

void Node::setAsLastSibling() {
  if (parent_) setSiblingIndex(parent_->children_.size() - 1);
}

Node* Node::find(std::string_view path) {
  Node* n = this;
  while (!path.empty() && n) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    Node* next = nullptr;
    // The first child with the name is followed, with no backtracking: if the rest of the path is
    // missing below it, a later sibling of the same name is not tried.
    for (auto& c : n->children_)
      if (c->name == part) {
        next = c.get();
        break;
      }
    n = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return n;
}

// Goes level by level, so a shallow match wins over a deeper one in an earlier branch. The
// starting node itself is not compared.
Node* Node::findDeep(std::string_view childName) {
  std::vector<Node*> level{this};
  while (!level.empty()) {
    std::vector<Node*> next;
    for (Node* n : level)
      for (auto& c : n->children_) {
        if (c->name == childName) return c.get();
        next.push_back(c.get());
      }
    level = std::move(next);
  }
  return nullptr;
}

std::string Node::path() const { return parent_ ? parent_->path() + "/" + name : name; }

bool Node::isDescendantOf(const Node* other) const {
  for (const Node* n = parent_; n; n = n->parent_)
    if (n == other) return true;
  return false;
}

Component* Node::addComponent(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  // Set before onAttached(), so the component can already reach its node there. c must not be
  // null.
  raw->node_ = this;
  components_.push_back(std::move(c));
  if (engine_) {
    engine_->treeChanged();
    raw->onAttached();
    if (activeInHierarchy()) engine_->nodeActivated(*this);
  }
  return raw;
}

void Node::removeComponent(Component* c) {
  auto it = std::find_if(components_.begin(), components_.end(), [c](auto& p) { return p.get() == c; });
  if (it == components_.end()) return;
  // Runs while the component still exists; the erase below destroys it and leaves the caller's c
  // dangling.
  if (engine_) c->onDetached();
  components_.erase(it);
  if (engine_) engine_->treeChanged();
}

void Node::destroy() {
  // The flag keeps repeated calls from scheduling the node twice.
  if (destroyPending_) return;
  destroyPending_ = true;
  if (engine_) engine_->scheduleDestroy(*this);
}

void Node::setEngineRecursive(Engine* e) {
  if (engine_ == e) {
    // Children are visited even when this node already has the engine, since theirs may differ.
    for (auto& c : children_) c->setEngineRecursive(e);
    return;
  }
  // onDetached() runs with the old engine still set and onAttached() with the new one, for a node
  // before its children.
  if (engine_)
    for (auto& c : components_) c->onDetached();
  engine_ = e;
  if (engine_)
    for (auto& c : components_) c->onAttached();
  for (auto& c : children_) c->setEngineRecursive(e);
}

std::unique_ptr<Node> Node::cloneNode(CloneMap& map) const {
  // The copy has no engine_, so fields are set directly and no component is notified until it
  // joins a live tree. persistent and destroyPending_ keep their defaults.
  auto copy = std::make_unique<Node>(name);
  copy->tag = tag;
  copy->layer = layer;
  copy->active_ = active_;
  copy->position_ = position_;
  copy->euler_ = euler_;
  copy->scale_ = scale_;
  copy->rect_ = rect_;
  copy->drawOrder_ = drawOrder_;
  map.add(this, copy.get());
  for (auto& c : components_) {
    RefCensus::Copying copying(c.get());
    auto cc = c->clone();
    cc->node_ = copy.get();
    map.add(c.get(), cc.get());
    copy->components_.push_back(std::move(cc));
  }
  for (auto& ch : children_) {
    auto cc = ch->cloneNode(map);
    cc->parent_ = copy.get();
    copy->children_.push_back(std::move(cc));
  }
  return copy;
}

void Node::remapTree(const CloneMap& map) {
  for (auto& c : components_) c->remapReferences(map);
  for (auto& ch : children_) ch->remapTree(map);
}

std::vector<std::unique_ptr<Node>> Node::cloneTrees(const std::vector<const Node*>& originals) {
  CloneMap map;
  std::vector<std::unique_ptr<Node>> copies;
  for (const Node* n : originals) copies.push_back(n->cloneNode(map));
  // A separate loop, because a component in the first tree may refer to a node in the last, which
  // is in the map only once all the trees are copied.
  for (auto& c : copies) c->remapTree(map);
  return copies;
}

std::unique_ptr<Node> Node::cloneTree() const {
  CloneMap map;
  auto copy = cloneNode(map);
  copy->remapTree(map);
  return copy;
}

}  // namespace engine
