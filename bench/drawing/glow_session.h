// A session on the real drawing screens for the benchmarks: the glow screen holding 200 touches
// drawn at 16 copies (3,200 strokes) with a 16-copy spiral growing under the finger, and the
// free-drawing screen.
#pragma once

#include <cmath>
#include <memory>
#include <vector>

#include "drawing/drawing_screens.h"
#include "drawing/free_draw_controller.h"
#include "drawing/glow_controller.h"
#include "platform/input/input.h"
#include "platform/io/preference_store.h"
#include "platform/render/renderer.h"
#include "shell/pelanor_config.h"
#include "shell/pref_store.h"
#include "test_game.h"

namespace benchdrawing {

using namespace engine;

constexpr int kFinished = 200, kCopies = 16, kPoints = 300;

struct Screen {
  std::unique_ptr<enginetest::TestGame> game = std::make_unique<enginetest::TestGame>();
  Pelanor::PrefStoreAdapter<PreferenceStore> prefs{game->game().store()};

  explicit Screen(const char* name) {
    game->log().setEchoToStderr(false);
    Pelanor::Config::sharedConfig().startRun(game->engine().paths().assets, &prefs);
    Pelanor::addDrawingScreens(game->engine().screens());
    game->open(name);
    game->frame(2);
  }
  ~Screen() { Pelanor::Config::sharedConfig().attachStore(nullptr); }
  Input& input() { return game->game().input(); }
};

struct Glow : Screen {
  Pelanor::GlowController* glow = nullptr;
  int moves = 0;

  // `withTouches` false: the screen as freshly opened (drawTouches() then draws them).
  explicit Glow(bool withTouches = true) : Screen(Pelanor::kGlowScreen) {
    Node* host = game->engine().find("Canvas/GlowController");
    glow = host ? host->get<Pelanor::GlowController>() : nullptr;
    if (glow && withTouches) drawTouches();
  }
  // 200 wavy touches at 16 copies, each of 20 points, in bands around the middle.
  void drawTouches() {
    while (glow->nPathPerStroke != kCopies) glow->UpdateMode();
    for (int s = 0; s < kFinished; ++s) {
      const float r = 80 + 2.2f * float(s), a = 0.37f * float(s);
      const Vector2 from{540 + r * std::cos(a), 960 + r * std::sin(a)};
      game->press(from);
      for (int i = 1; i <= 20; ++i)
        game->move({from.x + 9 * float(i), from.y + 30 * std::sin(float(i) * 0.45f + float(s))});
      game->release({from.x + 180, from.y});
    }
    game->frame(3);
  }
  bool ready() const { return glow && glow->HistoryOperations.size() >= size_t(kFinished * kCopies); }

  // A spiral out from near the middle: every copy stays on screen.
  Vector2 at(int i) const {
    const float t = float(i) * 0.06f;
    return {540 + (60 + 1.2f * float(i)) * std::cos(t), 960 + (60 + 1.2f * float(i)) * std::sin(t)};
  }
  void startStroke() {
    moves = 0;
    game->press(at(0));
    game->frame();
  }
  // The 16 copies are lifted and stay, as in a child's session.
  void finishStroke() {
    game->release(at(moves));
    game->frame(2);
  }
  // The frame as it stands, drawn once through the caches and once with everything redrawn.
  bool cachedMatchesEverythingRedrawn() {
    Renderer& r = game->game().renderer();
    game->frame();
    const std::vector<Color32> cached = r.screenshot();
    r.setCachesEnabled(false);
    game->frame();
    const std::vector<Color32> whole = r.screenshot();
    r.setCachesEnabled(true);
    game->frame();
    return !cached.empty() && cached == whole;
  }
  void growOne() {
    ++moves;
    input().move(0, at(moves));
    game->frame();
  }
  // Whole strokes of kPoints moves, one a frame, each lifted and kept.
  void drawSpirals(int n) {
    for (int s = 0; s < n; ++s) {
      startStroke();
      while (moves < kPoints) growOne();
      finishStroke();
    }
  }
};

// A child's long free-drawing session: 1,000 strokes with the four pens in turn, each pair undone
// once its second stroke is drawn (1,000 undos in all). `after(s)` is called after stroke s.
template <class After>
bool freeDrawSession(Screen& screen, After after) {
  Node* host = screen.game->engine().find("Canvas/FreeDrawController");
  auto* fd = host ? host->get<Pelanor::FreeDrawController>() : nullptr;
  if (!fd) return false;
  const char* pens[] = {"Color", "WaterColor", "Magic", "Eraser"};
  for (int s = 1; s <= 1000; ++s) {
    fd->OnSelectMode(pens[s % 4]);
    const float y = 900 + float(s % 40) * 10;
    screen.game->press({150, y});
    for (int i = 1; i <= 6; ++i) screen.game->move({150 + 126 * float(i), y + 40 * std::sin(float(i) * 1.2f)});
    screen.game->release({910, y});
    if (s % 2 == 0) {
      fd->ClearLastOne();
      fd->ClearLastOne();
      screen.game->frame();
    }
    after(s, *fd);
  }
  return true;
}

}  // namespace benchdrawing
