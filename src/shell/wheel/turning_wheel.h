// TurningWheel: what the colour and sticker wheels and the mode carousel share. Buttons chained into
// a ring ride an arc with the current one at the top and updateItemNum neighbours a side shown; a
// tap on a button turns it to the top, the end of a drag snaps the wheel and presses the button at
// the top (its tap handlers run as if tapped). How a drag turns the wheel, and what else happens as
// it turns, each wheel says for itself.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/controller.h"
#include "shell/wheel/item.h"
#include "shell/wheel/wheel_hit_area.h"

class TurningWheel : public engine::Controller, public wheel::ArcShape {
 public:
  // --- Designer data
  std::vector<engine::Ref<Item>> list_item;
  int updateItemNum = 3;
  int radius = 250;
  int intervalAngle = 30;
  int posOffsetY = 150;
  float speed = 20;

  // --- Run-time state
  int curId = 0;

  // Lays the wheel out at rest with button `index` at the top.
  void UpdateItemPos(int index);
  // Turns button `id` to the top at `speed` degrees a second, the short way.
  engine::Routine MoveItem(int id);
  Item* currentItem() const;
  bool initialised() const { return initialised_; }

  uint32_t pointerMask() const override { return engine::kDrag | engine::kEndDrag; }
  void onEndDrag(engine::PointerEvent& e) override;

  int arcRadius() const override { return radius; }
  int arcCentreDepth() const override { return posOffsetY; }
  float arcHalfSpanDegrees() const override { return float(updateItemNum * intervalAngle); }
  bool arcHasButtons() const override { return !list_item.empty(); }

  void fields(engine::Fields& f) override;

 protected:
  Item* itemAt(int index) const;
  // Shows `centre` at `angle` and its neighbours; the rest hidden. A neighbour still past the
  // last slot of its side (the wheel turning) waits small in that slot instead.
  void layOutAround(Item& centre, float angle);
  // The last shown button at the top, or nullptr.
  Item* shownAtTop() const;
  // Every button's tap turns it to the top (once, however often the wheel is laid out again).
  void bindTaps();
  void tuckPastTheEnds();

  // After every layout.
  virtual void laidOut() {}
  // After UpdateItemPos, the wheel at rest.
  virtual void settled() {}
  // Each step of a MoveItem turn towards button `id`.
  virtual void turnedTowards(int /*id*/) {}

  bool initialised_ = false;  // laid out once; drags do nothing before
};
