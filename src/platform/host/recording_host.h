// A host for tests: records every call in order and answers what the test set.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/native_host.h"

namespace engine {

class RecordingHost : public NativeHost {
 public:
  struct Call {
    enum class Kind { Plain, String, Bool };
    std::string method;
    std::optional<int> argument;
    Kind kind = Kind::Plain;
    bool operator==(const Call&) const = default;
  };

  void call(std::string_view method) override;
  void call(std::string_view method, int argument) override;
  std::string callString(std::string_view method) override;
  bool callBool(std::string_view method) override;

  // Answers; a method with none set answers "" or false.
  void answerString(const std::string& method, std::string answer) { strings_[method] = std::move(answer); }
  void answerBool(const std::string& method, bool answer) { bools_[method] = answer; }
  // Runs after each call is recorded (a test can quit the engine on "DoExit", say).
  std::function<void(const Call&)> onCall;

  const std::vector<Call>& calls() const { return calls_; }
  size_t count(std::string_view method) const;
  void clear() { calls_.clear(); }

 private:
  void record(Call c);
  std::vector<Call> calls_;
  std::map<std::string, std::string, std::less<>> strings_;
  std::map<std::string, bool, std::less<>> bools_;
};

}  // namespace engine
