// Object: what nodes and components share; Ref<T>: a reference that reads as null once its target is gone.
//
// Designer-set fields of controllers are Refs, so a controller never touches a destroyed node:
// `if (auto* n = target.get())` is the check the engine's null test stands for.
#pragma once

#include <memory>

namespace engine {

class Object {
 public:
  Object() : token_(std::make_shared<Object*>(this)) {}
  // A copy is a new object with its own identity.
  Object(const Object&) : token_(std::make_shared<Object*>(this)) {}
  Object& operator=(const Object&) { return *this; }
  virtual ~Object() { *token_ = nullptr; }

  std::weak_ptr<Object*> token() const { return token_; }

 private:
  std::shared_ptr<Object*> token_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT
  Ref(T* p) : ptr_(p) {   // NOLINT: a raw pointer converts, as an engine field assignment would
    if (p) token_ = static_cast<const Object*>(p)->token();
  }
  template <class U>
  Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}  // NOLINT

  T* get() const {
    auto alive = token_.lock();
    return alive && *alive ? ptr_ : nullptr;
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }

 private:
  std::weak_ptr<Object*> token_;
  T* ptr_ = nullptr;
};

}  // namespace engine
