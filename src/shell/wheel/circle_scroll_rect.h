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

#include "shell/wheel/turning_wheel.h"

class CircleScrollRect : public engine::ComponentOf<CircleScrollRect, TurningWheel> {
 public:
  const char* typeName() const override { return "CircleScrollRect"; }

  // --- Designer data (the screen may set others before start-up; the rest are TurningWheel's)
  int deltaSpeed = 3;

  // Adds an Item to the button's node when it has none and appends it to list_item.
  Item* addItem(engine::Node& button);
  // Chains list_item into a ring, lays it out with button 0 at the top and binds every button's tap
  // to MoveItem. What start-up does once the flag is set; call it again after adding buttons later.
  void InitItems();

  void start() override;
  void onDrag(engine::PointerEvent& e) override;

  void fields(engine::Fields& f) override;

 private:
  engine::Routine InitItemList();
  void settled() override;
  void turnedTowards(int id) override;
  void tickAsButtonsPassTheTop();

  int tickedId_ = -1;  // the button that last ticked at the top; -1 once none is there
};
