// Fields: one list of a component's fields serves both clone remapping and the replay dump.
//
// Declare each field once, in an override of `fields`, and both follow from it:
//
//   void PaintController::fields(engine::Fields& f) {
//     Controller::fields(f);                    // the base class's fields first
//     f("Canvas", Canvas)                       // a Ref: follows a clone, dumps its node's path
//      ("HistoryOperations", HistoryOperations) // Refs in a container: each follows, dumps the count
//      ("currentOrder", currentOrder)           // a value: dumps as it is
//      ("scale", scale, [](float s) { return s * 2; });  // your own dump form
//     f.show("regions", regions_.regionCount());  // dump only: a reading, not a field
//   }
//
// A value type that holds references declares its own `void fields(engine::Fields&)` the same way
// and is followed wherever it is a field (alone, in a vector, as a map's value); give it a
// `dumpForm()` when it should dump as something other than an object of its fields.
//
// IMPORTANT: a node or component reference (Ref) that is not listed here keeps pointing at the
// template when its node is cloned; the screen clone test finds such fields.
#pragma once

#include <map>
#include <memory>
#include <ranges>
#include <string>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/core/component.h"
#include "platform/core/node.h"
#include "platform/core/object.h"

namespace engine {

class Fields;

namespace fields_detail {

template <class T> struct IsRef : std::false_type {};
template <class T> struct IsRef<Ref<T>> : std::true_type {};
template <class T> struct IsShared : std::false_type {};
template <class T> struct IsShared<std::shared_ptr<T>> : std::true_type {};

// Whether a value of T holds a Ref somewhere that a clone must follow.
template <class T> constexpr bool holdsRefs();
template <class T> constexpr bool holdsRefsImpl() {
  if constexpr (IsRef<T>::value) return true;
  else if constexpr (requires(T& t, Fields& f) { t.fields(f); }) return true;
  else if constexpr (requires { typename T::first_type; typename T::second_type; })
    return holdsRefs<std::remove_const_t<typename T::first_type>>() || holdsRefs<typename T::second_type>();
  else if constexpr (std::ranges::range<T>) {
    using E = std::remove_cvref_t<std::ranges::range_value_t<T>>;
    if constexpr (std::is_same_v<E, T>) return false;  // a JSON value holds JSON values
    else return holdsRefs<E>();
  }
  else return false;
}
template <class T> constexpr bool holdsRefs() { return holdsRefsImpl<std::remove_cvref_t<T>>(); }

template <class T> std::string pathOf(const Ref<T>& ref) {
  const T* p = ref.get();
  if (!p) return {};
  if constexpr (std::is_base_of_v<Node, T>) return p->path();
  else if constexpr (std::is_base_of_v<Component, T>) return p->node() ? p->node()->path() : std::string();
  else if (auto* n = dynamic_cast<const Node*>(p)) return n->path();
  else if (auto* c = dynamic_cast<const Component*>(p)) return c->node() ? c->node()->path() : std::string();
  else return {};
}

}  // namespace fields_detail

class Fields {
 public:
  explicit Fields(const CloneMap& map) : map_(&map) {}
  explicit Fields(nlohmann::json& out) : out_(&out) {}

  // A field, followed into the copy when it holds references, dumped in the default form.
  template <class T>
  Fields& operator()(const char* name, T& field) {
    if (map_) follow(field);
    else (*out_)[name] = dumpForm(field);
    return *this;
  }
  // A field with a dump form of its own: `dump(field)` gives the JSON value.
  template <class T, class Dump>
  Fields& operator()(const char* name, T& field, Dump&& dump) {
    if (map_) follow(field);
    else (*out_)[name] = dump(std::as_const(field));
    return *this;
  }
  // A reading for the dump that is not a field of its own (a count, a flag worked out).
  template <class T>
  Fields& show(const char* name, const T& value) {
    if (out_) (*out_)[name] = dumpForm(value);
    return *this;
  }

  bool dumping() const { return out_ != nullptr; }

 private:
  template <class T>
  void follow(T& field) {
    using V = std::remove_cvref_t<T>;
    if constexpr (fields_detail::IsRef<V>::value) map_->remap(field);
    else if constexpr (requires { field.fields(*this); }) field.fields(*this);
    else if constexpr (!fields_detail::holdsRefs<V>()) return;
    else if constexpr (requires { field.second; }) follow(field.second);
    else for (auto& e : field) follow(e);
  }

  template <class T>
  static nlohmann::json dumpForm(const T& v) {
    if constexpr (std::is_same_v<T, nlohmann::json>) return v;
    else if constexpr (fields_detail::IsRef<T>::value) return fields_detail::pathOf(v);
    else if constexpr (requires { v.dumpForm(); }) return v.dumpForm();
    else if constexpr (fields_detail::IsShared<T>::value && requires { v->name(); })
      return v ? std::string(v->name()) : std::string();  // a clip: its name
    else if constexpr (fields_detail::IsShared<T>::value && requires { v->name; })
      return v ? std::string(v->name) : std::string();  // a sprite: its name
    else if constexpr (std::is_same_v<T, Vector2>) return {v.x, v.y};
    else if constexpr (std::is_same_v<T, Vector3>) return {v.x, v.y, v.z};
    else if constexpr (std::is_enum_v<T>) return static_cast<std::underlying_type_t<T>>(v);
    else if constexpr (std::is_convertible_v<const T&, std::string_view> || std::is_arithmetic_v<T>) return v;
    else if constexpr (requires(T& t, Fields& f) { t.fields(f); }) {
      nlohmann::json out = nlohmann::json::object();
      Fields f(out);
      const_cast<T&>(v).fields(f);
      return out;
    } else if constexpr (std::ranges::range<T> && requires { std::ranges::begin(v)->dumpForm(); }) {
      nlohmann::json out = nlohmann::json::array();
      for (const auto& e : v) out.push_back(dumpForm(e));
      return out;
    } else if constexpr (fields_detail::holdsRefs<T>() && std::ranges::sized_range<const T>) return std::ranges::size(v);
    else return nlohmann::json(v);
  }

  const CloneMap* map_ = nullptr;
  nlohmann::json* out_ = nullptr;
};

}  // namespace engine
