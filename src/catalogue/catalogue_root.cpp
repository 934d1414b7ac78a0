/*
 * Settles the shared root by one fetch: the server's address wins only when the answer is ok with
 * an empty error; a missing fetcher service counts as no answer. The assignment is what ends
 * waitForAssetsPath.
 */
#include "catalogue/catalogue_root.h"

#include "platform/io/fetcher.h"
#include "shell/pelanor_config.h"

namespace Pelanor {

std::string assetsFolderRoot(const engine::Paths& paths) { return engine::fileUrl(paths.assets); }

engine::Routine GetAssetsPath(engine::Engine& engine) {
  const std::string server = engine.settings().contentServer;
  bool answered = false;
  if (auto* fetcher = engine.service<engine::Fetcher>()) {
    const engine::FetchedText probe = co_await fetcher->fetchText(server + "Album.json");
    answered = probe.ok && probe.error.empty();
  }
  Config::sharedConfig().assetsPath = answered ? server : assetsFolderRoot(engine.paths());
}

engine::WaitAwaiter waitForAssetsPath() {
  return engine::until([] { return Config::sharedConfig().assetsPath.has_value(); });
}

}  // namespace Pelanor
