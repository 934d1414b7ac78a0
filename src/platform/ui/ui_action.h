// UiAction: the ordered handlers a control runs (a tap, a value change). Each handler remembers the
// name of the operation bound to it and an optional argument text, as screen designs bind
// operations by name, so replays can find a control by what it does.
//
// A handler may name a target object (a controller of the screen). Cloning a control with its tree
// points such a target at the copy, and a handler whose target is gone is skipped. Handlers that
// capture pointers or Refs in a lambda instead are copied as they are: capture only what lies
// outside any template the control may be cloned with.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/object.h"

namespace engine {

template <class... Args>
class UiAction {
 public:
  struct Handler {
    std::string operation;
    std::string argument;
    bool hasTarget = false;
    Ref<Object> target;
    std::function<void(Object*, Args...)> call;

    Handler(std::string op, std::string arg, bool targeted, Ref<Object> to, std::function<void(Object*, Args...)> fn)
        : operation(std::move(op)), argument(std::move(arg)), hasTarget(targeted), target(std::move(to)),
          call(std::move(fn)) {}
    Handler(const Handler& o)
        : operation(o.operation), argument(o.argument), hasTarget(o.hasTarget), target(o.target), call(copyCall(o)) {}
    Handler(Handler&&) = default;
    Handler& operator=(const Handler&) = default;
    Handler& operator=(Handler&&) = default;

   private:
    // What a lambda captured is copied as it stands (see above), so the clone check skips it.
    static std::function<void(Object*, Args...)> copyCall(const Handler& o) {
      RefCensus::Copying notFollowed(nullptr);
      return o.call;
    }
  };

  void add(std::function<void(Args...)> fn) { add(std::string{}, std::string{}, std::move(fn)); }
  void add(std::string operation, std::function<void(Args...)> fn) {
    add(std::move(operation), std::string{}, std::move(fn));
  }
  void add(std::string operation, std::string argument, std::function<void(Args...)> fn) {
    if (!fn) return;
    handlers_.push_back({std::move(operation), std::move(argument), false, nullptr,
                         [f = std::move(fn)](Object*, Args... a) { f(a...); }});
  }
  // Bound to a target: `add(ctl, "OnSelectMode", "Fill", [](PaintController& c) { c.OnSelectMode(Mode::Fill); })`.
  template <class T>
  void add(T* target, std::string operation, std::string argument,
           std::type_identity_t<std::function<void(T&, Args...)>> fn) {
    if (!target || !fn) return;
    handlers_.push_back({std::move(operation), std::move(argument), true, Ref<Object>(static_cast<Object*>(target)),
                         [f = std::move(fn)](Object* o, Args... a) { f(*static_cast<T*>(o), a...); }});
  }

  void removeAll() { handlers_.clear(); }
  void remove(std::string_view operation) {
    std::erase_if(handlers_, [&](const Handler& h) { return h.operation == operation; });
  }
  size_t size() const { return handlers_.size(); }
  bool empty() const { return handlers_.empty(); }
  const std::vector<Handler>& handlers() const { return handlers_; }

  // Whether a handler runs this operation (with this argument, when one is given).
  bool bindsTo(std::string_view operation, std::optional<std::string_view> argument = std::nullopt) const {
    for (auto& h : handlers_)
      if (h.operation == operation && (!argument || h.argument == *argument)) return true;
    return false;
  }

  // Runs every handler in order; handlers added or removed meanwhile take effect next time.
  void invoke(Args... args) const {
    const std::vector<Handler> now = handlers_;
    for (auto& h : now) {
      Object* target = nullptr;
      if (h.hasTarget && !(target = h.target.get())) continue;
      h.call(target, args...);
    }
  }

  // As a field (fields.h): targets follow a clone; the dump shows the operation names.
  void fields(Fields& f) {
    for (auto& h : handlers_)
      if (h.hasTarget) f("target", h.target);
  }
  nlohmann::json dumpForm() const { return operationNames(); }

  std::vector<std::string> operationNames() const {
    std::vector<std::string> out;
    for (auto& h : handlers_) out.push_back(h.argument.empty() ? h.operation : h.operation + "(" + h.argument + ")");
    return out;
  }

 private:
  std::vector<Handler> handlers_;
};

}  // namespace engine
