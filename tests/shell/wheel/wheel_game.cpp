/*
 * Gives wheel tests a live game with one small screen and reads back what the wheels did. makeGame
 * builds the game, ties the shared configuration to its store and opens the screen; plainWheel
 * then hangs a wheel on the bar, and startWheels raises the flag and steps frames. The
 * configuration outlives the game, so close unties it before the game and the adapter go.
 */
#include "wheel_game.h"

#include <cstdlib>
#include <filesystem>

#include "shell/wheel/wheel_design.h"
#include "platform/render/camera.h"
#include "platform/render/image.h"
#include "platform/ui/button.h"
#include "shell/sound/sound_design.h"

namespace wheeltest {

namespace {

void buildWheelCheck(engine::Engine& e) {
  Pelanor::addSoundManager(e);
  auto* cam = e.createRoot("Main Camera")->add<engine::Camera>();
  // On the default 1080-pixel-wide screen this makes one world unit 2 pixels.
  cam->worldWidth = 540;
  cam->background = {1.0f, 0.95f, 0.86f, 1};  // the colouring page's paper
  engine::Node* canvas = e.createRoot("Canvas");
  canvas->add<engine::Canvas>();
  canvas->rect();
  engine::Node* bar = canvas->createChild("BottomBar");
  engine::RectTransform& r = bar->rect();
  r.anchorMin = r.anchorMax = {0.5f, 0};
  r.sizeDelta = {540, 480};
  // Half of the 480 height, so the bar's lower edge rests on the bottom of the screen.
  r.anchoredPosition = {0, 240};
}

}  // namespace

void WheelGame::close() {
  Pelanor::Config::sharedConfig().attachStore(nullptr);
  game.reset();
  prefs.reset();
}

void WheelGame::makeGame(int width, int height) {
  // Lets a test call makeGame again, say at another size, without the configuration keeping the
  // previous prefs.
  close();
  enginetest::TestGameOptions o;
  o.width = width;
  o.height = height;
  game = std::make_unique<enginetest::TestGame>(o);
  game->log().setEchoToStderr(false);
  prefs = std::make_unique<Pelanor::PrefStoreAdapter<engine::PreferenceStore>>(game->game().store());
  config().startRun(engine().paths().assets, prefs.get());
  engine().screens().add("WheelCheck", buildWheelCheck);
  // ASSERT returns from makeGame only; the calling test carries on after a failure here.
  ASSERT_TRUE(game->open("WheelCheck"));
}

engine::Node* WheelGame::bar() { return engine().find("Canvas/BottomBar"); }

CircleScrollRect* WheelGame::plainWheel(int n, int intervalAngle, int updateItemNum) {
  engine::Node* w = bar()->createChild("Wheel");
  w->rect().sizeDelta = {540, 300};
  engine::Node* content = w->createChild("Content");
  content->rect().sizeDelta = {540, 300};
  auto* wheel = w->add<CircleScrollRect>();
  wheel->intervalAngle = intervalAngle;
  wheel->updateItemNum = updateItemNum;
  for (int i = 0; i < n; ++i) {
    engine::Node* b = content->createChild("B" + std::to_string(i));
    b->rect().sizeDelta = {60, 60};
    auto* image = b->add<engine::Image>();
    b->add<engine::Button>()->targetGraphic = image;
    wheel->addItem(*b);
  }
  return wheel;
}

void WheelGame::startWheels() {
  config().isPenAndStickerLoaded = true;
  game->frame(2);
}

std::vector<int> WheelGame::shownIds(const std::vector<engine::Ref<Item>>& items) {
  std::vector<int> ids;
  for (auto& r : items)
    if (r && r->node()->activeSelf()) ids.push_back(r->id);
  return ids;
}

// Filters as shownIds does, so entry i of both results belongs to the same button. Hidden ones are
// left out, so i need not be the index in items.
std::vector<float> WheelGame::shownAngles(const std::vector<engine::Ref<Item>>& items) {
  std::vector<float> angles;
  for (auto& r : items)
    if (r && r->node()->activeSelf()) angles.push_back(r->currAngle);
  return angles;
}

engine::Vector2 WheelGame::screenPointOf(const engine::Node& node) {
  const engine::Vector3 w = node.worldPosition();
  return game->toScreen({w.x, w.y});
}

size_t WheelGame::wheelClicks() { return sound().count(engine::AudioEvent::Kind::OneShot, "click2"); }

void WheelGame::shot(const std::string& name) {
  const char* dir = std::getenv("GLIMMERBY_SHOTS");
  if (!dir || !*dir) return;
  std::filesystem::create_directories(dir);
  // Steps the game once more, so a run with the folder set is one frame ahead of a run without it.
  game->frame();
  EXPECT_TRUE(game->game().saveScreenshot(std::string(dir) + "/" + name + ".png"));
}

}  // namespace wheeltest
