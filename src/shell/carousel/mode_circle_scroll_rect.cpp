#include "shell/carousel/mode_circle_scroll_rect.h"

#include <cmath>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/fields.h"
#include "platform/render/image.h"
#include "platform/ui/button.h"
#include "shell/screen_shape.h"
#include "shell/wheel/wheel_layout.h"

namespace {
constexpr const char* kMoveItem = "MoveItem";
}

Item* ModeCircleScrollRect::itemAt(int index) const { return wheel::at(list_item, index); }

Item* ModeCircleScrollRect::currentItem() const { return itemAt(curId); }

bool ModeCircleScrollRect::isNarrowSpacingScreen(int width, int height) {
  // Double precision limit: an exact 16:10 screen keeps the wide spacing.
  return Pelanor::screenShape::heightPerWidthAtMostDouble(width, height, 1.6);
}

void ModeCircleScrollRect::awake() {
  engine::Engine* e = engine();
  if (!e) return;
  if (isNarrowSpacingScreen(e->settings().screenWidth, e->settings().screenHeight)) intervalAngle = 15;
  dict_BtnImagesAsset = loadBtnImagesAssets(*e);
  wheel::chain(list_item, intervalAngle);
  UpdateItemPos(0);
  for (auto& r : list_item) {
    Item* it = r.get();
    auto* button = it && it->node() ? it->node()->get<engine::Button>() : nullptr;
    if (!button) continue;
    const int id = it->id;
    button->onClick.add(this, kMoveItem, std::to_string(id),
                        [id](ModeCircleScrollRect& w) { w.startRoutine(w.MoveItem(id)); });
  }
}

void ModeCircleScrollRect::layOutAround(Item& centre, float angle) {
  wheel::hideAll(list_item);
  wheel::setShown(centre, true);
  wheel::place(centre, angle, radius, posOffsetY);
  wheel::layOutSides(centre, updateItemNum, intervalAngle, radius, posOffsetY);
  refreshPictures();
}

void ModeCircleScrollRect::UpdateItemPos(int index) {
  if (Item* centre = itemAt(index)) layOutAround(*centre, 360);
}

void ModeCircleScrollRect::refreshPictures() {
  for (auto& r : list_item) {
    Item* it = r.get();
    if (!it || !wheel::isShown(*it)) continue;
    const bool selected = wheel::isAtTop(it->currAngle, intervalAngle);
    if (selected) curId = it->id;
    auto* image = it->node()->get<engine::Image>();
    const auto set = dict_BtnImagesAsset.find(it->node()->name);
    if (image && set != dict_BtnImagesAsset.end()) image->sprite = selected ? set->second.sprite_on : set->second.sprite_off;
  }
}

void ModeCircleScrollRect::onDrag(engine::PointerEvent& e) {
  Item* centre = currentItem();
  if (!centre || !engine() || std::fabs(e.delta.x) < 4) return;
  const float step = float(engine()->clock().frameTime()) * speed;
  layOutAround(*centre, wheel::wrap360(centre->currAngle + (e.delta.x > 0 ? step : -step) + 360));
}

void ModeCircleScrollRect::onEndDrag(engine::PointerEvent&) {
  UpdateItemPos(curId);
  Item* top = currentItem();
  if (auto* button = top && top->node() ? top->node()->get<engine::Button>() : nullptr) button->click();
}

engine::Routine ModeCircleScrollRect::MoveItem(int id) {
  if (id == curId) co_return;
  Item* start = itemAt(id);
  if (!start) co_return;
  float a = start->currAngle;
  const engine::Ref<Item> moving = start;
  while (true) {
    Item* it = moving.get();
    engine::Engine* e = engine();
    if (!it || !e) co_return;
    a += (a > 180 ? speed : -speed) * float(e->clock().frameTime());
    layOutAround(*it, wheel::wrap360(a + 360));
    if (a >= 360 || a <= 0) break;
    co_await engine::nextFrame();
  }
  UpdateItemPos(curId);
}

void ModeCircleScrollRect::fields(engine::Fields& f) {
  f("list_item", list_item)("updateItemNum", updateItemNum)("radius", radius)("intervalAngle", intervalAngle)
   ("posOffsetY", posOffsetY)("speed", speed)("curId", curId);
  f("dict_BtnImagesAsset", dict_BtnImagesAsset, [](const auto& sets) { return sets.size(); });
}


