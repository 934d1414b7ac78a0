/*
 * Drives the mode carousel by direct drag events, by button clicks and by a simulated finger, then
 * reads back angles, selection, pictures and reported modes. Angles are in degrees: the selected
 * button rests at 360, its right neighbours at 30 and 60, its left ones at 330 and 300, or at half
 * that spacing on narrow-spacing screens. A drag event turns the ring by one fixed step, and
 * ending the drag settles the selected button and presses it. A click on another button starts a
 * routine that needs game frames to finish.
 */
#include "shell/carousel/mode_circle_scroll_rect.h"

#include <gmock/gmock.h>

#include "shell/wheel/wheel_game.h"
#include "platform/render/image.h"
#include "platform/ui/button.h"
#include "shell/carousel/carousel_design.h"

namespace wheeltest {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// A third of a degree: one drag event or one frame of a turn. At 60 frames a second, a 30-degree
// slot takes 90 steps, or 1.5 seconds.
constexpr float kStep = 20.0f / 60;  // speed × frame time

struct Carousel : WheelGame {
  // A carousel "Modes" on the bar with n buttons "M<i>" (no picture sets of those names).
  ModeCircleScrollRect* plain(int n) {
    engine::Node* node = bar()->createChild("Modes");
    // Inactive while the buttons are added, so the carousel comes alive with list_item already
    // filled and can lay the buttons out at once.
    node->setActive(false);
    auto* c = node->add<ModeCircleScrollRect>();
    for (int i = 0; i < n; ++i) {
      engine::Node* b = node->createChild("M" + std::to_string(i));
      b->add<engine::Button>()->targetGraphic = b->add<engine::Image>();
      c->list_item.emplace_back(b->add<Item>());
    }
    node->setActive(true);
    return c;
  }
  // Maps the id of each button that is switched on to its angle, so comparing with an expected map
  // also checks which buttons are hidden.
  static std::map<int, float> shown(const ModeCircleScrollRect& c) {
    std::map<int, float> out;
    for (auto& r : c.list_item)
      if (r->node()->activeSelf()) out[r->id] = r->currAngle;
    return out;
  }
  // One drag event of this horizontal movement, and a drag's end.
  static void drag(ModeCircleScrollRect& m, float dx) {
    engine::PointerEvent e;
    e.delta = {dx, 0};
    m.onDrag(e);
  }
  static void endDrag(ModeCircleScrollRect& m) {
    engine::PointerEvent e;
    m.onEndDrag(e);
  }
};

TEST_F(Carousel, StartLayoutsShowTwoNeighboursASide) {
  makeGame();
  const struct {
    int n;
    std::map<int, float> shown;
  } cases[] = {
      {5, {{0, 360}, {1, 30}, {2, 60}, {3, 300}, {4, 330}}},
      {7, {{0, 360}, {1, 30}, {2, 60}, {5, 300}, {6, 330}}},
      {4, {{0, 360}, {1, 30}, {2, 60}, {3, 330}}},  // 2 is reached from both sides; the next side's 60 stays
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.n);
    ModeCircleScrollRect* m = plain(c.n);
    EXPECT_EQ(shown(*m), c.shown) << "laid out as it comes alive, without waiting";
    EXPECT_EQ(m->curId, 0);
    // The next case builds another "Modes" node on the same bar, so this one is removed first and
    // a frame is run in between.
    m->node()->destroy();
    game->frame();
  }
}

TEST_F(Carousel, AHiddenButtonAtZeroDegreesIsNeverSelected) {
  makeGame();
  // With 16 buttons, number 12 gets 12 × 30 = 360, which wraps to 0. That is the top of the ring,
  // inside the selection window, so angle alone would make this hidden button a candidate.
  ModeCircleScrollRect* m = plain(16);
  EXPECT_EQ(m->curId, 0);
  EXPECT_FALSE(m->list_item[12]->node()->activeSelf());
  EXPECT_EQ(m->list_item[12]->currAngle, 0) << "12 × 30 mod 360";
  drag(*m, 50);
  endDrag(*m);
  EXPECT_EQ(m->curId, 0);
}

TEST_F(Carousel, DragsUnderFourUnitsAreIgnoredAndOthersTurnAtConstantSpeed) {
  makeGame();
  ModeCircleScrollRect* m = plain(5);
  const struct {
    float dx;
    float angle;  // of button 0 afterwards
  } cases[] = {{3.9f, 360}, {-3.9f, 360}, {4, kStep}, {250, kStep}, {-4, 360 - kStep}, {-900, 360 - kStep}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.dx);
    // Puts button 0 back at 360 before each case, so the steps do not add up. One step clockwise
    // wraps to 0.33, one anticlockwise gives 359.67, and 250 units turn no further than 4.
    m->UpdateItemPos(0);
    drag(*m, c.dx);
    EXPECT_NEAR(m->list_item[0]->currAngle, c.angle, 1e-4);
    EXPECT_EQ(m->curId, 0);
  }
}

