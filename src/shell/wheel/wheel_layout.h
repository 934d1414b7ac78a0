// The geometry both wheels share: chaining buttons into a ring, placing a button at its angle, the
// top test and laying out the neighbours on each side of a button.
#pragma once

#include <vector>

#include "shell/wheel/item.h"

namespace wheel {

using ItemList = std::vector<engine::Ref<Item>>;

// Degrees × 3.1415927 ÷ 180, in single precision.
float toRadians(float degrees);
// Into [0, 360).
float wrap360(float degrees);
// Within intervalAngle div 2 of 0 or 360.
bool isAtTop(float angle, int intervalAngle);
bool isShown(const Item& item);
void setShown(Item& item, bool on);

// Sets the angle and places the button on the circle, leaning with it.
void place(Item& item, float angle, int radius, int posOffsetY);
// Only moves and leans the node as if at `angle`; the button's angle stays.
void placeNode(engine::Node& node, float angle, int radius, int posOffsetY);
// preItem / nextItem wrap around, id = index, angle = (index × intervalAngle) mod 360.
void chain(const ItemList& items, int intervalAngle);
void hideAll(const ItemList& items);
// The button at `index`, or null outside the list (or when it is gone).
Item* at(const ItemList& items, int index);
// Shows and places `count` buttons along preItem, then along nextItem, spaced intervalAngle from
// `centre` (already placed); where the two walks meet, the nextItem walk's angles stay. A walk
// stops short of the centre itself, so on a tiny ring the centre button stays at the top.
void layOutSides(Item& centre, int count, int intervalAngle, int radius, int posOffsetY);

}  // namespace wheel
