// Runs a parsed replay against a game: pointer input as a finger would give it, screenshots,
// dumps and log expectations. Returns the process exit code (0 done, 2 bad line, 3 failed expectation).
#pragma once

#include <string>
#include <vector>

#include "app/replay_script.h"

namespace engine {
class Game;
}

namespace app {

struct ReplayOutcome {
  int exitCode = 0;
  std::string message;  // why it stopped early
};

ReplayOutcome runReplay(engine::Game& game, const std::vector<ReplayCommand>& commands, const std::string& shotsDir);

}  // namespace app
