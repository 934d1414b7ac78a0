// CurrLevel: one level button of the level grid. Its indices count from 0; a tap writes them into
// the configuration and opens the puzzle page ("CakePage" in cake mode).
#pragma once

#include "platform/core/controller.h"
#include "platform/core/node.h"

namespace engine {
class Button;
}

namespace Tessaro {

class CurrLevel : public engine::ComponentOf<CurrLevel, engine::Controller> {
 public:
  const char* typeName() const override { return "CurrLevel"; }
  int currentTheme = 0;
  int currentLevel = 0;
  engine::Ref<engine::Button> btn_Select;

  void LoadGamePage();

  void start() override;
  void fields(engine::Fields& f) override;
};

}  // namespace Tessaro
