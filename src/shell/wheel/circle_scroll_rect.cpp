#include "shell/wheel/circle_scroll_rect.h"

#include <cmath>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/fields.h"
#include "platform/ui/button.h"
#include "shell/pelanor_config.h"
#include "shell/sound/sound_manager.h"
#include "shell/wheel/wheel_layout.h"

namespace {
constexpr const char* kMoveItem = "MoveItem";
}

Item* CircleScrollRect::addItem(engine::Node& button) {
  Item* item = button.get<Item>();
  if (!item) item = button.add<Item>();
  list_item.emplace_back(item);
  return item;
}

Item* CircleScrollRect::itemAt(int index) const { return wheel::at(list_item, index); }

Item* CircleScrollRect::currentItem() const { return itemAt(curId); }

void CircleScrollRect::start() { startRoutine(InitItemList()); }

engine::Routine CircleScrollRect::InitItemList() {
  co_await engine::until([] { return Pelanor::Config::sharedConfig().isPenAndStickerLoaded; });
  InitItems();
}

void CircleScrollRect::InitItems() {
  wheel::chain(list_item, intervalAngle);
  for (auto& r : list_item) {
    Item* it = r.get();
    if (!it || !it->node()) continue;
    // Start-up placement: an ellipse without lean, soon replaced by the layout around button 0.
    const double rad = double(wheel::toRadians(it->currAngle));
    it->node()->rect().anchoredPosition = {float(radius * std::sin(rad)),
                                           float(std::cos(rad) * (radius / 2) - posOffsetY)};
  }
  initialised_ = true;
  UpdateItemPos(0);
  for (auto& r : list_item) {
    Item* it = r.get();
    auto* button = it && it->node() ? it->node()->get<engine::Button>() : nullptr;
    if (!button) continue;
    const int id = it->id;
    button->onClick.remove(kMoveItem);  // laid out again: one turn per tap
    button->onClick.add(this, kMoveItem, std::to_string(id),
                        [id](CircleScrollRect& w) { w.startRoutine(w.MoveItem(id)); });
  }
}

void CircleScrollRect::layOutAround(Item& centre, float angle) {
  wheel::hideAll(list_item);
  wheel::setShown(centre, true);
  wheel::place(centre, angle, radius, posOffsetY);
  wheel::layOutSides(centre, updateItemNum, intervalAngle, radius, posOffsetY);
}

void CircleScrollRect::UpdateItemPos(int index) {
  Item* centre = itemAt(index);
  if (!centre) {
    if (!list_item.empty() && engine())
      engine()->log().line("CircleScrollRect: no button " + std::to_string(index) + " of " +
                           std::to_string(list_item.size()));
    return;
  }
  layOutAround(*centre, 360);
  if (Item* top = shownAtTop()) curId = tickedId_ = top->id;  // laid out, not arrived: no tick
}

void CircleScrollRect::onDrag(engine::PointerEvent& e) {
  Item* centre = currentItem();
  if (!initialised_ || !centre || !engine()) return;
  const float d = e.delta.x;
  deltaSpeed = std::fabs(d) > 200 ? 1 : 3;
  const float dt = float(engine()->clock().frameTime());
  layOutAround(*centre, wheel::wrap360(d * dt * float(deltaSpeed) + 360 + centre->currAngle));
  if (Item* top = shownAtTop()) curId = top->id;
  tickAsButtonsPassTheTop();
}

void CircleScrollRect::onEndDrag(engine::PointerEvent&) {
  if (!initialised_) return;
  UpdateItemPos(curId);
  Item* top = currentItem();
  if (auto* button = top && top->node() ? top->node()->get<engine::Button>() : nullptr) button->click();
}

engine::Routine CircleScrollRect::MoveItem(int id) {
  if (id == curId) co_return;
  Item* start = itemAt(id);
  if (!start) co_return;
  float a = start->currAngle;
  engine::Ref<Item> moving = start;
  while (true) {
    Item* it = moving.get();
    engine::Engine* e = engine();
    if (!it || !e) co_return;
    a += (a > 180 ? speed : -speed) * float(e->clock().frameTime());
    layOutAround(*it, wheel::wrap360(a + 360));
    tickAsButtonsPassTheTop();
    curId = id;
    if (a >= 360 || a <= 0) break;
    co_await engine::nextFrame();
  }
  UpdateItemPos(curId);
}

Item* CircleScrollRect::shownAtTop() const {
  Item* top = nullptr;
  for (auto& r : list_item)
    if (Item* it = r.get(); it && wheel::isShown(*it) && wheel::isAtTop(it->currAngle, intervalAngle)) top = it;
  return top;
}

void CircleScrollRect::tickAsButtonsPassTheTop() {
  // One tick as each button reaches the top, not one every frame or drag event it stays there.
  Item* top = shownAtTop();
  const int id = top ? top->id : -1;
  if (id == tickedId_) return;
  tickedId_ = id;
  if (id < 0) return;
  if (auto* s = Pelanor::SoundManager::instance.get()) s->PlayBtnSound2();
}

void CircleScrollRect::fields(engine::Fields& f) {
  f("list_item", list_item)("updateItemNum", updateItemNum)("radius", radius)("intervalAngle", intervalAngle)
   ("posOffsetY", posOffsetY)("speed", speed)("deltaSpeed", deltaSpeed)("curId", curId);
}


