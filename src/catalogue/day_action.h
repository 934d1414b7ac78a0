// The rule of the daily cache check on the text of "CheckUpdateLocalData.json".
#pragma once

#include <string>

#include "platform/core/log.h"
#include "shell/pelanor_config.h"

namespace Pelanor {

enum class DayActionResult { Stored, CacheDropped, Unchanged, Unreadable };

// The first readable date is stored; a later one at least 24 hours past the stored date drops
// "cacheToLocal" and is stored. Text without a readable "DayAction" date changes nothing (logged).
// A stored value that is no date is replaced by the remote date.
DayActionResult applyDayAction(Config& config, const std::string& fileText, engine::Log& log);

}  // namespace Pelanor
