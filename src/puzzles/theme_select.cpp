/*
 * Fits the tiles to the screen's shape once at start, then answers taps: play the sound, store the
 * album if one was chosen, wait, load the next screen.
 */
#include "puzzles/theme_select.h"

#include "platform/core/engine.h"
#include "puzzles/puzzle_common.h"
#include "puzzles/tessaro_config.h"

namespace Tessaro {

using engine::Node;
using engine::Vector3;

void ThemeSelect::start() {
  engine::Engine& e = *engine();
  const GameMode mode = Config::sharedConfig().GameMode;
  // A screen this wide also passes the check below, as its height over width is about 0.53; a tile
  // inside the scaled node ends at 0.9 * 0.8 = 0.72.
  if (widthOverHeight(e) >= 1.89f) {
    const char* name = mode == GameMode::ColorBlock ? "block1" : mode == GameMode::Classic ? "jigsaw1" : nullptr;
    if (Node* n = name ? findNamed(e, name) : nullptr) n->setLocalScale({0.9f, 0.9f, 0.9f});
  }
  if (heightOverWidth(e) < 1.5)
    e.forEachNode([](Node& n) {
      if (n.tag != "Theme") return;
      n.setLocalScale({0.8f, 0.8f, 1});
      const Vector3 p = n.localPosition();
      if (n.name == "Theme1") n.setLocalPosition({p.x, p.y - 100, p.z});
      if (n.name == "Theme3") n.setLocalPosition({p.x, p.y + 310, p.z});
    });
}

void ThemeSelect::GoLevelSelect(int themeIndex) {
  playBtnSound();
  // Stored before the wait, so the choice is in place when "LevelSelect" loads.
  Config::sharedConfig().CurrentTheme = themeIndex;
  startRoutine(GoNextScene());
}

engine::Routine ThemeSelect::GoNextScene() {
  co_await engine::seconds(0.5);
  engine()->loadScreen("LevelSelect");
}

void ThemeSelect::GoBack() {
  playBtnSound();
  startRoutine(goback());
}

engine::Routine ThemeSelect::goback() {
  co_await engine::seconds(0.5);
  engine()->loadScreen("Menu");
}

}  // namespace Tessaro
