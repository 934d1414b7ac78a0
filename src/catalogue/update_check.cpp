#include "catalogue/update_check.h"

#include "platform/io/date_parse.h"
#include "platform/io/fetcher.h"
#include "platform/io/json_fields.h"

namespace Pelanor {

namespace {
constexpr const char* kDayAction = "DayAction";
}

DayActionResult applyDayAction(Config& config, const std::string& fileText, engine::Log& log) {
  const auto json = engine::parseJson(fileText);
  const auto remoteText = json ? engine::stringField(*json, kDayAction) : std::nullopt;
  const auto remote = remoteText ? engine::parseContentDate(*remoteText) : std::nullopt;
  if (!remote) {
    // Storing an unreadable date would block every later comparison.
    log.line("CheckUpdateLocalData.json has no readable \"DayAction\" date; the cache is kept");
    return DayActionResult::Unreadable;
  }
  PrefStore* store = config.store();
  const auto stored = store && store->hasKey(kDayAction) ? engine::parseContentDate(config.GetString(kDayAction))
                                                         : std::nullopt;
  if (!stored) {
    config.SetString(kDayAction, *remoteText);
    return DayActionResult::Stored;
  }
  const auto wholeDays = std::chrono::duration_cast<std::chrono::days>(*remote - *stored).count();
  if (wholeDays <= 0) return DayActionResult::Unchanged;
  config.DeleteLocalData();
  config.SetString(kDayAction, *remoteText);
  return DayActionResult::CacheDropped;
}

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
