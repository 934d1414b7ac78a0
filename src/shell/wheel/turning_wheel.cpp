/*
 * Keeps a ring of buttons laid out around one centre button, at rest or turning. Drags, taps and
 * snapping all end in layOutAround, which places the centre and its neighbours and then tucks away
 * those past the ends. UpdateItemPos adds the resting step by calling settled; MoveItem repeats
 * the layout once a frame and finishes through UpdateItemPos.
 */
#include "shell/wheel/turning_wheel.h"

#include <algorithm>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/fields.h"
#include "platform/ui/button.h"
#include "shell/wheel/wheel_layout.h"

namespace {
constexpr const char* kMoveItem = "MoveItem";
}

Item* TurningWheel::itemAt(int index) const { return wheel::at(list_item, index); }

Item* TurningWheel::currentItem() const { return itemAt(curId); }

void TurningWheel::bindTaps() {
  for (auto& r : list_item) {
    Item* it = r.get();
    auto* button = it && it->node() ? it->node()->get<engine::Button>() : nullptr;
    if (!button) continue;
    // The handler captures the id, not the Item, so MoveItem looks the button up afresh at each
    // tap.
    const int id = it->id;
    button->onClick.remove(kMoveItem);
    button->onClick.add<TurningWheel>(this, kMoveItem, std::to_string(id),
                                      [id](TurningWheel& w) { w.startRoutine(w.MoveItem(id)); });
  }
}

void TurningWheel::layOutAround(Item& centre, float angle) {
  // Everything is hidden first, so a button that was shown before and is no longer near the centre
  // does not linger.
  wheel::hideAll(list_item);
  wheel::setShown(centre, true);
  wheel::place(centre, angle, radius, posOffsetY);
  wheel::layOutSides(centre, updateItemNum, intervalAngle, radius, posOffsetY);
  laidOut();
  tuckPastTheEnds();
}

// While the wheel turns, a button laid out past the last slot of a side would dip below the band
// and the screen's edge: it waits in that slot instead, smaller the farther it still has to turn,
// behind the button leaving it, and grows into its place as the wheel brings it in.
void TurningWheel::tuckPastTheEnds() {
  const float end = float(updateItemNum * intervalAngle);
  if (intervalAngle <= 0 || end <= 0) return;
  for (auto& r : list_item) {
    Item* it = r.get();
    engine::Node* n = it ? it->node() : nullptr;
    if (!n || !wheel::isShown(*it)) continue;
    const bool right = it->currAngle < 180;
    const float along = right ? it->currAngle : 360 - it->currAngle;
    // With three neighbours at 30 degrees, end is 90. A button at 105 is half a slot past, so it
    // sits at 90 at half size; at 120 it is hidden. On the left, 255 mirrors 105.
    const float past = std::max((along - end) / float(intervalAngle), 0.0f);
    if (past >= 1) {
      wheel::setShown(*it, false);  // wholly tucked away
      continue;
    }
    if (past > 0) {
      wheel::placeNode(*n, right ? end : 360 - end, radius, posOffsetY);
      n->setSiblingIndex(0);  // behind the button leaving that slot
    }
    // Runs for buttons inside the band too: past is 0 there, which restores full size after a
    // tuck.
    n->setLocalScale({1 - past, 1 - past, 1});
  }
}

void TurningWheel::UpdateItemPos(int index) {
  Item* centre = itemAt(index);
  if (!centre) {
    if (!list_item.empty() && engine())
      engine()->log().line(std::string(typeName()) + ": no button " + std::to_string(index) + " of " +
                           std::to_string(list_item.size()));
    return;
  }
  layOutAround(*centre, 360);
  settled();
}

void TurningWheel::onEndDrag(engine::PointerEvent&) {
  if (!initialised_) return;
  // Snaps before pressing, so the handlers see the wheel at rest. The button's own MoveItem
  // handler returns at once when its id is already curId.
  UpdateItemPos(curId);
  Item* top = currentItem();
  if (auto* button = top && top->node() ? top->node()->get<engine::Button>() : nullptr) button->click();
}

engine::Routine TurningWheel::MoveItem(int id) {
  if (id == curId) co_return;
  Item* start = itemAt(id);
  if (!start) co_return;
  float a = start->currAngle;
  // Held as a Ref because the button may be destroyed while the routine waits for the next frame.
  const engine::Ref<Item> moving = start;
  while (true) {
    Item* it = moving.get();
    engine::Engine* e = engine();
    if (!it || !e) co_return;
    // Past 180 the angle grows to 360, otherwise it falls to 0. At speed 20 a button at 30 or at
    // 330 needs about 1.5 seconds.
    a += (a > 180 ? speed : -speed) * float(e->clock().frameTime());
    layOutAround(*it, wheel::wrap360(a + 360));
    turnedTowards(id);
    if (a >= 360 || a <= 0) break;
    co_await engine::nextFrame();
  }
  // Removes the last step's overshoot. MoveItem never sets curId itself: CircleScrollRect does so
  // in turnedTowards, and without that this call would return to the former button.
  UpdateItemPos(curId);
}

Item* TurningWheel::shownAtTop() const {
  Item* top = nullptr;
  for (auto& r : list_item)
    if (Item* it = r.get(); it && wheel::isShown(*it) && wheel::isAtTop(it->currAngle, intervalAngle)) top = it;
  return top;
}

void TurningWheel::fields(engine::Fields& f) {
  f("list_item", list_item)("updateItemNum", updateItemNum)("radius", radius)("intervalAngle", intervalAngle)
   ("posOffsetY", posOffsetY)("speed", speed)("curId", curId);
}
