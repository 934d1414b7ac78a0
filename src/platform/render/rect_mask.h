// RectMask: children of this node are drawn, and hit by pointers, only inside its rectangle.
#pragma once

#include "platform/core/component.h"

namespace engine {

class RectMask : public ComponentOf<RectMask> {
 public:
  const char* typeName() const override { return "RectMask"; }
};

}  // namespace engine
