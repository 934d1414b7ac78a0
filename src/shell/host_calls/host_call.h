// HostCall: one synchronous call on the engine's native host, by method name. A call that cannot
// be made (no host) or that raises an error inside the host is logged and reported as failed; the
// caller's operation then ends there, and nothing is retried.
//
//   if (!Pelanor::HostCall::call(*engine(), Pelanor::hostMethods::DoExit)) return;
//   auto channel = Pelanor::HostCall::callString(*engine(), Pelanor::hostMethods::GetChannel);
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Engine;
}

namespace Pelanor {

class HostCall {
 public:
  // True when the host took the call.
  static bool call(engine::Engine& engine, std::string_view method);
  static bool call(engine::Engine& engine, std::string_view method, int argument);
  // The host's answer; none when the call failed.
  static std::optional<std::string> callString(engine::Engine& engine, std::string_view method);
  static std::optional<bool> callBool(engine::Engine& engine, std::string_view method);
};

}  // namespace Pelanor