TEST_F(Carousel, DraggingHandsTheSelectionOnAndLettingGoPressesIt) {
  makeGame();
  std::vector<std::string> chosen;
  auto modes = modes::addModeCarousel(*bar(), [&](const std::string& mode) { chosen.push_back(mode); });
  ModeCircleScrollRect& m = *modes.carousel;
  // Clockwise: button 0 leaves the window (15 degrees) after 45 events; Magic (4, at 330) enters it.
  for (int i = 0; i < 46; ++i) drag(m, 40);
  // 46 steps are 15.33 degrees: button 0 has just passed 15, and Magic has come from 330 to
  // 345.33, which is 14.67 short of the top.
  EXPECT_EQ(m.curId, 4);
  endDrag(m);
  EXPECT_EQ(m.list_item[4]->currAngle, 360);
  // A single entry: the selection changed during the drag, but the mode was reported on letting
  // go.
  EXPECT_THAT(chosen, ElementsAre("Magic"));
  EXPECT_TRUE(m.list_item[4]->node()->get<engine::Button>()->onClick.bindsTo("OnSelectMode", "Magic"));
}

TEST_F(Carousel, TapsTurnTheShortWayAndTheSelectedButtonOnlyRunsItsActions) {
  makeGame();
  std::vector<std::string> chosen;
  auto modes = modes::addModeCarousel(*bar(), [&](const std::string& mode) { chosen.push_back(mode); });
  ModeCircleScrollRect& m = *modes.carousel;
  auto button = [&](int i) { return m.list_item[size_t(i)]->node()->get<engine::Button>(); };

  button(0)->click();
  EXPECT_THAT(chosen, ElementsAre("Fill"));
  EXPECT_EQ(m.routineCount(), 0u) << "no movement";

  // Sticker (3) at 300: clockwise, its angle rising to 360.
  button(3)->click();
  // Read before any frame has run: the click itself already makes the first step of the turn.
  const float a0 = m.list_item[3]->currAngle;
  EXPECT_NEAR(a0, 300 + kStep, 1e-3);
  game->frame(10);
  EXPECT_GT(m.list_item[3]->currAngle, a0);
  // Two slots are 60 degrees, 3 seconds at 20 degrees a second; the rest is margin.
  game->runFor(3.5);
  EXPECT_EQ(m.curId, 3);
  EXPECT_EQ(m.list_item[3]->currAngle, 360);

  // With Sticker on top, Magic stands at 30 and Fill at 60, so this walk along nextItem passes the
  // end of the list and arrives at button 0.
  const int right = m.list_item[3]->nextItem->nextItem->id;  // the second to the right, at 60
  ASSERT_EQ(m.list_item[size_t(right)]->currAngle, 60);
  button(right)->click();
  EXPECT_NEAR(m.list_item[size_t(right)]->currAngle, 60 - kStep, 1e-3) << "anticlockwise, falling to 0";
  game->runFor(3.5);
  EXPECT_EQ(m.curId, right);
  EXPECT_THAT(chosen, ElementsAre("Fill", "Sticker", modes::kModeNames[right]));
}

TEST_F(Carousel, SpacingNarrowsOnScreensOfRatioUpTo16To10) {
  const struct {
    int w, h;
    bool narrow;
  } cases[] = {{720, 1080, true}, {800, 1280, false}, {1000, 1600, false}, {1080, 1920, false}, {1200, 1800, true}, {0, 100, false}};
  for (auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    // Height over width decides: 1080/720 = 1.5 is narrow, while 1280/800 = 1.6 exactly is not. A
    // width of 0 must give false as well.
    EXPECT_EQ(ModeCircleScrollRect::isNarrowSpacingScreen(c.w, c.h), c.narrow);
  }
  makeGame(720, 1080);
  ModeCircleScrollRect* m = plain(5);
  EXPECT_EQ(m->intervalAngle, 15);
  EXPECT_EQ(shown(*m), (std::map<int, float>{{0, 360}, {1, 15}, {2, 30}, {3, 330}, {4, 345}}));
  // The window is 7 degrees a side, so a 1-degree gap lies between two buttons' windows.
  for (int i = 0; i < 22; ++i) drag(*m, 10);  // 22 × 1/3 degrees clockwise
  // 22 steps are 7.33 degrees, just outside the 7-degree window, while button 4 at 352.33 is still
  // 7.67 short of the top.
  EXPECT_NEAR(m->list_item[0]->currAngle, 22 * kStep, 1e-3);
  EXPECT_NEAR(m->list_item[4]->currAngle, 345 + 22 * kStep, 1e-3);
  EXPECT_EQ(m->curId, 0) << "0 has left the window and 4 is not in yet: the selection stays";
  for (int i = 0; i < 3; ++i) drag(*m, 10);
  // 25 steps make 8.33 degrees, so button 4 is at 353.33, within 7 of the top, and takes over.
  EXPECT_EQ(m->curId, 4);
}

