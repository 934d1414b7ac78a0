// The catalogue root: the content server's root address when it answers, else the assets folder.
#pragma once

#include <string>

#include "platform/core/engine.h"
#include "platform/core/routine.h"

namespace Pelanor {

// The assets folder as a catalogue root: its "file:///" address, without a trailing "/".
std::string assetsFolderRoot(const engine::Paths& paths);

// GetAssetsPath: asks the content server for root + "Album.json" and sets Config::assetsPath to the
// server root (trailing "/" kept) when the answer has no error, else to assetsFolderRoot. The body
// is not used. With no server set the request fails at once.
engine::Routine GetAssetsPath(engine::Engine& engine);

// Waits until Config::assetsPath has a value (a root found earlier in the run counts).
engine::WaitAwaiter waitForAssetsPath();

}  // namespace Pelanor
