#include "puzzles/curr_level.h"

#include "platform/core/engine.h"
#include "platform/core/fields.h"
#include "platform/ui/button.h"
#include "puzzles/puzzle_common.h"
#include "puzzles/tessaro_config.h"

namespace Tessaro {

void CurrLevel::start() {
  btn_Select = node()->get<engine::Button>();
  if (auto* b = btn_Select.get())
    b->onClick.add<CurrLevel>(this, "LoadGamePage", std::to_string(currentTheme) + "-" + std::to_string(currentLevel),
                              [](CurrLevel& c) { c.LoadGamePage(); });
}

void CurrLevel::LoadGamePage() {
  Config& c = Config::sharedConfig();
  c.CurrentTheme = currentTheme;
  c.CurrentLevel = currentLevel;
  playBtnSound();
  engine()->loadScreen(pageForMode(c.GameMode));
}

void CurrLevel::fields(engine::Fields& f) {
  Controller::fields(f);
  f("currentTheme", currentTheme)("currentLevel", currentLevel)("btn_Select", btn_Select);
}

}  // namespace Tessaro
