// CircleScrollRect: a dial of buttons on an arc with the current one at the top. A sideways drag
// turns it, a tap turns the tapped button to the top, and ending a drag snaps the dial and presses
// the button at the top (its tap handlers run as if tapped). Only the current button and
// updateItemNum neighbours a side are shown. PlayBtnSound2 ticks once as each button reaches the top.
//
// The screen fills list_item (buttons whose nodes are children of the wheel's first child, so their
// anchored positions are in the wheel's units and drags on them bubble up to the wheel), then sets
// Pelanor::Config::isPenAndStickerLoaded; the wheel lays itself out in the frame it sees the flag.
// A WheelHitArea on the wheel's node catches drags that start between buttons (wheel_design.h
// builds all of this).
#pragma once

#include <vector>

#include "shell/wheel/item.h"
#include "shell/wheel/wheel_hit_area.h"
#include "platform/core/controller.h"

class CircleScrollRect : public engine::ComponentOf<CircleScrollRect, engine::Controller>, public wheel::ArcShape {
 public:
  const char* typeName() const override { return "CircleScrollRect"; }

  // --- Designer data (the screen may set others before start-up)
  std::vector<engine::Ref<Item>> list_item;
  int updateItemNum = 3;
  int radius = 250;
  int intervalAngle = 30;
  int posOffsetY = 150;
  float speed = 20;
  int deltaSpeed = 3;

  // --- Run-time state
  int curId = 0;

  // Adds an Item to the button's node when it has none and appends it to list_item.
  Item* addItem(engine::Node& button);
  // Chains list_item into a ring, lays it out with button 0 at the top and binds every button's tap
  // to MoveItem. What start-up does once the flag is set; call it again after adding buttons later.
  void InitItems();
  bool initialised() const { return initialised_; }

  // Lays the dial out with button `index` at the top; curId becomes the button at the top.
  void UpdateItemPos(int index);
  // Turns button `id` to the top at `speed` degrees a second, the short way.
  engine::Routine MoveItem(int id);
  Item* currentItem() const;

  void start() override;
  uint32_t pointerMask() const override { return engine::kDrag | engine::kEndDrag; }
  void onDrag(engine::PointerEvent& e) override;
  void onEndDrag(engine::PointerEvent& e) override;

  int arcRadius() const override { return radius; }
  int arcCentreDepth() const override { return posOffsetY; }
  float arcHalfSpanDegrees() const override { return float(updateItemNum * intervalAngle); }
  bool arcHasButtons() const override { return !list_item.empty(); }

  void fields(engine::Fields& f) override;

 private:
  engine::Routine InitItemList();
  Item* itemAt(int index) const;
  // Shows `centre` at `angle` and its neighbours; the rest hidden.
  void layOutAround(Item& centre, float angle);
  // The last shown button at the top, or nullptr.
  Item* shownAtTop() const;
  void tickAsButtonsPassTheTop();

  bool initialised_ = false;
  int tickedId_ = -1;  // the button that last ticked at the top; -1 once none is there
};
