// Tessaro::Config: the puzzle side's choices, handed from chooser to page to victory screen. One
// instance for the process, in memory only: every start of the app begins from the defaults.
//
// IMPORTANT: two numberings of CurrentTheme and CurrentLevel are in use. The level grid, the puzzle
// page and the victory screen count from 0; the arrow chooser, the album strip and the cake page
// count from 1. Readers go through LevelManager's checked look-ups, never straight into the lists.
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace Tessaro {

enum class GameMode : int32_t { ColorBlock = 0, Classic = 1, CakeMode = 2, Sticker = 3, Tangram = 4 };

const char* toString(GameMode mode);

class Config {
 public:
  static Config& sharedConfig();
  // Every field back to its default (app start-up, each test game).
  void startRun() { *this = Config{}; }

  Tessaro::GameMode GameMode = Tessaro::GameMode::Classic;
  int32_t CurrentTheme = 1;
  int32_t CurrentLevel = 1;
  int32_t NLevelsInTheme = 10;
  int32_t NumberOfThemes = 4;
  std::string Channel;
  bool isChinese = false;
};

nlohmann::json dumpConfig(const Config& config = Config::sharedConfig());

// The screen a level of this mode is played on: "CakePage" in CakeMode, else "GamePage".
const char* pageForMode(GameMode mode);

}  // namespace Tessaro
