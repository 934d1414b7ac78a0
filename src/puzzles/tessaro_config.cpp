/*
 * Holds the one Config shared by the puzzle screens and turns its values into text, JSON or a page
 * name.
 */
#include "puzzles/tessaro_config.h"

#include <nlohmann/json.hpp>

namespace Tessaro {

const char* toString(GameMode mode) {
  switch (mode) {
    case GameMode::ColorBlock: return "ColorBlock";
    case GameMode::Classic: return "Classic";
    case GameMode::CakeMode: return "CakeMode";
    case GameMode::Sticker: return "Sticker";
    case GameMode::Tangram: return "Tangram";
  }
  // Reached only by a value outside the enum, such as one cast from 7.
  return "unknown";
}

Config& Config::sharedConfig() {
  // Built on the first call and kept until the process ends, so references to it stay valid.
  static Config config;
  return config;
}

nlohmann::json dumpConfig(const Config& c) {
  return {{"GameMode", toString(c.GameMode)}, {"CurrentTheme", c.CurrentTheme}, {"CurrentLevel", c.CurrentLevel},
          {"NLevelsInTheme", c.NLevelsInTheme}, {"NumberOfThemes", c.NumberOfThemes}, {"Channel", c.Channel},
          {"isChinese", c.isChinese}};
}

const char* pageForMode(GameMode mode) { return mode == GameMode::CakeMode ? "CakePage" : "GamePage"; }

}  // namespace Tessaro
