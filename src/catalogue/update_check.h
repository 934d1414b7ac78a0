// The daily cache check: when the content server's "DayAction" date has moved at least one whole
// day past the stored one, the cache list is dropped (the copies stay and are overwritten later).
#pragma once

#include <string>

#include "platform/core/engine.h"
#include "platform/core/routine.h"
#include "catalogue/day_action.h"

namespace Pelanor {

// CheckUpdateLocalData: reads content server root + "CheckUpdateLocalData.json" and applies its
// "DayAction". An unreachable file logs "CheckUpdateLocalDataError" + the error text.
engine::Routine CheckUpdateLocalData(engine::Engine& engine);

}  // namespace Pelanor
