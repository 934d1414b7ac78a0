// Object: what nodes and components share; Ref<T>: a reference that reads as null once its target is gone.
//
// Designer-set fields of controllers are Refs, so a controller never touches a destroyed node:
// `if (auto* n = target.get())` is the check the engine's null test stands for.
#pragma once

#include <memory>
#include <unordered_map>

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

class RefBase;

// While one lives, every Ref copied during a component's copy is recorded with the component it was
// copied from, so a test can check that a clone's references all left the template (see fields.h).
class RefCensus {
 public:
  RefCensus();
  ~RefCensus();
  RefCensus(const RefCensus&) = delete;
  RefCensus& operator=(const RefCensus&) = delete;

  // Marks the copy of `original`'s component: Refs copied meanwhile belong to it. Null marks a
  // copy whose references are knowingly not followed (a lambda's captures), so none are recorded.
  class Copying {
   public:
    explicit Copying(const Object* original);
    ~Copying();
    Copying(const Copying&) = delete;
    Copying& operator=(const Copying&) = delete;

   private:
    const Object* previous_;
  };

  // Each recorded Ref still alive, with the component it was copied from.
  const std::unordered_map<const RefBase*, const Object*>& refs() const { return refs_; }

 private:
  friend class RefBase;
  static RefCensus*& current();
  static const Object*& copying();
  std::unordered_map<const RefBase*, const Object*> refs_;
  RefCensus* previous_;
};

// What every Ref<T> holds: a token of its target, whatever T is.
class RefBase {
 public:
  // The object referred to, or null once it is gone.
  Object* target() const {
    auto alive = token_.lock();
    return alive ? *alive : nullptr;
  }

 protected:
  RefBase() = default;
  RefBase(const RefBase& o) : token_(o.token_) {
    if (RefCensus::current()) record();
  }
  RefBase& operator=(const RefBase&) = default;
  ~RefBase() {
    if (RefCensus::current()) forget();
  }

  std::weak_ptr<Object*> token_;

 private:
  void record() const;
  void forget() const;
};

template <class T>
class Ref : public RefBase {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT
  Ref(T* p) : ptr_(p) {   // NOLINT: a raw pointer converts, as an engine field assignment would
    if (p) token_ = static_cast<const Object*>(p)->token();
  }
  template <class U>
  Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}  // NOLINT

  T* get() const { return target() ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }

 private:
  T* ptr_ = nullptr;
};

}  // namespace engine
