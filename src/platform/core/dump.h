// The replay dump: the screen's name, every node with its key fields and components (controllers add
// their run-time state), the engine's extra sections and the log so far.
#pragma once

#include <nlohmann/json.hpp>

namespace engine {

class Engine;
class Node;

nlohmann::json dumpNode(const Node& node);
nlohmann::json dumpEngine(const Engine& engine);

}  // namespace engine
