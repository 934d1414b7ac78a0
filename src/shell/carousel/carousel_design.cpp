#include "shell/carousel/carousel_design.h"

#include "shell/wheel/item.h"
#include "shell/wheel/wheel_hit_area.h"
#include "platform/core/engine.h"
#include "platform/render/image.h"
#include "platform/ui/button.h"
#include "shell/carousel/mode_circle_scroll_rect.h"

namespace modes {

namespace {

// Canvas units: a little over 1 cm on the phone where the page's column is narrowest.
constexpr float kButtonSize = 92;
constexpr engine::Vector2 kBandSize{540, 200};
// The top button's centre above the band's bottom edge. The arc is as tight as the buttons allow
// (98 units apart at 30 degrees), so the outer pair, 60 degrees down, stays on the band.
constexpr float kTopAbove = 148;
constexpr int kRadius = 190, kNarrowRadius = 440;

engine::Node* bottomCentred(engine::Node& parent, const char* name, engine::Vector2 size, float y) {
  engine::Node* n = parent.createChild(name);
  engine::RectTransform& r = n->rect();
  r.anchorMin = r.anchorMax = {0.5f, 0};
  r.anchoredPosition = {0, y};
  r.sizeDelta = size;
  return n;
}

}  // namespace

ModeCarousel addModeCarousel(engine::Node& parent, std::function<void(const std::string& mode)> onSelectMode,
                             const std::string& operation) {
  ModeCarousel out;
  engine::Engine* e = parent.engine();
  engine::Resources* res = e ? &e->resources() : nullptr;

  out.background = bottomCentred(parent, "ModeSelectBG", kBandSize, kBandSize.y / 2);
  auto* band = out.background->add<engine::Image>();
  band->sprite = res ? res->load<engine::Sprite>("mode_buttons/band") : nullptr;
  band->raycastTarget = false;

  // The arc's top button sits over the node's centre, its outer neighbours lower down.
  engine::Node* node = bottomCentred(parent, "ModeSelect", kBandSize, kBandSize.y / 2);
  const int topOverCentre = int(kTopAbove - kBandSize.y / 2);
  node->setActive(false);  // it lays itself out when it comes alive: buttons first
  node->add<WheelHitArea>();
  auto* carousel = node->add<ModeCircleScrollRect>();
  out.carousel = carousel;
  const bool narrow = e && ModeCircleScrollRect::isNarrowSpacingScreen(e->settings().screenWidth,
                                                                        e->settings().screenHeight);
  // 15-degree spacing on narrow screens: a larger circle keeps the buttons apart and on the band.
  carousel->radius = narrow ? kNarrowRadius : kRadius;
  carousel->posOffsetY = carousel->radius - topOverCentre;
  for (const char* mode : kModeNames) {
    engine::Node* b = node->createChild(mode);
    b->rect().sizeDelta = {kButtonSize, kButtonSize};
    auto* image = b->add<engine::Image>();
    image->preserveAspect = true;
    auto* button = b->add<engine::Button>();
    button->targetGraphic = image;
    if (onSelectMode) {
      const std::string name = mode;
      button->onClick.add(operation, name, [onSelectMode, name] { onSelectMode(name); });
    }
    carousel->list_item.emplace_back(b->add<Item>());
  }
  node->setActive(true);
  return out;
}

}  // namespace modes
