/*
 * Finds built-in resources by path and answers empty, with a log line, when a single one cannot be
 * loaded. Templates are built by registered functions and owned here, so callers borrow plain node
 * pointers. Typed resources go through a loader chosen by type and are cached as shared pointers,
 * while records are read from disk on each call.
 */
#include "platform/core/resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/engine.h"
#include "platform/core/node.h"

namespace engine {

Resources::Resources(Engine& engine) : engine_(engine) {}
Resources::~Resources() = default;

std::string Resources::file(const std::string& path, const std::string& extension) const {
  return root_ + "/" + path + extension;
}

void Resources::registerTemplate(const std::string& path, TemplateBuilder build) {
  builders_[path] = std::move(build);
  // Dropping the built template makes the next load use the new builder; node pointers handed out
  // earlier for this path end here.
  templates_.erase(path);
}

const Node* Resources::loadTemplate(const std::string& path) {
  if (auto it = templates_.find(path); it != templates_.end()) return it->second.get();
  auto b = builders_.find(path);
  if (b == builders_.end()) {
    engine_.log().line("resource not found: template \"" + path + "\"");
    return nullptr;
  }
  auto node = b->second(engine_);
  const Node* raw = node.get();
  templates_[path] = std::move(node);
  return raw;
}

std::optional<nlohmann::json> Resources::loadRecord(const std::string& path) {
  std::ifstream in(file(path, ".json"), std::ios::binary);
  if (!in) {
    engine_.log().line("resource not found: record \"" + path + "\"");
    return std::nullopt;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  // With exceptions turned off, bad JSON comes back as a discarded value instead of a throw.
  auto j = nlohmann::json::parse(ss.str(), nullptr, false);
  if (j.is_discarded()) {
    engine_.log().line("resource \"" + path + "\" is not JSON");
    return std::nullopt;
  }
  return j;
}

std::vector<std::string> Resources::list(const std::string& folder, const std::string& extension) const {
  std::vector<std::string> paths;
  std::error_code ec;
  // A missing folder sets ec at once and gives an empty list.
  for (std::filesystem::directory_iterator it(root_ + "/" + folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec) && it->path().extension() == extension)
      paths.push_back(folder + "/" + it->path().stem().string());
  // Directory order is unspecified, so sorting keeps the list the same between runs.
  std::sort(paths.begin(), paths.end());
  return paths;
}

std::shared_ptr<void> Resources::loadAny(std::type_index type, const std::string& path) {
  // The type is part of the key, so a texture and a sprite with the same path are cached apart.
  const auto key = std::make_pair(type, path);
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  auto l = loaders_.find(type);
  if (l == loaders_.end()) {
    engine_.log().line("no loader for resource \"" + path + "\"");
    return nullptr;
  }
  auto r = l->second(path);
  // A failure is not cached, so a later call runs the loader again.
  if (!r) {
    engine_.log().line("resource not found: \"" + path + "\"");
    return nullptr;
  }
  cache_[key] = r;
  return r;
}

}  // namespace engine
