// Item: one button of a wheel — its place in the ring, its two ring neighbours and its angle on the
// circle (0 or 360 at the top, growing clockwise). The button's node also carries a Button and an Image.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

class Item : public engine::ComponentOf<Item> {
 public:
  const char* typeName() const override { return "Item"; }

  int id = 0;
  engine::Ref<Item> preItem, nextItem;
  float currAngle = 0;

  void fields(engine::Fields& f) override;
};
