#include "shell/wheel/circle_scroll_rect.h"

#include <gmock/gmock.h>

#include <cmath>

#include "shell/wheel/wheel_design.h"
#include "shell/wheel/wheel_hit_area.h"
#include "platform/render/image.h"
#include "platform/ui/button.h"
#include "wheel_game.h"

namespace wheeltest {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

constexpr double kFrame = 1.0 / 60;

struct ColourWheel : WheelGame {
  wheel::PaintWheels wheels;
  std::vector<engine::Node*> buttons;

  void SetUp() override {
    makeGame();
    wheels = wheel::addPaintWheels(*bar());
    buttons = wheel::addColourButtons(*wheels.colour, *wheels.colorTemplate, config().ColorDict);
    wheels.sticker->node()->setActive(false);  // as the page shows one wheel at a time
  }
  CircleScrollRect& w() { return *wheels.colour; }
  Item& item(int i) { return *w().list_item[size_t(i)]; }
};

TEST_F(ColourWheel, FiftyFiveColoursAtEightDegreesStartWithButtonZeroOnTop) {
  ASSERT_EQ(w().list_item.size(), 55u);
  ASSERT_EQ(w().intervalAngle, 8);
  ASSERT_EQ(w().updateItemNum, 3);
  EXPECT_EQ(buttons[9]->get<engine::Image>()->color, config().ColorDict[9].color) << "palette order";

  // Until the page says its buttons are in, the wheel waits: nothing hidden, a drag ignored.
  game->frame(3);
  EXPECT_EQ(shownIds(w().list_item).size(), 55u);
  engine::PointerEvent drag;
  drag.delta = {300, 0};
  w().onDrag(drag);
  EXPECT_EQ(w().curId, 0);
  EXPECT_EQ(shownIds(w().list_item).size(), 55u);

  startWheels();
  EXPECT_THAT(shownIds(w().list_item), ElementsAre(0, 1, 2, 3, 52, 53, 54));
  EXPECT_THAT(shownAngles(w().list_item), ElementsAre(360, 8, 16, 24, 336, 344, 352));
  EXPECT_EQ(w().curId, 0);
  // Button 45 started at 45 × 8 mod 360 = 0, the top, but it is hidden and never the current one.
  EXPECT_FALSE(item(45).node()->activeSelf());
  EXPECT_EQ(item(45).currAngle, 0);

  // Placed on the circle and leaning with it.
  const engine::Node& b1 = *item(1).node();
  const float rad = 8 * 3.1415927f / 180;
  EXPECT_NEAR(b1.rectIfAny()->anchoredPosition.x, 580 * std::sin(rad), 1e-3);
  EXPECT_NEAR(b1.rectIfAny()->anchoredPosition.y, 580 * std::cos(rad) - 410, 1e-3);
  EXPECT_FLOAT_EQ(b1.localEulerAngles().z, 352);
  EXPECT_EQ(item(54).preItem.get(), &item(53));
  EXPECT_EQ(item(54).nextItem.get(), &item(0));
}

TEST_F(ColourWheel, ATapOnButtonTwoTurnsTheDialAnticlockwiseForAboutEightTenthsOfASecond) {
  int selected = 0;
  buttons[2]->get<engine::Button>()->onClick.add("OnColorSelected", [&] { ++selected; });
  startWheels();
  const size_t before = wheelClicks();

  game->tap(screenPointOf(*item(2).node()));
  EXPECT_EQ(selected, 1) << "the button's own handler runs too";
  EXPECT_EQ(w().curId, 2) << "the turning button is current while it turns";
  float last = item(2).currAngle;
  EXPECT_LT(last, 16);
  int frames = 0;
  while (item(2).currAngle != 360 && frames < 200) {
    game->frame();
    ++frames;
    if (item(2).currAngle != 360) {
      EXPECT_LT(item(2).currAngle, last) << "falls towards the top";
      last = item(2).currAngle;
    }
  }
  // 16 degrees at 20 a second: 0.8 s, 48 steps of a frame, the first one on the tap's own frame.
  EXPECT_NEAR((frames + 1) * kFrame, 0.8, 2 * kFrame);
  EXPECT_THAT(shownIds(w().list_item), ElementsAre(0, 1, 2, 3, 4, 5, 54));
  EXPECT_EQ(w().curId, 2);
  EXPECT_GT(wheelClicks(), before) << "the wheel ticks as buttons pass the top";
  EXPECT_EQ(selected, 1);

  // Tapping the current button runs only its own handlers: no turn.
  const size_t clicks = wheelClicks();
  game->tap(screenPointOf(*item(2).node()));
  game->frame(3);
  EXPECT_EQ(selected, 2);
  EXPECT_EQ(item(2).currAngle, 360);
  EXPECT_EQ(wheelClicks(), clicks);
}

TEST_F(ColourWheel, ADragTurnsByItsMovementTimesFrameTimeWithGainThreeUpToTwoHundredPixels) {
  startWheels();
  const struct {
    float d;
    int gain;
  } cases[] = {{300, 1}, {100, 3}, {200, 3}, {201, 1}, {-300, 1}, {-100, 3}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.d);
    w().UpdateItemPos(0);
    engine::PointerEvent e;
    e.delta = {c.d, 0};
    w().onDrag(e);
    EXPECT_EQ(w().deltaSpeed, c.gain);
    const float turned = float(double(c.d) * kFrame * c.gain);
    EXPECT_NEAR(std::fmod(item(0).currAngle - 360 + 720, 360.0f), std::fmod(turned + 360, 360.0f), 1e-3);
    EXPECT_NEAR(item(1).currAngle, std::fmod(item(0).currAngle + 8, 360.0f), 1e-3) << "neighbours follow";
  }
}

