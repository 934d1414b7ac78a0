#include "catalogue/update_check.h"

#include "platform/io/fetcher.h"

namespace Pelanor {

engine::Routine CheckUpdateLocalData(engine::Engine& engine) {
  auto* fetcher = engine.service<engine::Fetcher>();
  if (!fetcher) co_return;
  const std::string& server = engine.settings().contentServer;
  // The file lives on the content server only; without one there is nothing to ask.
  if (server.empty()) {
    engine.log().line("CheckUpdateLocalDataError" "no content server is set");
    co_return;
  }
  const engine::FetchedText file = co_await fetcher->fetchText(server + "CheckUpdateLocalData.json");
  if (!file.ok || !file.error.empty()) {
    engine.log().line("CheckUpdateLocalDataError" + file.error);
    co_return;
  }
  applyDayAction(Config::sharedConfig(), file.text, engine.log());
}

}  // namespace Pelanor
