// Component: a piece of behaviour or content on a node. Every component can be cloned with its node
// (templates), can take pointer events, and can describe itself for replay dumps.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/math.h"
#include "platform/core/object.h"

namespace engine {

class Node;
class Engine;
class Fields;

// Original → copy, for the objects of one cloned subtree.
class CloneMap {
 public:
  void add(const Object* original, Object* copy) { map_[original] = copy; }
  Object* find(const Object* original) const {
    auto it = map_.find(original);
    return it == map_.end() ? nullptr : it->second;
  }
  // A reference into the cloned subtree is turned to the copy; one pointing outside stays.
  // Fields (fields.h) calls this for every declared reference.
  template <class T>
  void remap(Ref<T>& ref) const {
    if (T* p = ref.get())
      if (Object* c = find(static_cast<const Object*>(p))) ref = static_cast<T*>(c);
  }

 private:
  std::unordered_map<const Object*, Object*> map_;
};

struct PointerEvent {
  int pointerId = 0;       // 0 first finger, 1 second…, negative: a mouse
  Vector2 position;        // screen pixels, origin bottom left
  Vector2 delta;           // movement since the last event of this pointer
  Vector2 pressPosition;   // where the press began
  bool dragging = false;
  bool used = false;       // set by a handler to stop a click being sent after a drag
};

enum PointerMask : uint32_t {
  kPointerDown = 1, kPointerUp = 2, kPointerClick = 4, kBeginDrag = 8, kDrag = 16, kEndDrag = 32,
  kPointerEnter = 64, kPointerExit = 128,
};

class Component : public Object {
 public:
  Component() = default;
  Component(const Component& o) : Object(o), enabled(o.enabled) {}
  Component& operator=(const Component&) = delete;
  ~Component() override = default;

  Node* node() const { return node_; }
  Engine* engine() const;
  bool enabled = true;
  // Enabled and on a node that is active in the hierarchy.
  bool isActiveAndEnabled() const;

  virtual const char* typeName() const = 0;
  virtual std::unique_ptr<Component> clone() const = 0;
  // The component's fields, declared once (fields.h): they drive clone remapping and the dump.
  virtual void fields(Fields&) {}
  // Turns the declared references into the cloned subtree towards the copies.
  void remapReferences(const CloneMap& map);
  // Key fields for replay dumps: type, enabled and the declared fields; override to add readings.
  virtual void dump(nlohmann::json& out) const;

  // Pointer events; pointerMask says which this component takes, so events bubble to a parent that does.
  virtual uint32_t pointerMask() const { return 0; }
  virtual void onPointerDown(PointerEvent&) {}
  virtual void onPointerUp(PointerEvent&) {}
  virtual void onPointerClick(PointerEvent&) {}
  virtual void onBeginDrag(PointerEvent&) {}
  virtual void onDrag(PointerEvent&) {}
  virtual void onEndDrag(PointerEvent&) {}

  // Called when the component joins a live tree and when it leaves it (or its node is destroyed).
  virtual void onAttached() {}
  virtual void onDetached() {}

 private:
  friend class Node;
  Node* node_ = nullptr;
};

// Gives a component its clone (by copy) and its type name.
template <class Derived, class Base = Component>
class ComponentOf : public Base {
 public:
  using Base::Base;
  std::unique_ptr<Component> clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
};

}  // namespace engine
