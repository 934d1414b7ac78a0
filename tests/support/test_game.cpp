/*
 * Builds a game on a throwaway data folder and drives it through its input. press, move and
 * release each hand over one event and step one frame, so the game meets the events one by one;
 * tap and drag are chains of these three.
 */
#include "test_game.h"

#include <cstdlib>
#include <filesystem>

#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"

namespace enginetest {

namespace fs = std::filesystem;

std::string sourceRoot() {
  if (const char* s = std::getenv("GLIMMERBY_SOURCE"); s && *s) return s;
  return GLIMMERBY_SOURCE_DIR;
}

TestGame::TestGame(const TestGameOptions& o) {
  std::string pattern = (fs::temp_directory_path() / "glimmerby-test-XXXXXX").string();
  // mkdtemp replaces the X's in place, so pattern then names the new folder; if it fails, one
  // fixed name is used.
  data_ = mkdtemp(pattern.data()) ? pattern : (fs::temp_directory_path() / "glimmerby-test").string();
  engine::GameSetup setup;
  setup.assets = o.assets.empty() ? sourceRoot() + "/assets" : o.assets;
  setup.resources = o.resources.empty() ? sourceRoot() + "/resources" : o.resources;
  setup.data = data_;
  setup.server = o.server;
  setup.width = o.width;
  setup.height = o.height;
  setup.seed = o.seed;
  setup.logFile = false;
  game_ = std::make_unique<engine::Game>(setup);
  engine().paths().pictures = data_ + "/pictures";  // never the real pictures folder
}

TestGame::~TestGame() {
  // The game goes first, so nothing in it still uses the folder being removed. The error_code
  // overload keeps a failed removal from throwing out of the destructor.
  game_.reset();
  std::error_code ec;
  fs::remove_all(data_, ec);
}

bool TestGame::open(const std::string& screen) {
  if (!engine().openScreen(screen)) return false;
  frame();
  return true;
}

engine::Vector2 TestGame::toScreen(engine::Vector2 world) const {
  const auto* cam = engine::Camera::main(game_->engine());
  return cam ? cam->worldToScreen(world) : world;
}

void TestGame::press(engine::Vector2 p, int pointer) {
  game_->input().press(pointer, p);
  frame();
}
void TestGame::move(engine::Vector2 p, int pointer) {
  game_->input().move(pointer, p);
  frame();
}
void TestGame::release(engine::Vector2 p, int pointer) {
  game_->input().release(pointer, p);
  frame();
}

void TestGame::tap(engine::Vector2 p, int pointer) {
  press(p, pointer);
  release(p, pointer);
}

void TestGame::drag(engine::Vector2 from, engine::Vector2 to, int steps, int pointer) {
  press(from, pointer);
  // Starts at 1 because press already covered `from`, and the last move lands on `to`. With 10
  // steps the whole drag takes 12 frames.
  for (int i = 1; i <= steps; ++i) move(engine::lerp(from, to, float(i) / float(steps)), pointer);
  release(to, pointer);
}

void TestGame::back() {
  game_->input().pressBack();
  frame();
  game_->input().releaseBack();
  frame();
}

engine::Color32 TestGame::pixel(int x, int y) {
  auto& r = game_->renderer();
  const auto shot = r.screenshot();  // top row first
  // Flips y to count from the bottom: at height 1920, y = 0 reads row 1919.
  const int row = r.height() - 1 - y;
  if (x < 0 || y < 0 || x >= r.width() || row < 0) return {};
  return shot[size_t(row) * size_t(r.width()) + size_t(x)];
}

}  // namespace enginetest