TEST_F(ColourWheel, EachButtonTicksOnceAsItReachesTheTopNotOnEveryDragEvent) {
  startWheels();
  const size_t before = wheelClicks();
  engine::PointerEvent e;
  e.delta = {20, 0};  // a third of a degree each: button 0 stays on top
  for (int i = 0; i < 3; ++i) w().onDrag(e);
  EXPECT_EQ(wheelClicks(), before) << "button 0 was on top already";
  EXPECT_EQ(w().curId, 0);

  size_t arrivals = 0;
  for (int i = 0, top = w().curId; i < 400 && arrivals < 3; ++i) {
    w().onDrag(e);
    if (w().curId != top) ++arrivals, top = w().curId;
  }
  EXPECT_EQ(arrivals, 3u);
  EXPECT_EQ(wheelClicks() - before, arrivals);
}

TEST_F(ColourWheel, AFingerDragTurnsTheDialAndLettingGoSnapsAndPressesTheTopButton) {
  std::vector<int> pressed;
  for (size_t i = 0; i < buttons.size(); ++i)
    buttons[i]->get<engine::Button>()->onClick.add("OnColorSelected", [&pressed, i] { pressed.push_back(int(i)); });
  startWheels();
  // From button 1 to the right, slowly: the dial follows the finger clockwise, so buttons on the
  // left come up to the top.
  const engine::Vector2 from = screenPointOf(*item(1).node());
  game->drag(from, from + engine::Vector2{900, 0}, 30);
  ASSERT_EQ(pressed.size(), 1u) << "a drag is no tap; only the snap presses";
  EXPECT_EQ(pressed[0], w().curId);
  // 30 moves of 30 px at gain 3: 1.5 degrees each, about 44 in all once past the drag threshold, so
  // about six 8-degree steps back through the end of the ring.
  EXPECT_NEAR(w().curId, 49, 1);
  EXPECT_EQ(w().currentItem()->currAngle, 360);
  EXPECT_EQ(shownIds(w().list_item).size(), 7u);
}

TEST_F(WheelGame, ColourButtonsClonedFromTheTemplateEachReportThemselvesAsTheSender) {
  makeGame();
  auto wheels = wheel::addPaintWheels(*bar());
  std::vector<engine::Color> chosen;
  // Bound once, on the template, with its image as the target: clones target their own image.
  auto* image = wheels.colorTemplate->get<engine::Image>();
  wheels.colorTemplate->get<engine::Button>()->onClick.add(
      image, "OnColorSelected", "", [&chosen](engine::Image& sender) { chosen.push_back(sender.color); });
  auto buttons = wheel::addColourButtons(*wheels.colour, *wheels.colorTemplate, config().ColorDict);
  ASSERT_EQ(buttons.size(), 55u);
  EXPECT_EQ(buttons[0], wheels.colorTemplate) << "the first colour is the template itself";
  for (int i : {0, 9, 54}) buttons[size_t(i)]->get<engine::Button>()->click();
  EXPECT_THAT(chosen, ElementsAre(config().ColorDict[0].color, config().ColorDict[9].color,
                                  config().ColorDict[54].color));
}

struct StickerWheel : WheelGame {};

TEST_F(StickerWheel, EndingADragPlacesTheStickerAtTheTop) {
  makeGame();
  auto wheels = wheel::addPaintWheels(*bar());
  std::vector<std::shared_ptr<engine::Sprite>> sprites;
  for (const char* name : {"star", "heart", "sun", "rainbow", "balloon"})
    sprites.push_back(engine().resources().load<engine::Sprite>(std::string("stickers/") + name));
  auto buttons = wheel::addStickerButtons(*wheels.sticker, *wheels.stickerTemplate, sprites);
  ASSERT_EQ(buttons.size(), 5u);
  std::vector<const engine::Sprite*> placed;
  for (auto* b : buttons) {
    auto* face = b->find("sticker")->get<engine::Image>();
    b->get<engine::Button>()->onClick.add("InstantiateSticker", [&placed, face] { placed.push_back(face->sprite.get()); });
  }
  EXPECT_EQ(buttons[1]->find("sticker")->get<engine::Image>()->sprite, sprites[1]);
  startWheels();
  EXPECT_EQ(shownIds(wheels.sticker->list_item).size(), 5u) << "a small ring shows every sticker";

  engine::PointerEvent e;
  e.delta = {-150, 0};  // 7.5 degrees anticlockwise a event: button 1 comes up to the top
  wheels.sticker->onDrag(e);
  EXPECT_EQ(wheels.sticker->curId, 1);
  wheels.sticker->onEndDrag(e);
  EXPECT_THAT(placed, ElementsAre(sprites[1].get()));
  EXPECT_EQ(wheels.sticker->list_item[1]->currAngle, 360);
}

