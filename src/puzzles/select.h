// Select: smaller theme tiles on short screens (height / width below 1.5).
#pragma once

#include "platform/core/controller.h"
#include "platform/core/node.h"

namespace Tessaro {

class Select : public engine::ComponentOf<Select, engine::Controller> {
 public:
  const char* typeName() const override { return "Select"; }
  void start() override;
};

}  // namespace Tessaro
