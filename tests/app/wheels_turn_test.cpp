// The colour and sticker wheels of the colouring page and the free-drawing screen, through the real
// screen table: while a tap turns the wheel two slots, every shown button stays on its band (so on
// the screen, off the picture), and the wheel settles with every button at full size.
#include <gtest/gtest.h>

#include <string>

#include "app/screen_table.h"
#include "app/wiring.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/control_lookup.h"
#include "shell/wheel/circle_scroll_rect.h"
#include "test_game.h"

namespace {

using engine::Node;
using engine::Vector2;

struct Disc {
  Vector2 centre;
  float radius;
};

class TurningWheels : public ::testing::Test {
 protected:
  void open(const std::string& screen, int width, int height) {
    game.reset();
    game = std::make_unique<enginetest::TestGame>(enginetest::TestGameOptions{.width = width, .height = height});
    game->log().setEchoToStderr(false);
    shared.wire(game->game());
    app::registerScreens(game->engine());
    ASSERT_TRUE(game->open(screen));
    game->runFor(2.0);
  }
  engine::Engine& e() { return game->engine(); }

  // A round button's disc in screen pixels, however it leans and however small it waits.
  Disc disc(const Node& n) {
    const engine::Camera& cam = *engine::Camera::main(e());
    const engine::Rect r = n.localRect();
    const Vector2 c = cam.worldToScreen(n.toWorld({r.center().x, r.center().y, 0}).xy());
    return {c, r.width / 2 * n.lossyScale().x / cam.unitsPerPixel()};
  }
  // The band behind the wheel, in screen pixels.
  engine::Rect band(const Node& bg) {
    const engine::Camera& cam = *engine::Camera::main(e());
    const engine::Rect r = bg.localRect();
    const Vector2 a = cam.worldToScreen(bg.toWorld({r.x, r.y, 0}).xy());
    const Vector2 b = cam.worldToScreen(bg.toWorld({r.x + r.width, r.y + r.height, 0}).xy());
    return {a.x, a.y, b.x - a.x, b.y - a.y};
  }

  // Taps the button in the last shown slot on each side in turn and checks every frame of the turn.
  void turnBothWays(CircleScrollRect& wheel, const Node& bg) {
    const engine::Rect on = band(bg);
    const float end = float(wheel.updateItemNum * wheel.intervalAngle);
    for (float slot : {end, 360 - end}) {
      SCOPED_TRACE("tapping the button at " + std::to_string(int(slot)) + " degrees");
      Item* tapped = nullptr;
      for (auto& r : wheel.list_item)
        if (r->node()->activeSelf() && r->currAngle == slot) tapped = r.get();
      ASSERT_TRUE(tapped);
      tapped->node()->get<engine::Button>()->click();
      int turning = 0;
      for (; wheel.routineCount() > 0 && turning < 600; ++turning) {
        for (auto& r : wheel.list_item) {
          Node* b = r->node();
          if (!b->activeSelf()) continue;
          const Disc d = disc(*b);
          const std::string where = b->name + " at " + std::to_string(r->currAngle) + " degrees, frame " +
                                    std::to_string(turning);
          ASSERT_GE(d.centre.x - d.radius, on.x - 0.5f) << where;
          ASSERT_LE(d.centre.x + d.radius, on.x + on.width + 0.5f) << where;
          ASSERT_GE(d.centre.y - d.radius, on.y - 0.5f) << where;
        }
        game->frame();
      }
      EXPECT_GT(turning, 10);
      EXPECT_EQ(wheel.curId, tapped->id);
      for (auto& r : wheel.list_item) EXPECT_FLOAT_EQ(r->node()->localScale().x, 1.0f) << r->node()->name;
    }
  }

  app::SharedWiring shared;  // before the game: its teardown still writes preferences
  std::unique_ptr<enginetest::TestGame> game;
};

TEST_F(TurningWheels, ButtonsStayOnTheBandWhileTheyTurnAndSettleFullSize) {
  for (const char* screen : {"PaintGamePage", "FreeDraw"})
    for (auto [w, h] : {std::pair{1080, 1920}, std::pair{720, 1080}}) {
      SCOPED_TRACE(std::string(screen) + " " + std::to_string(w) + "x" + std::to_string(h));
      open(screen, w, h);
      Node* bg = e().find("Canvas/WheelPanel/bg");
      Node* colours = e().find("Canvas/WheelPanel/colorSelectPanel");
      Node* stickers = e().find("Canvas/WheelPanel/stickSelectPanel");
      ASSERT_TRUE(bg && colours && stickers);
      {
        SCOPED_TRACE("colours");
        turnBothWays(*colours->get<CircleScrollRect>(), *bg);
      }
      engine::Component* stickerMode = engine::findControlByOperation(e(), "OnSelectMode", "Sticker");
      ASSERT_TRUE(stickerMode);
      ASSERT_TRUE(engine::clickControl(e(), *stickerMode));
      game->runFor(0.5);
      ASSERT_TRUE(stickers->activeInHierarchy());
      SCOPED_TRACE("stickers");
      turnBothWays(*stickers->get<CircleScrollRect>(), *bg);
    }
}

}  // namespace