TEST_F(Carousel, TheSelectedButtonShowsItsOnPictureAndTheOthersTheirOffPicture) {
  makeGame();
  auto modes = modes::addModeCarousel(*bar(), nullptr);
  ModeCircleScrollRect& m = *modes.carousel;
  ASSERT_EQ(m.dict_BtnImagesAsset.count("Fill"), 1u);
  auto picture = [&](int i) { return m.list_item[size_t(i)]->node()->get<engine::Image>()->sprite; };
  auto set = [&](int i) { return m.dict_BtnImagesAsset.at(modes::kModeNames[i]); };
  EXPECT_EQ(picture(0), set(0).sprite_on);
  for (int i = 1; i < 5; ++i) EXPECT_EQ(picture(i), set(i).sprite_off) << i;
  m.list_item[1]->node()->get<engine::Button>()->click();
  game->runFor(2);
  EXPECT_EQ(picture(1), set(1).sprite_on);
  EXPECT_EQ(picture(0), set(0).sprite_off);
}

// A tap on either outer button turns the wheel two slots: the buttons coming round from past the
// arc's end wait small in the end slot instead of dipping below the band (the screen's edge).
TEST_F(Carousel, TurningButtonsStayOnTheBandAndSettleFullSize) {
  for (auto [w, h] : {std::pair{1080, 1920}, std::pair{720, 1080}}) {
    for (int tapped : {2, 3}) {
      SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + " tapping " + std::to_string(tapped));
      makeGame(w, h);
      auto modes = modes::addModeCarousel(*bar(), nullptr);
      ModeCircleScrollRect& m = *modes.carousel;
      engine::Node& band = *modes.background;
      const float bandBottom = band.toWorld({0, band.localRect().y, 0}).y;
      m.list_item[size_t(tapped)]->node()->get<engine::Button>()->click();
      int turning = 0;
      // The longest turn here is 60 degrees, about 180 frames; the limit of 600 stops a turn that
      // does not end from hanging the run.
      for (; m.routineCount() > 0 && turning < 600; ++turning) {
        for (auto& r : m.list_item) {
          engine::Node* b = r->node();
          if (!b->activeSelf()) continue;
          const engine::Rect rect = b->localRect();
          // Measures the button as an upright box: its centre in world units, less half its height
          // at the scale it has now. A button shrunk in the end slot therefore reaches less far
          // down.
          const float bottom = b->toWorld({rect.center().x, rect.center().y, 0}).y - rect.height / 2 * b->lossyScale().y;
          ASSERT_GE(bottom, bandBottom - 0.5f) << b->name << " at " << r->currAngle << " degrees, frame " << turning;
        }
        game->frame();
      }
      // Without this, a click that started no turn would skip the loop and its checks unnoticed.
      EXPECT_GT(turning, 10);
      EXPECT_EQ(m.curId, tapped);
      for (auto& r : m.list_item) EXPECT_FLOAT_EQ(r->node()->localScale().x, 1.0f) << r->node()->name;
    }
  }
}

TEST_F(Carousel, AFingerDragOnTheCarouselChoosesTheModeItStopsAt) {
  makeGame();
  std::vector<std::string> chosen;
  auto modes = modes::addModeCarousel(*bar(), [&](const std::string& mode) { chosen.push_back(mode); });
  ModeCircleScrollRect& m = *modes.carousel;
  const engine::Vector3 w = m.list_item[0]->node()->worldPosition();
  const engine::Vector2 from = game->toScreen({w.x, w.y});
  game->drag(from, from - engine::Vector2{600, 0}, 60);  // to the left: anticlockwise, Free comes up
  EXPECT_EQ(m.curId, 1);
  // The finger went down on the Fill button, yet Fill is not reported: the movement counts as a
  // drag, not as a tap.
  EXPECT_THAT(chosen, ElementsAre("Free"));
}

}  // namespace
}  // namespace wheeltest
