// The command line of glimmerby.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  std::string assets, resources, data, server;
  std::string appIdentifier;  // empty: the engine's default
  std::string screen = "HomeScene";
  int width = 0, height = 0;  // 0: a phone-like 9:16 window fitting the display; headless 1080×1920
  bool headless = false;
  bool parentalGate = true;  // the grown-ups' check before anything leaves the game
  bool parentalGateGiven = false;  // on the command line, so it wins over the settings file
  bool engineCheck = false;  // registers the engine's own check screen (its end-to-end tests)
  bool frameStats = false;   // after a replay: frames, slowest, mean, slow ones (wall time)
  double dt = 0;              // 0: real time (a replay defaults to 1/60)
  uint64_t seed = 0;
  bool seedGiven = false;
  std::string replay, shots;
  bool help = false, version = false;
  bool verbose = false;       // log lines also on the terminal
  bool fullscreen = false;
};

struct ParsedOptions {
  Options options;
  std::string error;  // set: print it with the usage and exit 2
};

ParsedOptions parseOptions(const std::vector<std::string>& args);
std::string usage();

}  // namespace app
