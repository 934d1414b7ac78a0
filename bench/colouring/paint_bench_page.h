// The real colouring page on the offscreen software renderer, opened on a catalogue picture, for
// the page benchmarks: taps on its biggest regions and strokes drawn as a finger would.
#pragma once

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <vector>

#include "colouring/paint_controller.h"
#include "colouring/paint_screen.h"
#include "platform/input/input.h"
#include "platform/io/preference_store.h"
#include "platform/render/renderer.h"
#include "shell/pelanor_config.h"
#include "shell/pref_store.h"
#include "test_game.h"

namespace benchpage {
using namespace engine;

struct Page {
  std::unique_ptr<enginetest::TestGame> game = std::make_unique<enginetest::TestGame>();
  Pelanor::PrefStoreAdapter<PreferenceStore> prefs{game->game().store()};
  Pelanor::PaintController* pc = nullptr;
  int moves = 0;
  size_t historyBefore = 0;

  Page() {
    game->log().setEchoToStderr(false);
    Pelanor::Config& config = Pelanor::Config::sharedConfig();
    const std::string assets = game->engine().paths().assets;
    config.startRun(assets, &prefs);
    game->engine().screens().add("PaintGamePage", [](Engine& e) { Pelanor::buildPaintGamePage(e); });
    config.albumFolder = "sea";
    config.textureName = "whale";
    config.ImageUrl = assets + "/sea/whale_color.png";
    config.svgUrl = assets + "/sea/whale_svg.svg";
    config.isNewTexture = true;
    if (!game->open("PaintGamePage")) return;
    pc = game->engine().find("Scripts")->get<Pelanor::PaintController>();
    for (int i = 0; i < 600 && pc && !pc->loadHistory; ++i) game->frame();
    if (!pc || !pc->loadHistory) {
      pc = nullptr;
      return;
    }
    game->frame(2);
  }
  ~Page() { Pelanor::Config::sharedConfig().attachStore(nullptr); }

  Vector2 cellOnScreen(int column, int row) const {
    const Pelanor::Config& config = Pelanor::Config::sharedConfig();
    const Vector3 s = game->engine().find("Canvas/ImageScaler")->localPosition();
    return game->toScreen({s.x + (float(column - config.Width / 2) + 0.5f) * pc->scale,
                           s.y + (float(row - config.Height / 2) + 0.5f) * pc->scale});
  }

  // The middle of a wide run of each of the ten biggest regions (neither outline nor paper).
  std::vector<Vector2> regionTaps() const {
    const Pelanor::Config& config = Pelanor::Config::sharedConfig();
    struct Seen {
      size_t pixels = 0;
      int column = -1, row = -1, run = 0;
    };
    std::unordered_map<uint32_t, Seen> seen;
    for (int y = 0; y < config.Height; ++y)
      for (int x = 0; x < config.Width;) {
        const Color32 c = pc->colors[size_t(y) * size_t(config.Width) + size_t(x)];
        int end = x;
        while (end < config.Width && pc->colors[size_t(y) * size_t(config.Width) + size_t(end)] == c) ++end;
        if (!(c.r == 0 && c.g == 0 && c.b == 0) && !(c == Color32{255, 255, 255, 255})) {
          Seen& s = seen[c.packed()];
          s.pixels += size_t(end - x);
          if (end - x > s.run) s = {s.pixels, (x + end) / 2, y, end - x};
        }
        x = end;
      }
    std::vector<Seen> all;
    for (auto& kv : seen) all.push_back(kv.second);
    std::sort(all.begin(), all.end(), [](const Seen& a, const Seen& b) { return a.pixels > b.pixels; });
    std::vector<Vector2> taps;
    for (size_t i = 0; i < all.size() && i < 10; ++i) taps.push_back(cellOnScreen(all[i].column, all[i].row));
    return taps;
  }

  static Color32 colour(size_t i) {
    static constexpr Color32 kPalette[] = {{230, 40, 40, 255}, {40, 200, 60, 255}, {30, 90, 250, 255},
                                           {250, 200, 30, 255}, {160, 60, 220, 255}, {250, 130, 30, 255}};
    return kPalette[i % std::size(kPalette)];
  }

  // Five rounds of two fills and four wavy strokes: fill layers and strokes interleave in the stack.
  void paintAWhile() {
    Pelanor::Config& config = Pelanor::Config::sharedConfig();
    const auto taps = regionTaps();
    size_t tap = 0;
    for (int round = 0; round < 5; ++round) {
      pc->OnSelectMode("Fill");
      for (int f = 0; f < 2 && tap < taps.size(); ++f) {
        config.currentColor = colour(tap);
        game->tap(taps[tap++]);
      }
      pc->OnSelectMode("Free");
      for (int s = 0; s < 4; ++s) {
        config.currentColor = colour(size_t(round * 4 + s + 3));
        const float y = 600 + 160 * float(round) + 35 * float(s);
        game->press({260, y});  // right of the zoom buttons
        for (int i = 1; i <= 40; ++i) game->move({260 + 14 * float(i), y + 30 * std::sin(float(i) * 0.4f)});
        game->release({820, y});
      }
    }
    game->frame(3);
  }

  // The live stroke: pressed and dragged past the threshold, outside the timing.
  void startStroke() {
    moves = 0;
    historyBefore = pc->HistoryOperations.size();
    game->press({300, 1000});
    game->move({330, 1000});
    game->frame(2);
  }
  // After sixty points the stroke is lifted and undone, so every run times the same stack.
  void restartIfLong() {
    if (moves < 60) return;
    finishStroke();
    startStroke();
  }
  void finishStroke() {
    game->release({330 + 10 * float(moves), 1000});
    if (pc->HistoryOperations.size() > historyBefore) pc->ClearLastOne();  // never a finished stroke
    game->frame(3);
  }
  void growOne() {
    ++moves;
    game->game().input().move(0, {330 + 10 * float(moves), 1000 + 40 * std::sin(float(moves) * 0.25f)});
    game->frame();
  }
};

}  // namespace benchpage
