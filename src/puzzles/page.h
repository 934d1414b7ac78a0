// Page: an index a screen designer may give a page of tiles; no behaviour.
#pragma once

#include "platform/core/controller.h"
#include "platform/core/fields.h"
#include "platform/core/node.h"

namespace Tessaro {

class Page : public engine::ComponentOf<Page, engine::Controller> {
 public:
  const char* typeName() const override { return "Page"; }
  int Index = 0;
  void fields(engine::Fields& f) override { f("Index", Index); }
};

}  // namespace Tessaro
