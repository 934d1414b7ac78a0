/*
 * Backs the colouring tests with a running game, made-up pictures and gestures aimed at picture
 * cells. A test calls makeGame, then usePicture, then openPage, because the page reads its picture
 * from the shared configuration when it opens. That configuration outlives each game, so it is
 * detached from the old store before a new game starts. Gestures and colour checks go through
 * world points, which depend on the page's current zoom and position.
 */
#include "paint_page.h"

#include <algorithm>
#include <filesystem>

#include "platform/audio/recording_backend.h"
#include "platform/io/data_files.h"
#include "platform/io/image_codec.h"
#include "platform/render/renderer.h"

namespace painttest {

std::string emptySvg(int width, int height) {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) + "\" height=\"" +
         std::to_string(height) + "\"></svg>";
}

void PaintPage::makeGame(enginetest::TestGameOptions options) {
  close();
  game = std::make_unique<enginetest::TestGame>(options);
  game->log().setEchoToStderr(false);
  prefs = std::make_unique<Pelanor::PrefStoreAdapter<engine::PreferenceStore>>(game->game().store());
  config().startRun(game->engine().paths().assets, prefs.get());
  // As the app does: the page lives in the screen table.
  game->engine().screens().add("PaintGamePage", [](engine::Engine& e) { Pelanor::buildPaintGamePage(e); });
}

void PaintPage::usePicture(const std::string& name, int width, int height, const Pixel& pixel, const std::string& svg) {
  const std::string folder = game->dataFolder() + "/fixtures";
  std::filesystem::create_directories(folder);
  std::vector<engine::Color32> px(size_t(width) * size_t(height));
  // Stored row by row from row 0: in a 16-wide picture, cell (5, 3) lands at index 3 * 16 + 5 =
  // 53.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) px[size_t(y) * size_t(width) + size_t(x)] = pixel(x, y);
  auto png = engine::encodePngRgba(px, width, height);
  // A failed assertion leaves only this function, so the configuration keeps its previous picture
  // and the test carries on.
  ASSERT_TRUE(png.ok);
  ASSERT_TRUE(engine::writeFileAtomic(folder + "/" + name + "_color.png", png.bytes));
  ASSERT_TRUE(engine::writeFileAtomic(folder + "/" + name + "_svg.svg", svg.empty() ? emptySvg(width, height) : svg));
  config().albumFolder = "fx";
  config().textureName = name;
  config().ImageUrl = engine::fileUrl(folder + "/" + name + "_color.png");
  config().svgUrl = engine::fileUrl(folder + "/" + name + "_svg.svg");
  // A test that reopens a saved work sets this to false afterwards, before openPage.
  config().isNewTexture = true;
}

Pelanor::PaintController* PaintPage::openPage() {
  if (!game->open("PaintGamePage")) return nullptr;
  auto* pc = controller();
  // Searches the whole log, so a failure line left from an earlier opening ends the wait at once.
  auto failed = [&] {
    const auto& lines = game->log().lines();
    return std::find(lines.begin(), lines.end(), "加载原始图片失败") != lines.end();
  };
  // The controller is returned even after a failure or 600 frames, so callers check loadHistory as
  // well as the pointer.
  for (int i = 0; i < 600 && pc && !pc->loadHistory && !failed(); ++i) game->frame();
  game->frame(2);
  return pc;
}

Pelanor::PaintController* PaintPage::controller() {
  engine::Node* scripts = game->engine().find("Scripts");
  return scripts ? scripts->get<Pelanor::PaintController>() : nullptr;
}

engine::Vector2 PaintPage::cellCentre(int column, int row) {
  auto* pc = controller();
  const engine::Vector3 s = game->engine().find("Canvas/ImageScaler")->localPosition();
  // With a height of 16 and a scale of 32, row 5 gives (5 - 8 + 0.5) * 32 = 80 units below the
  // picture's position.
  return {s.x + (float(column - config().Width / 2) + 0.5f) * pc->scale,
          s.y + (float(row - config().Height / 2) + 0.5f) * pc->scale};
}

// Needs at least one point; a single point makes a press and release with no move.
void PaintPage::dragThrough(std::initializer_list<engine::Vector2> points) {
  auto it = points.begin();
  pressW(*it);
  for (++it; it != points.end(); ++it) moveW(*it);
  releaseW(*(points.end() - 1));
}

// A change shows here only after another frame is run.
engine::Color32 PaintPage::shown(engine::Vector2 w) {
  const engine::Vector2 s = game->toScreen(w);
  return game->pixel(int(s.x), int(s.y));
}

size_t PaintPage::clicks() {
  auto* rec = game->game().recordingSound();
  return rec ? rec->count(engine::AudioEvent::Kind::OneShot) : 0;
}

}  // namespace painttest
