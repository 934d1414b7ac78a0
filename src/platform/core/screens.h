// Screens: registered by name with the function that builds their nodes (the screen design).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Engine;
using ScreenDesign = std::function<void(Engine&)>;

class ScreenRegistry {
 public:
  // widestAspect: see Settings::widestAspect (0: the design takes any window shape).
  void add(const std::string& name, ScreenDesign design, float widestAspect = 0) {
    designs_[name] = std::move(design);
    shapes_[name] = widestAspect;
  }
  float widestAspect(const std::string& name) const {
    auto it = shapes_.find(name);
    return it == shapes_.end() ? 0 : it->second;
  }
  bool has(const std::string& name) const { return designs_.count(name) != 0; }
  const ScreenDesign* find(const std::string& name) const {
    auto it = designs_.find(name);
    return it == designs_.end() ? nullptr : &it->second;
  }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (auto& [n, d] : designs_) out.push_back(n);
    return out;
  }

 private:
  std::map<std::string, ScreenDesign> designs_;
  std::map<std::string, float> shapes_;
};

// A screen switch asked for; awaitable in a routine (co_await engine.loadScreenInBackground("X"),
// see routine.h). Done once it is over: applied, failed (no such screen), or replaced by a later one.
struct ScreenLoadState {
  std::string name;
  bool background = false;
  uint64_t requestedFrame = 0;
  bool done = false;
};
using ScreenLoad = std::shared_ptr<ScreenLoadState>;

}  // namespace engine
