// Built-in resources loaded by path, relative to the resources folder and without extension
// ("btnImagesAssetFolder", "prefabs/currLevel", "picture/Select1"). A missing resource is an
// empty result and one log line, never a crash. Loaders for sprites and clips are registered by the
// modules that know those types; templates are registered by screen-design code.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class Engine;
class Node;

class Resources {
 public:
  using TemplateBuilder = std::function<std::unique_ptr<Node>(Engine&)>;
  explicit Resources(Engine& engine);
  ~Resources();

  void setRoot(std::string folder) { root_ = std::move(folder); }
  const std::string& root() const { return root_; }
  // Full file path of a resource with the given extension (".png", ".json", …).
  std::string file(const std::string& path, const std::string& extension) const;

  void registerTemplate(const std::string& path, TemplateBuilder build);
  // Built on first use and kept; nullptr (logged) when no template has that path.
  const Node* loadTemplate(const std::string& path);

  // resources/<path>.json; nothing (logged) when missing or not JSON.
  std::optional<nlohmann::json> loadRecord(const std::string& path);
  // Resource paths ("folder/name", no extension) of the folder's files with this extension, in name order.
  std::vector<std::string> list(const std::string& folder, const std::string& extension) const;

  // Typed resources: a loader gets the path without extension and answers nullptr when missing.
  template <class T>
  void registerLoader(std::function<std::shared_ptr<T>(const std::string& path)> loader) {
    loaders_[typeid(T)] = [loader](const std::string& p) -> std::shared_ptr<void> { return loader(p); };
  }
  template <class T>
  std::shared_ptr<T> load(const std::string& path) {
    return std::static_pointer_cast<T>(loadAny(typeid(T), path));
  }
  // Forgets cached typed resources (templates and loaders stay).
  void clearCache() { cache_.clear(); }

 private:
  std::shared_ptr<void> loadAny(std::type_index type, const std::string& path);

  Engine& engine_;
  std::string root_ = "resources";
  std::map<std::string, TemplateBuilder> builders_;
  std::map<std::string, std::unique_ptr<Node>> templates_;
  std::map<std::type_index, std::function<std::shared_ptr<void>(const std::string&)>> loaders_;
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache_;
};

}  // namespace engine
