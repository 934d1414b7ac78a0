/*
 * Turns the node tree and the engine's state into JSON. dumpEngine lists the nodes flat, in tree
 * order and with inactive ones included, and calls dumpNode for each; components write their own
 * part.
 */
#include "platform/core/dump.h"

#include "platform/core/engine.h"
#include "platform/core/node.h"

namespace engine {

namespace {
nlohmann::json vec(Vector3 v) { return {v.x, v.y, v.z}; }
}  // namespace

nlohmann::json dumpNode(const Node& n) {
  nlohmann::json j;
  j["path"] = n.path();
  j["active"] = n.activeInHierarchy();
  j["activeSelf"] = n.activeSelf();
  // Position is in world space, while scale and rotation are relative to the parent.
  j["position"] = vec(n.worldPosition());
  j["scale"] = vec(n.localScale());
  j["rotation"] = vec(n.localEulerAngles());
  j["drawOrder"] = n.drawOrder();
  if (n.hasRect()) {
    const Vector2 s = n.rectSize();
    j["size"] = {s.x, s.y};
    j["anchoredPosition"] = {n.rectIfAny()->anchoredPosition.x, n.rectIfAny()->anchoredPosition.y};
  }
  auto& comps = j["components"] = nlohmann::json::array();
  for (auto& c : n.components()) {
    nlohmann::json cj;
    c->dump(cj);
    comps.push_back(std::move(cj));
  }
  return j;
}

nlohmann::json dumpEngine(const Engine& e) {
  nlohmann::json j;
  auto& eng = const_cast<Engine&>(e);
  j["screen"] = e.screenName();
  j["frame"] = eng.clock().frameCount();
  j["time"] = eng.clock().time();
  auto& nodes = j["nodes"] = nlohmann::json::array();
  e.forEachNode([&](Node& n) { nodes.push_back(dumpNode(n)); });
  // Sections are written by name over the keys above, so one named "nodes" would replace the node
  // list; "log" is written last and wins.
  for (auto& [name, section] : e.dumpSections) j[name] = section();
  j["log"] = eng.log().lines();
  return j;
}

}  // namespace engine
