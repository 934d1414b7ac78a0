/*
 * Compares the date in the given text with the stored one. Unreadable text returns before Config
 * is touched, and without a readable stored date nothing is dropped.
 */
#include "catalogue/day_action.h"

#include "platform/io/date_parse.h"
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
  // The cast truncates toward zero: 23 hours later gives 0, 47 hours gives 1, an earlier date 0 or
  // less. Unchanged leaves the stored date alone, so short steps still add up to a whole day.
  const auto wholeDays = std::chrono::duration_cast<std::chrono::days>(*remote - *stored).count();
  if (wholeDays <= 0) return DayActionResult::Unchanged;
  config.DeleteLocalData();
  config.SetString(kDayAction, *remoteText);
  return DayActionResult::CacheDropped;
}

}  // namespace Pelanor
