// RectMask: children of this node are drawn, and hit by pointers, only inside its rectangle, or
// inside the rectangle of `area` when set: a frame that stays put while the masked node moves.
#pragma once

#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/node.h"

namespace engine {

class RectMask : public ComponentOf<RectMask> {
 public:
  const char* typeName() const override { return "RectMask"; }

  Ref<Node> area;

  // The node whose rectangle clips.
  const Node& frame() const {
    const Node* a = area.get();
    return a ? *a : *node();
  }
  void fields(Fields& f) override { f("area", area); }
};

}  // namespace engine
