/*
 * Funnels every call form through one guarded template, which looks up the host service, runs the
 * caller's lambda on it and turns a missing host or an exception into an empty optional. The
 * answering forms hand that optional on; the others reduce it to a bool.
 */
#include "shell/host_calls/host_call.h"

#include <exception>

#include "platform/core/engine.h"
#include "platform/host/native_host.h"

namespace Pelanor {

namespace {

// Runs fn on the host; a missing host or an error raised inside it is one log line and no answer.
template <class Fn>
auto guarded(engine::Engine& e, std::string_view method, Fn fn) -> std::optional<decltype(fn(std::declval<engine::NativeHost&>()))> {
  engine::NativeHost* host = e.service<engine::NativeHost>();
  if (!host) {
    e.log().line("host: no native host to take " + std::string(method));
    return std::nullopt;
  }
  try {
    return fn(*host);
  } catch (const std::exception& ex) {
    e.log().line("host: " + std::string(method) + " failed: " + ex.what());
  } catch (...) {
    e.log().line("host: " + std::string(method) + " failed");
  }
  return std::nullopt;
}

}  // namespace

bool HostCall::call(engine::Engine& e, std::string_view method) {
  // The comma expression yields true whatever the host does with the name, so success means only
  // that the call came back without throwing.
  return guarded(e, method, [&](engine::NativeHost& h) { return h.call(method), true; }).has_value();
}

bool HostCall::call(engine::Engine& e, std::string_view method, int argument) {
  return guarded(e, method, [&](engine::NativeHost& h) { return h.call(method, argument), true; }).has_value();
}

std::optional<std::string> HostCall::callString(engine::Engine& e, std::string_view method) {
  return guarded(e, method, [&](engine::NativeHost& h) { return h.callString(method); });
}

std::optional<bool> HostCall::callBool(engine::Engine& e, std::string_view method) {
  // An optional holding false still tests as true, so callers must tell "the host said no" from
  // "no answer".
  return guarded(e, method, [&](engine::NativeHost& h) { return h.callBool(method); });
}

}  // namespace Pelanor
