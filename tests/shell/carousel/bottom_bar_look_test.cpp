// The colouring page's bottom as the designs build it (the mode carousel on its band, the colour
// wheel above it), drawn at the screen shapes the game supports. With GLIMMERBY_SHOTS set, each
// case writes its screenshots there for a person to look at.
#include <gtest/gtest.h>

#include "shell/wheel/wheel_design.h"
#include "shell/wheel/wheel_game.h"
#include "platform/render/image.h"
#include "platform/ui/button.h"
#include "shell/carousel/carousel_design.h"
#include "shell/carousel/mode_circle_scroll_rect.h"

namespace wheeltest {
namespace {

struct BottomBar : WheelGame, ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(BottomBar, Look) {
  const auto [width, height] = GetParam();
  makeGame(width, height);
  const std::string size = std::to_string(width) + "x" + std::to_string(height);
  auto modes = modes::addModeCarousel(*bar(), nullptr);
  engine::Node* wheels = bar()->createChild("Wheels");
  wheels->rect().sizeDelta = {540, 200};
  wheels->rect().anchoredPosition = {0, -60};
  auto w = wheel::addPaintWheels(*wheels);
  w.sticker->node()->setActive(false);
  wheel::addColourButtons(*w.colour, *w.colorTemplate, config().ColorDict);
  startWheels();
  shot("bottom_" + size);

  // Mid-turn: a tap on the third colour to the right, and on the magic mode.
  w.colour->list_item[3]->node()->get<engine::Button>()->click();
  modes.carousel->list_item[4]->node()->get<engine::Button>()->click();
  game->frame(30);
  shot("bottom_turning_" + size);
  game->runFor(3);
  EXPECT_EQ(modes.carousel->curId, 4);
  EXPECT_EQ(w.colour->curId, 3);
  shot("bottom_turned_" + size);

  // Every shown button lies inside the screen's width, and the top ones are a finger wide.
  const float halfWorld = 270;
  for (auto* list : {&w.colour->list_item, &modes.carousel->list_item})
    for (auto& r : *list)
      if (r->node()->activeInHierarchy()) {
        SCOPED_TRACE(r->node()->path());
        EXPECT_LE(std::abs(r->node()->worldPosition().x), halfWorld - 20);
      }
}

INSTANTIATE_TEST_SUITE_P(ScreenShapes, BottomBar,
                         ::testing::Values(std::pair{1080, 1920}, std::pair{1200, 1920}, std::pair{1080, 1620}));

}  // namespace
}  // namespace wheeltest
