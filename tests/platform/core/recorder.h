// A controller that records its lifecycle calls, so tests can assert their order.
#pragma once

#include <string>
#include <vector>

#include "platform/core/controller.h"
#include "platform/core/node.h"

namespace enginetest {

// The static inside an inline function is one list for the whole test program. It outlives each
// test, so a fixture has to clear it first.
inline std::vector<std::string>& calls() {
  static std::vector<std::string> c;
  return c;
}

// The label goes in front of each entry, so several recorders can share the list: one labelled "b"
// writes "b.awake", then "b.start".
class Recorder : public engine::ComponentOf<Recorder, engine::Controller> {
 public:
  const char* typeName() const override { return "Recorder"; }
  std::string label;
  explicit Recorder(std::string l = "r") : label(std::move(l)) {}
  void awake() override { calls().push_back(label + ".awake"); }
  void start() override { calls().push_back(label + ".start"); }
  void update() override { calls().push_back(label + ".update"); }
  void onDestroyed() override { calls().push_back(label + ".destroyed"); }
  void onApplicationPause(bool paused) override { calls().push_back(label + (paused ? ".paused" : ".resumed")); }
};

}  // namespace enginetest