struct SmallRing : WheelGame {};

TEST_F(SmallRing, FewerButtonsThanTheWindowAreAllShownAndTheNextSideWins) {
  makeGame();
  const struct {
    int n;
    std::vector<float> angles;  // by id
  } cases[] = {
      {5, {360, 30, 60, 90, 330}},
      {4, {360, 30, 60, 90}},
      {2, {360, 30}},
      {1, {360}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.n);
    CircleScrollRect* w = plainWheel(c.n);
    config().isPenAndStickerLoaded = false;
    startWheels();
    EXPECT_EQ(shownIds(w->list_item).size(), size_t(c.n));
    std::vector<float> angles;
    for (auto& r : w->list_item) angles.push_back(r->currAngle);
    EXPECT_THAT(angles, ElementsAreArray(c.angles));
    EXPECT_EQ(w->curId, 0);
    w->node()->destroy();
    game->frame();
  }
}

TEST_F(SmallRing, AnEmptyWheelStartsAndTakesDragsQuietly) {
  makeGame();
  CircleScrollRect* w = plainWheel(0);
  startWheels();
  engine::PointerEvent e;
  e.delta = {50, 0};
  w->onDrag(e);
  w->onEndDrag(e);
  EXPECT_EQ(w->curId, 0);
}

TEST_F(SmallRing, ATurnEndsWithItsWheel) {
  makeGame();
  CircleScrollRect* w = plainWheel(12);
  startWheels();
  w->list_item[2]->node()->get<engine::Button>()->click();
  game->frame(3);
  EXPECT_EQ(w->routineCount(), 1u);
  w->node()->destroy();
  game->frame(60);  // the routine is gone with the wheel (ASan would see a dangling one)
  EXPECT_EQ(engine().find("Canvas/BottomBar/Wheel"), nullptr);
}

TEST_F(ColourWheel, DragsReachTheWheelOnTheArcBandOnly) {
  startWheels();
  auto* hit = w().node()->get<WheelHitArea>();
  ASSERT_TRUE(hit);
  const float top = 580 - 410;
  EXPECT_TRUE(hit->hitTest({0, top}));
  EXPECT_TRUE(hit->hitTest({0, top - 50}));
  EXPECT_FALSE(hit->hitTest({0, top - 80})) << "below the band: the picture's";
  EXPECT_FALSE(hit->hitTest({0, top + 80}));
  const float rad = 24 * 3.1415927f / 180;
  EXPECT_TRUE(hit->hitTest({580 * std::sin(rad), 580 * std::cos(rad) - 410})) << "the outermost shown button";
  const float beyond = 34 * 3.1415927f / 180;
  EXPECT_FALSE(hit->hitTest({580 * std::sin(beyond), 580 * std::cos(beyond) - 410}));
}

// What a child sees: the top colour button shows its colour, a sticker button its sticker. With
// GLIMMERBY_SHOTS set, the two wheels are also written as screenshots to look at.
TEST_F(ColourWheel, TheTopButtonsShowTheirColourAndTheirSticker) {
  startWheels();
  shot("colour_wheel");
  game->frame();
  const engine::Node& top = *item(w().curId).node();
  const engine::Vector2 at = screenPointOf(top);
  const engine::Color32 want = top.get<engine::Image>()->color.to32(), got = game->pixel(int(at.x), int(at.y));
  EXPECT_NEAR(got.r, want.r, 2);
  EXPECT_NEAR(got.g, want.g, 2);
  EXPECT_NEAR(got.b, want.b, 2);

  wheels.colour->node()->setActive(false);
  game->frame();
  const engine::Color32 without = game->pixel(int(at.x), int(at.y));
  wheels.sticker->node()->setActive(true);
  std::vector<std::shared_ptr<engine::Sprite>> sprites;
  for (const char* name : {"star", "heart", "sun", "rainbow", "balloon", "cupcake", "butterfly", "flower", "cat"})
    sprites.push_back(engine().resources().load<engine::Sprite>(std::string("stickers/") + name));
  wheel::addStickerButtons(*wheels.sticker, *wheels.stickerTemplate, sprites);
  wheels.sticker->InitItems();
  shot("sticker_wheel");
  game->frame();
  const engine::Vector2 sticker = screenPointOf(*wheels.sticker->currentItem()->node());
  const engine::Color32 shown = game->pixel(int(sticker.x), int(sticker.y));
  EXPECT_FALSE(shown.r == without.r && shown.g == without.g && shown.b == without.b) << "the top sticker is drawn";
}

}  // namespace
}  // namespace wheeltest
