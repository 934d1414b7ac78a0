// The colouring page in a real test game: the shared configuration on the game's store, fixture
// pictures made in code, and world-unit gestures on the picture's pixel grid.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "colouring/paint_controller.h"
#include "colouring/paint_screen.h"
#include "platform/core/engine.h"
#include "platform/io/preference_store.h"
#include "shell/pelanor_config.h"
#include "shell/pref_store.h"
#include "test_game.h"

namespace painttest {

using Pixel = std::function<engine::Color32(int x, int y)>;  // x, y on the pixel grid (row 0 at the bottom)

constexpr engine::Color32 kBlack{0, 0, 0, 255};
constexpr engine::Color32 kWhite{255, 255, 255, 255};
constexpr engine::Color32 kRed{230, 40, 40, 255};
constexpr engine::Color32 kGreen{40, 200, 60, 255};

struct PaintPage : ::testing::Test {
  std::unique_ptr<enginetest::TestGame> game;
  std::unique_ptr<Pelanor::PrefStoreAdapter<engine::PreferenceStore>> prefs;

  void TearDown() override { close(); }
  void close() {
    Pelanor::Config::sharedConfig().attachStore(nullptr);
    game.reset();
    prefs.reset();
  }
  Pelanor::Config& config() { return Pelanor::Config::sharedConfig(); }

  // A fresh game with the shared configuration started on its store. By default a tall phone, where
  // the page's column is 540 units across: two pixels a unit, so picture pixels cover whole screen
  // pixels and a 1024-pixel picture shows (and saves) at 1024.
  void makeGame(enginetest::TestGameOptions options = {.width = 1080, .height = 2340});
  // Writes a colour map (and an empty line-art SVG unless svg is given) under the data folder and
  // points the configuration at them as a catalogue picture.
  void usePicture(const std::string& name, int width, int height, const Pixel& pixel, const std::string& svg = "");
  // Opens the page and runs frames until the colour map is in (or a few seconds pass).
  Pelanor::PaintController* openPage();
  Pelanor::PaintController* controller();

  // The world point at the centre of a pixel-grid cell.
  engine::Vector2 cellCentre(int column, int row);
  void pressW(engine::Vector2 w, int id = 0) { game->press(game->toScreen(w), id); }
  void moveW(engine::Vector2 w, int id = 0) { game->move(game->toScreen(w), id); }
  void releaseW(engine::Vector2 w, int id = 0) { game->release(game->toScreen(w), id); }
  void tapCell(int column, int row) { game->tapWorld(cellCentre(column, row)); }
  // Press, then moves to each point in turn, then release at the last.
  void dragThrough(std::initializer_list<engine::Vector2> points);
  // The screen pixel (origin bottom left) under a world point, as last drawn.
  engine::Color32 shown(engine::Vector2 w);
  size_t clicks();
};

std::string emptySvg(int width, int height);

}  // namespace painttest
