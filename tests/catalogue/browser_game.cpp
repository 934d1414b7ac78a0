/*
 * Builds a test game around the picture browser and drives it frame by frame until its listings
 * and fetches have come to rest. The shared configuration outlives each game, so it is attached to
 * a new store on every build and detached before that store goes. Presses go through the same
 * control lookup as the screen's own buttons, then wait on a condition with a time limit.
 */
#include "browser_game.h"

#include <chrono>
#include <thread>

#include "catalogue/main_menu_screen.h"
#include "platform/core/engine.h"
#include "platform/game/game.h"
#include "platform/io/fetcher.h"
#include "platform/render/raw_image.h"
#include "platform/ui/control_lookup.h"

namespace cattest {

// The configuration lets go of the adapter first, so a write during the game's teardown lands
// nowhere. It also works when nothing has been built yet.
void BrowserGame::close() {
  Pelanor::Config::sharedConfig().attachStore(nullptr);
  game.reset();
  prefs.reset();
}

// Closing first lets a test call this repeatedly. The game must exist before the adapter that
// wraps its store, and the configuration gets only a raw pointer, so prefs has to stay alive until
// close().
void BrowserGame::makeGame(const std::string& server, int width, int height) {
  close();
  enginetest::TestGameOptions options;
  options.server = server;
  options.width = width;
  options.height = height;
  game = std::make_unique<enginetest::TestGame>(options);
  prefs = std::make_unique<Pelanor::PrefStoreAdapter<engine::PreferenceStore>>(game->game().store());
  config().startRun(game->engine().paths().assets, prefs.get());
  auto& screens = game->engine().screens();
  screens.add("MainMenu", Pelanor::buildMainMenuScreen);
  // A bare root is enough for tests to see by screen name that the hand-over happened.
  for (const char* name : {"PaintGamePage", "HomeScene"})
    screens.add(name, [](engine::Engine& e) { e.createRoot("StandIn"); });
}

Pelanor::MianController* BrowserGame::browser() {
  engine::Node* node = game->engine().find("Canvas/MainMenu");
  return node ? node->get<Pelanor::MianController>() : nullptr;
}

// The condition is tested before the first frame, so one that already holds costs no frame. The
// short sleep leaves time for fetches to finish.
bool BrowserGame::runUntil(const std::function<bool()>& done, double seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    game->frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

Pelanor::MianController* BrowserGame::openBrowser() {
  if (!game->open("MainMenu")) return nullptr;
  auto* ctl = browser();
  // The listings are done when nothing is fetched any more and no routine waits for the root.
  EXPECT_TRUE(runUntil([&] {
    return config().assetsPath && game->game().fetcher().pending() == 0 && ctl->routineCount() == 0;
  }));
  game->frame(2);
  return ctl;
}

size_t BrowserGame::pendingFetches() { return game->game().fetcher().pending(); }

// No controller counts as not done, so a wait on this ends by time-out if the browser's screen has
// gone.
bool BrowserGame::listingDone() {
  auto* ctl = browser();
  return ctl && !ctl->isListing() && game->game().fetcher().pending() == 0;
}

// False covers three cases: no such button, a click not taken, or a listing that did not end in
// time.
bool BrowserGame::pressAlbum(const std::string& albumKey) {
  auto* control = engine::findControlByOperation(game->engine(), Pelanor::CatalogueBrowser::kAlbumOperation, albumKey);
  if (!control || !engine::clickControl(game->engine(), *control)) return false;
  return runUntil([this] { return listingDone(); });
}

// A missing cell, node or texture gives transparent black at whichever step it is found.
engine::Color32 BrowserGame::cellColour(size_t index) {
  auto* ctl = browser();
  if (!ctl || index >= ctl->textureItemList.size()) return {0, 0, 0, 0};
  engine::Node* cell = ctl->textureItemList[index].item();
  engine::Node* line = cell ? cell->find("mask/line") : nullptr;
  auto* raw = line ? line->get<engine::RawImage>() : nullptr;
  if (!raw || !raw->texture) return {0, 0, 0, 0};
  return raw->texture->getPixel(raw->texture->width() / 2, raw->texture->height() / 2);
}

}  // namespace cattest
