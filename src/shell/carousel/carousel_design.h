// The colouring page's mode chooser as a screen design places it: a band "ModeSelectBG" and over
// it the carousel "ModeSelect" with one round button per mode, named like its mode so the button
// image sets of "btnImagesAssetFolder" give its pictures. Wheel order: Fill (on top at the start,
// the mode the page opens in), Free, Assisted, Sticker, Magic.
//
//   addModeCarousel(*bottomBar, [pc = engine::Ref<PaintController>(pc)](const std::string& mode) {
//     if (auto* c = pc.get()) c->OnSelectMode(mode);
//   });
//
// Each button's tap runs onSelectMode(its mode name) under the operation name `operation` (so a
// replay's "click @OnSelectMode(Magic)" finds it), then the carousel's own turn. The band and the
// carousel are anchored at the bottom centre of parent; move them with the returned nodes.
#pragma once

#include <functional>
#include <string>

namespace engine {
class Node;
}
class ModeCircleScrollRect;

namespace modes {

// The mode names in wheel order.
inline constexpr const char* kModeNames[] = {"Fill", "Free", "Assisted", "Sticker", "Magic"};

struct ModeCarousel {
  engine::Node* background = nullptr;  // "ModeSelectBG"
  ModeCircleScrollRect* carousel = nullptr;  // on "ModeSelect"
};

// Builds both under parent; the carousel comes alive (and lays itself out) when parent is live.
ModeCarousel addModeCarousel(engine::Node& parent, std::function<void(const std::string& mode)> onSelectMode,
                             const std::string& operation = "OnSelectMode");

}  // namespace modes
