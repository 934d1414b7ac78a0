/*
 * Angles are degrees clockwise from the top of the circle, and a button leans by the same amount
 * as it rides round. The ring has to be linked by chain and the centre button given its angle
 * before layOutSides runs, because each neighbour's angle is derived from the one placed just
 * before it.
 */
#include "shell/wheel/wheel_layout.h"

#include <cmath>

#include "platform/core/node.h"

namespace wheel {

float toRadians(float degrees) { return degrees * 3.1415927f / 180.0f; }

float wrap360(float degrees) {
  float r = std::fmod(degrees, 360.0f);
  return r < 0 ? r + 360.0f : r;
}

// Expects an angle already in [0, 360), as a negative one would pass the first comparison. The
// half interval is a whole number and the bound is exclusive: for 25 it is 12, so 348.5 counts as
// the top and 348 does not.
bool isAtTop(float angle, int intervalAngle) {
  const int h = intervalAngle / 2;
  return angle < float(h) || std::fmod(360.0f - angle, 360.0f) < float(h);
}

bool isShown(const Item& item) { return item.node() && item.node()->activeSelf(); }

void setShown(Item& item, bool on) {
  if (item.node()) item.node()->setActive(on);
}

void place(Item& item, float angle, int radius, int posOffsetY) {
  item.currAngle = angle;
  if (engine::Node* n = item.node()) placeNode(*n, angle, radius, posOffsetY);
}

// With radius and posOffsetY both 100, angle 90 gives about (100, -100) and a z rotation of 270.
void placeNode(engine::Node& n, float angle, int radius, int posOffsetY) {
  const double rad = double(toRadians(angle));
  n.rect().anchoredPosition = {float(radius * std::sin(rad)), float(radius * std::cos(rad) - posOffsetY)};
  n.setLocalEulerAngles({0, 0, 360.0f - angle});
}

void chain(const ItemList& items, int intervalAngle) {
  const size_t n = items.size();
  for (size_t i = 0; i < n; ++i) {
    Item* it = items[i].get();
    if (!it) continue;
    // Adding n before subtracting keeps the unsigned index from wrapping below zero: for i = 0 and
    // n = 3 it gives 2. A single button becomes its own neighbour on both sides.
    it->preItem = items[(i + n - 1) % n];
    it->nextItem = items[(i + 1) % n];
    it->id = int(i);
    it->currAngle = float((int(i) * intervalAngle) % 360);
  }
}

Item* at(const ItemList& items, int index) {
  if (index < 0 || size_t(index) >= items.size()) return nullptr;
  return items[size_t(index)].get();
}

void hideAll(const ItemList& items) {
  for (auto& r : items)
    if (Item* it = r.get()) setShown(*it, false);
}

void layOutSides(Item& centre, int count, int intervalAngle, int radius, int posOffsetY) {
  Item* p = centre.preItem.get();
  for (int i = 0; i < count && p && p != &centre; ++i, p = p->preItem.get()) {
    // This neighbour was placed one step earlier, or is the centre itself, so the spacing
    // accumulates outward.
    const Item* after = p->nextItem.get();
    setShown(*p, true);
    place(*p, wrap360((after ? after->currAngle : 0) - float(intervalAngle) + 360), radius, posOffsetY);
  }
  Item* q = centre.nextItem.get();
  // Runs second, so it overwrites shared buttons: in a ring of 4 with count 2, interval 30 and the
  // centre at 0, the opposite button is first put at 300 and ends at 60.
  for (int i = 0; i < count && q && q != &centre; ++i, q = q->nextItem.get()) {
    const Item* before = q->preItem.get();
    setShown(*q, true);
    place(*q, wrap360((before ? before->currAngle : 0) + float(intervalAngle) + 360), radius, posOffsetY);
  }
}

}  // namespace wheel
