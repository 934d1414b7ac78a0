// "ThemeSelect": a tile for each album of the current puzzle mode (its first picture), a row of
// numbered buttons for the levels of the chosen album, and the back button.
#include <string>

#include "platform/core/engine.h"
#include "platform/render/image.h"
#include "platform/render/text.h"
#include "platform/ui/button.h"
#include "puzzles/level_manager.h"
#include "puzzles/puzzle_design.h"
#include "puzzles/puzzle_screens.h"
#include "puzzles/select_level.h"
#include "puzzles/tessaro_config.h"
#include "puzzles/theme_select.h"
#include "shell/sound/sound_design.h"

namespace Tessaro {

using namespace engine;

void buildThemeSelect(Engine& e) {
  Pelanor::addSoundManager(e);
  addPuzzleAudio(e);
  LevelManager* levels = addLevelManager(e);
  const PuzzleView view = puzzleView(e, {1080, 1920}, {1920, 1080});
  Node* canvas = view.canvas;
  Node* bg = canvas->createChild("background");
  stretch(bg);
  picture(bg, puzzleSprite(e, "sky"))->preserveAspect = false;

  // Both controllers are created before the buttons, because the click handlers below are bound to
  // them.
  auto* themes = e.createRoot("ThemeSelect")->add<ThemeSelect>();
  auto* numbers = e.createRoot("SelectLevel")->add<SelectLevel>();
  Node* back = uiNode(canvas, "back", {0, 1}, {30, -30}, {160, 160});
  pictureButton(back, puzzleSprite(e, "btn-back"), [themes](Button& b) {
    b.onClick.add<ThemeSelect>(themes, "GoBack", "", [](ThemeSelect& t) { t.GoBack(); });
  });

  // Any mode other than ColorBlock gets the classic pictures and the "jigsaw1" container.
  // ThemeSelect::start finds the container by these names on wide screens, so they must stay the
  // same in both places.
  const bool colourBlock = Config::sharedConfig().GameMode == GameMode::ColorBlock;
  Node* tiles = uiNode(canvas, colourBlock ? "block1" : "jigsaw1", {0.5f, 0.5f}, {0, view.wide ? 120.0f : 260.0f},
                       {1000, 480});
  // Centres at -250 and 250 with tiles 460 wide leave a gap of 40 between them.
  for (int album = 0; album < 2; ++album) {
    const std::string name = "Theme" + std::to_string(album + 1);
    Node* tile = uiNode(tiles, name, {0.5f, 0.5f}, {album == 0 ? -250.0f : 250.0f, 0}, {460, 460});
    // ThemeSelect::start picks the tiles by this tag and shifts them by name on short screens.
    // Names count from 1, while the album handed to GoLevelSelect counts from 0.
    tile->tag = "Theme";
    pictureButton(tile, puzzleSprite(e, "level-card"), [&](Button& b) {
      // The album is captured by value, since the click comes long after the loop variable is
      // gone.
      b.onClick.add<ThemeSelect>(themes, "GoLevelSelect", std::to_string(album),
                                 [album](ThemeSelect& t) { t.GoLevelSelect(album); });
    })->targetGraphic->node()->get<Image>()->preserveAspect = false;
    Node* pic = tile->createChild("pic");
    stretch(pic);
    // Relative to the stretched size, so a tile of 460 gets a picture area of 420, a margin of 20
    // on each side.
    pic->rect().sizeDelta = {-40, -40};
    // Stays null when the album has no first level.
    std::shared_ptr<Sprite> cover;
    if (colourBlock) {
      if (auto* l = levels->colorBlockLevel(album, 0)) cover = l->Pic;
    } else if (auto* l = levels->classicLevel(album, 0)) {
      cover = l->Pic;
    }
    picture(pic, cover);
  }

  // Numbered levels of the album chosen last, straight into the puzzle page.
  Node* row = uiNode(canvas, "Numbers", {0.5f, 0.5f}, {0, view.wide ? -300.0f : -260.0f}, {1000, 400});
  // Two rows of five, centred: i % 5 - 2 runs from -2 to 2, so i = 7 lands at x 0 in the lower row
  // at y -100.
  for (int i = 0; i < 10; ++i) {
    Node* b = uiNode(row, "Level" + std::to_string(i + 1), {0.5f, 0.5f},
                     {float(i % 5 - 2) * 195, i < 5 ? 100.0f : -100.0f}, {170, 170});
    pictureButton(b, puzzleSprite(e, "btn-round"), [&](Button& btn) {
      // The button labelled 1 sends level 0, because the puzzle page counts from 0.
      btn.onClick.add<SelectLevel>(numbers, "GoGamePage", std::to_string(i),
                                   [i](SelectLevel& s) { s.GoGamePage(i); });
    });
    auto* label = uiNode(b, "Number", {0.5f, 0.5f}, {0, 0}, {170, 170})->add<Text>();
    label->text = std::to_string(i + 1);
    label->fontSize = 80;
    label->color = Color::white();
    // The label covers the whole button and would otherwise be in the way of its touches.
    label->raycastTarget = false;
  }
}

}  // namespace Tessaro
