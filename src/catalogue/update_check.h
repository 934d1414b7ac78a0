// The daily cache check: when the content server's "DayAction" date has moved at least one whole
// day past the stored one, the cache list is dropped (the copies stay and are overwritten later).
#pragma once

#include <string>

#include "platform/core/engine.h"
#include "platform/core/routine.h"
#include "shell/pelanor_config.h"

namespace Pelanor {

// CheckUpdateLocalData: reads content server root + "CheckUpdateLocalData.json" and applies its
// "DayAction". An unreachable file logs "CheckUpdateLocalDataError" + the error text.
engine::Routine CheckUpdateLocalData(engine::Engine& engine);

enum class DayActionResult { Stored, CacheDropped, Unchanged, Unreadable };

// The rule on the file's text: the first readable date is stored; a later one at least 24 hours
// past the stored date drops "cacheToLocal" and is stored. Text without a readable "DayAction"
// date changes nothing (logged). A stored value that is no date is replaced by the remote date.
DayActionResult applyDayAction(Config& config, const std::string& fileText, engine::Log& log);

}  // namespace Pelanor
