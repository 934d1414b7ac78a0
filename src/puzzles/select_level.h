// SelectLevel: numbered level buttons that open "GamePage" at once with that level.
#pragma once

#include "platform/core/controller.h"
#include "platform/core/node.h"

namespace Tessaro {

class SelectLevel : public engine::ComponentOf<SelectLevel, engine::Controller> {
 public:
  const char* typeName() const override { return "SelectLevel"; }
  void GoGamePage(int number);
  void GoBack();
};

}  // namespace Tessaro
