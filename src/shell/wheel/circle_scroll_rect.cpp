/*
 * Turns a dial of buttons by drag and ticks as they pass the top. Start-up waits for the loaded
 * flag, then chains the buttons, lays them out and binds their taps. After that a drag moves the
 * layout directly, while taps and snapping run through TurningWheel, which calls back into settled
 * and turnedTowards to keep curId and the tick state in step.
 */
#include "shell/wheel/circle_scroll_rect.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/fields.h"
#include "shell/pelanor_config.h"
#include "shell/sound/sound_manager.h"
#include "shell/wheel/wheel_layout.h"

Item* CircleScrollRect::addItem(engine::Node& button) {
  Item* item = button.get<Item>();
  if (!item) item = button.add<Item>();
  list_item.emplace_back(item);
  return item;
}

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
    // With radius 250 and posOffsetY 150, angle 90 lands at (250, -150).
    it->node()->rect().anchoredPosition = {float(radius * std::sin(rad)),
                                           float(std::cos(rad) * (radius / 2) - posOffsetY)};
  }
  initialised_ = true;
  UpdateItemPos(0);
  bindTaps();
}

void CircleScrollRect::settled() {
  if (Item* top = shownAtTop()) curId = tickedId_ = top->id;  // laid out, not arrived: no tick
}

void CircleScrollRect::onDrag(engine::PointerEvent& e) {
  Item* centre = currentItem();
  if (!initialised_ || !centre || !engine()) return;
  const float d = e.delta.x;
  deltaSpeed = std::fabs(d) > 200 ? 1 : 3;
  const float dt = float(engine()->clock().frameTime());
  // A delta of 10 in a 0.02 s frame turns the dial 10 * 0.02 * 3 = 0.6 degrees. The added 360
  // keeps a small leftward turn from going negative before the wrap.
  layOutAround(*centre, wheel::wrap360(d * dt * float(deltaSpeed) + 360 + centre->currAngle));
  // The button now at the top becomes the centre of the next drag event, which continues from its
  // angle.
  if (Item* top = shownAtTop()) curId = top->id;
  tickAsButtonsPassTheTop();
}

void CircleScrollRect::turnedTowards(int id) {
  tickAsButtonsPassTheTop();
  curId = id;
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
  TurningWheel::fields(f);
  f("deltaSpeed", deltaSpeed);
}
