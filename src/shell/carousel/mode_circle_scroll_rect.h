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

#include "shell/carousel/btn_images_asset.h"
#include "shell/wheel/turning_wheel.h"

class ModeCircleScrollRect : public engine::ComponentOf<ModeCircleScrollRect, TurningWheel> {
 public:
  const char* typeName() const override { return "ModeCircleScrollRect"; }
  // Two neighbours a side; intervalAngle 15 on screens whose height ÷ width is at most 1.6.
  ModeCircleScrollRect() { updateItemNum = 2; }

  // --- Run-time state (designer data and the rest are TurningWheel's)
  std::map<std::string, BtnImagesAsset> dict_BtnImagesAsset;

  // Height ÷ width at most 1.6, as the carousel tests it: such screens get the 15-degree spacing.
  static bool isNarrowSpacingScreen(int width, int height);

  void awake() override;
  void onDrag(engine::PointerEvent& e) override;

  void fields(engine::Fields& f) override;

 private:
  // The button at the top shows its selected picture and becomes the current one.
  void laidOut() override;
};
