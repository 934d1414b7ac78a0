// ThemeSelect: the album tiles. A tap sets the album (CurrentTheme) and opens "LevelSelect" half a
// second later; back opens "Menu".
#pragma once

#include "platform/core/controller.h"
#include "platform/core/node.h"

namespace Tessaro {

class ThemeSelect : public engine::ComponentOf<ThemeSelect, engine::Controller> {
 public:
  const char* typeName() const override { return "ThemeSelect"; }
  void GoLevelSelect(int themeIndex);
  void GoBack();
  void start() override;

 private:
  engine::Routine GoNextScene();
  engine::Routine goback();
};

}  // namespace Tessaro
