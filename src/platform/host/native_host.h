// NativeHost: the activity the game runs inside. The game calls it by method name, synchronously on
// the main loop, with no argument or one integer; a few calls answer a string or a bool.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class NativeHost {
 public:
  virtual ~NativeHost() = default;
  virtual void call(std::string_view method) = 0;
  virtual void call(std::string_view method, int argument) = 0;
  virtual std::string callString(std::string_view method) = 0;
  virtual bool callBool(std::string_view method) = 0;
};

}  // namespace engine
