// ModeCircleScrollRect: a chooser of modes on an arc. The selected button sits on top showing its
// selected picture, two neighbours a side lean away, the rest are hidden. A sideways drag turns it at
// a constant speed, a tap turns the tapped button to the top, ending a drag snaps and presses it.
//
// It lays itself out when it comes alive: fill list_item before its node joins the live tree (build
// it under an inactive node and activate it; see addModeCarousel). The button image sets come from
// the resources folder "btnImagesAssetFolder", one per button, named like the button's node.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "shell/wheel/item.h"
#include "shell/wheel/wheel_hit_area.h"
#include "platform/core/controller.h"
#include "shell/carousel/btn_images_asset.h"

class ModeCircleScrollRect : public engine::ComponentOf<ModeCircleScrollRect, engine::Controller>, public wheel::ArcShape {
 public:
  const char* typeName() const override { return "ModeCircleScrollRect"; }

  // --- Designer data
  std::vector<engine::Ref<Item>> list_item;
  int updateItemNum = 2;
  int radius = 250;
  int intervalAngle = 30;  // 15 on screens whose height ÷ width is at most 1.6
  int posOffsetY = 150;
  float speed = 20;

  // --- Run-time state
  int curId = 0;
  std::map<std::string, BtnImagesAsset> dict_BtnImagesAsset;

  // Lays the wheel out with button `index` on top and refreshes the pictures.
  void UpdateItemPos(int index);
  // Turns button `id` to the top at `speed` degrees a second, the short way.
  engine::Routine MoveItem(int id);
  Item* currentItem() const;
  // Height ÷ width at most 1.6, as the carousel tests it: such screens get the 15-degree spacing.
  static bool isNarrowSpacingScreen(int width, int height);

  void awake() override;
  uint32_t pointerMask() const override { return engine::kDrag | engine::kEndDrag; }
  void onDrag(engine::PointerEvent& e) override;
  void onEndDrag(engine::PointerEvent& e) override;

  int arcRadius() const override { return radius; }
  int arcCentreDepth() const override { return posOffsetY; }
  float arcHalfSpanDegrees() const override { return float(updateItemNum * intervalAngle); }
  bool arcHasButtons() const override { return !list_item.empty(); }

  void fields(engine::Fields& f) override;

 private:
  Item* itemAt(int index) const;
  void layOutAround(Item& centre, float angle);
  void refreshPictures();
};
