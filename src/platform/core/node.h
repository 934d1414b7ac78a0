// Node: the screen tree. A node has a name, tag, layer, active flag, a local transform (or a UI
// rectangle that drives it), a draw order its children inherit, children and components.
//
// IMPORTANT: destroy() is deferred to the engine's next safe point, so a list being walked never
// changes under the walker. Hold nodes across frames as Ref<Node>, never as raw pointers.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace engine {

// A UI rectangle laid out in its parent's rectangle: anchors (fractions of the parent), pivot
// (fraction of its own size), anchored position (pivot relative to the anchor reference point) and
// size delta (size beyond the anchors' span).
struct RectTransform {
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{};
  Vector2 sizeDelta{100, 100};
};

class Node : public Object {
 public:
  explicit Node(std::string name = "Node");
  ~Node() override;
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;
  bool persistent = false;  // survives screen changes (roots only)

  // --- Activity
  bool activeSelf() const { return active_; }
  void setActive(bool on);
  bool activeInHierarchy() const;

  // --- Transform. With a rectangle, x and y of the local position follow the layout.
  Vector3 localPosition() const;
  void setLocalPosition(Vector3 p);
  Vector3 localEulerAngles() const { return euler_; }
  void setLocalEulerAngles(Vector3 e) { euler_ = e; }
  Vector3 localScale() const { return scale_; }
  void setLocalScale(Vector3 s) { scale_ = s; }

  Matrix4 localMatrix() const;
  Matrix4 worldMatrix() const;
  Vector3 worldPosition() const { return worldMatrix().translation(); }
  void setWorldPosition(Vector3 p);
  // Rotation about the view axis in world space, degrees (sum of the z angles up the tree).
  float worldRotationZ() const;
  void setWorldRotationZ(float degrees);
  Vector3 lossyScale() const;
  Vector3 toWorld(Vector3 localPoint) const { return worldMatrix().transformPoint(localPoint); }
  Vector3 toLocal(Vector3 worldPoint) const { return worldMatrix().inverse().transformPoint(worldPoint); }
  // The local x-y point under a world point, in the node's plane (at its z). Nothing when the
  // transform cannot be undone: a node scaled to 0 covers no point at all.
  std::optional<Vector2> localPointUnder(Vector2 worldPoint) const;

  // --- UI rectangle
  bool hasRect() const { return rect_.has_value(); }
  RectTransform& rect();  // creates a default rectangle when there is none
  const RectTransform* rectIfAny() const { return rect_ ? &*rect_ : nullptr; }
  Vector2 rectSize() const;                // resolved size
  void setRectSize(Vector2 size);          // sets the size delta so the resolved size is this
  Rect localRect() const;                  // own rectangle in local units, pivot at the origin

  // --- Draw order: own, else inherited from the nearest parent that sets one, else 0.
  void setDrawOrder(std::optional<int> order) { drawOrder_ = order; }
  std::optional<int> ownDrawOrder() const { return drawOrder_; }
  int drawOrder() const;

  // --- Tree
  Node* parent() const { return parent_; }
  Node* root();
  size_t childCount() const { return children_.size(); }
  Node* child(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
  const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
  Node* createChild(std::string childName);
  Node* addChild(std::unique_ptr<Node> child);
  // Moves this node under another parent (nullptr: not allowed; use Engine::adoptRoot). keepWorld
  // keeps the world position.
  void setParent(Node* newParent, bool keepWorld = false);
  size_t siblingIndex() const;
  void setSiblingIndex(size_t index);
  void setAsLastSibling();
  std::unique_ptr<Node> detach();
  // "a/b/c" below this node; "" is this node. Inactive nodes are found too.
  Node* find(std::string_view path);
  // First node of this name anywhere below (breadth first), or nullptr.
  Node* findDeep(std::string_view childName);
  std::string path() const;  // names from the root, "/"-separated
  bool isDescendantOf(const Node* other) const;

  // --- Components
  template <class T, class... Args>
  T* add(Args&&... args) {
    return static_cast<T*>(addComponent(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  Component* addComponent(std::unique_ptr<Component> c);
  void removeComponent(Component* c);
  template <class T>
  T* get() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  T* getInChildren(bool includeInactive = false) {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = get<T>()) return t;
    for (auto& ch : children_)
      if (T* t = ch->getInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void getAllInChildren(std::vector<T*>& out, bool includeInactive = false) {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (auto& ch : children_) ch->getAllInChildren<T>(out, includeInactive);
  }
  template <class T>
  T* getInParent() {
    for (Node* n = this; n; n = n->parent_)
      if (T* t = n->get<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // --- Life
  Engine* engine() const { return engine_; }
  // Destroys this node and its subtree at the next safe point of the frame.
  void destroy();
  bool destroyPending() const { return destroyPending_; }

  // Deep copy of this subtree, not attached anywhere; references inside it point into the copy.
  std::unique_ptr<Node> cloneTree() const;
  // Deep copies of several subtrees made as one: references between them point into the copies.
  static std::vector<std::unique_ptr<Node>> cloneTrees(const std::vector<const Node*>& originals);

 private:
  friend class Engine;
  std::unique_ptr<Node> cloneNode(CloneMap& map) const;
  void remapTree(const CloneMap& map);
  void setEngineRecursive(Engine* e);
  void layoutPosition(Vector2& xy) const;

  bool active_ = true;
  bool destroyPending_ = false;
  Vector3 position_{};
  Vector3 euler_{};
  Vector3 scale_{1, 1, 1};
  std::optional<RectTransform> rect_;
  std::optional<int> drawOrder_;
  Node* parent_ = nullptr;
  Engine* engine_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
