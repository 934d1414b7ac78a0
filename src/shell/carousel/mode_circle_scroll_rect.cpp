#include "shell/carousel/mode_circle_scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/fields.h"
#include "platform/render/image.h"
#include "shell/screen_shape.h"
#include "shell/wheel/wheel_layout.h"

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
  initialised_ = true;
  UpdateItemPos(0);
  bindTaps();
}

void ModeCircleScrollRect::laidOut() {
  for (auto& r : list_item) {
    Item* it = r.get();
    if (!it || !wheel::isShown(*it)) continue;
    const bool selected = wheel::isAtTop(it->currAngle, intervalAngle);
    if (selected) curId = it->id;
    auto* image = it->node()->get<engine::Image>();
    const auto set = dict_BtnImagesAsset.find(it->node()->name);
    if (image && set != dict_BtnImagesAsset.end()) image->sprite = selected ? set->second.sprite_on : set->second.sprite_off;
  }
  tuckPastTheEnds();
}

// While the wheel turns, a button laid out past the last slot of a side would dip below the band
// and the screen's edge: it waits in that slot instead, smaller the farther it still has to turn,
// behind the button leaving it, and grows into its place as the wheel brings it in.
void ModeCircleScrollRect::tuckPastTheEnds() {
  const float end = float(updateItemNum * intervalAngle);
  if (intervalAngle <= 0 || end <= 0) return;
  for (auto& r : list_item) {
    Item* it = r.get();
    engine::Node* n = it ? it->node() : nullptr;
    if (!n || !wheel::isShown(*it)) continue;
    const bool right = it->currAngle < 180;
    const float along = right ? it->currAngle : 360 - it->currAngle;
    const float past = std::max((along - end) / float(intervalAngle), 0.0f);
    if (past >= 1) {
      wheel::setShown(*it, false);  // wholly tucked away
      continue;
    }
    if (past > 0) {
      wheel::placeNode(*n, right ? end : 360 - end, radius, posOffsetY);
      n->setSiblingIndex(0);  // behind the button leaving that slot
    }
    n->setLocalScale({1 - past, 1 - past, 1});
  }
}

void ModeCircleScrollRect::onDrag(engine::PointerEvent& e) {
  Item* centre = currentItem();
  if (!centre || !engine() || std::fabs(e.delta.x) < 4) return;
  const float step = float(engine()->clock().frameTime()) * speed;
  layOutAround(*centre, wheel::wrap360(centre->currAngle + (e.delta.x > 0 ? step : -step) + 360));
}

void ModeCircleScrollRect::fields(engine::Fields& f) {
  TurningWheel::fields(f);
  f("dict_BtnImagesAsset", dict_BtnImagesAsset, [](const auto& sets) { return sets.size(); });
}
