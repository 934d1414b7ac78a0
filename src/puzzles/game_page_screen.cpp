// "GamePage": sky, a soft card behind the board, the back button, the tray marks, the sparkle and
// the loading cover. The level itself is built by GamePage once the screen runs.
#include "platform/core/engine.h"
#include "platform/core/settings.h"
#include "platform/render/image.h"
#include "platform/ui/button.h"
#include "puzzles/game_page.h"
#include "puzzles/puzzle_common.h"
#include "puzzles/puzzle_design.h"
#include "puzzles/puzzle_screens.h"
#include "shell/home/escape_event.h"
#include "shell/sound/sound_design.h"

namespace Tessaro {

using namespace engine;

namespace {

// The classic board's frame: a white rounded card a little larger than the 512-unit board.
Node* frameTemplate(Engine& e) {
  Node* t = e.makeTemplate("PuzzleBackCommon");
  t->rect().sizeDelta = {512, 512};
  Node* border = t->createChild("Border");
  stretch(border);
  border->rect().sizeDelta = {28, 28};
  picture(border, puzzleSprite(e, "board-frame"))->preserveAspect = false;
  t->setActive(false);
  return t;
}

}  // namespace

void buildGamePage(Engine& e) {
  Pelanor::addSoundManager(e);
  addPuzzleAudio(e);
  addLevelManager(e);
  // Upright, the 1024-unit board with the tray below it; world units are about pixels. On a
  // landscape screen the board stands at the right, high enough for a finger below it to drop a
  // piece in its bottom row (a piece rides 200 pixels above the finger), and the tray at its left:
  // the camera holds little more than that height and the pieces are drawn almost as large as upright.
  const PuzzleView view = puzzleView(e, {1060, 1600}, {2000, 1300});
  Node* canvas = view.canvas;
  const float halfW = view.size.x / 2, bottom = -view.size.y / 2;
  const float halfBoard = widthOverHeight(e) >= 1.89f ? 1.37f * 256 : 512;  // the classic board's scale
  const Vector2 board = view.wide ? Vector2{halfW - halfBoard - 50, view.size.y / 2 - halfBoard - 20}
                                  : Vector2{0, 245};  // its middle

  Node* sky = canvas->createChild("sky");
  stretch(sky);
  picture(sky, puzzleSprite(e, "sky"))->preserveAspect = false;
  // A soft halo behind the board; short screens shrink the background to 0.85 and lower it by 100,
  // so the halo is larger than the board, and on a landscape screen placed to land behind it.
  Node* bg = canvas->createChild("background");
  stretch(bg);
  const Vector2 halo = view.wide ? Vector2{board.x / 0.85f, (board.y + 100) / 0.85f} : Vector2{0, 245};
  Node* card = uiNode(bg, "Image", {0.5f, 0.5f}, halo, view.wide ? Vector2{1300, 1300} : Vector2{1180, 1180});
  picture(card, puzzleSprite(e, "board-shadow"))->preserveAspect = false;
  const float trayRight = view.wide ? board.x - halfBoard - 40 : halfW;  // the tray's right edge
  Node* tray = view.wide ? uiNode(canvas, "Tray", {0.5f, 0.5f}, {(trayRight - halfW) / 2, -150},
                                  {trayRight + halfW - 40, 440})
                         : uiNode(canvas, "Tray", {0.5f, 0}, {0, 20}, {view.size.x - 20, 440});
  picture(tray, puzzleSprite(e, "tray"))->preserveAspect = false;

  Node* puzzleCanvas = canvas->createChild("PuzzleCanvas");  // parent of the built level
  if (view.wide) puzzleCanvas->setLocalPosition({board.x, board.y - 245, 0});

  // Tray marks: the classic row runs leftwards from "mark" (a piece's lower-left corner);
  // colour-block pieces sit at "mark2" and 200 units to its left (their middles).
  const float trayBottom = view.wide ? -150 - 220 : bottom + 20;
  const float trayMiddle = view.wide ? (trayRight - halfW) / 2 : 0;
  canvas->createChild("mark")->setLocalPosition({trayRight - (view.wide ? 200 : 340), trayBottom + 100, 0});
  canvas->createChild("mark2")->setLocalPosition({trayMiddle + 100, trayBottom + 220, 0});

  auto* page = e.createRoot("GamePage")->add<GamePage>();
  // About 170 pixels on any shape, after the 0.6 that short screens give the back button.
  const Settings& set = e.settings();
  const float unitsPerPixel = set.screenWidth > 0 ? view.size.x / float(set.screenWidth) : 1.0f;
  const bool shortScreen = set.screenWidth > 0 && double(set.screenHeight) / set.screenWidth < 1.5;
  const float backSide = 170 * unitsPerPixel / (shortScreen ? 0.6f : 1.0f);
  Node* back = uiNode(canvas, "back", {0, 1}, {30, -30}, {backSide, backSide});
  pictureButton(back, puzzleSprite(e, "btn-back"), [page](Button& b) {
    b.onClick.add<GamePage>(page, "GoBack", "", [](GamePage& p) { p.GoBack(); });
  });
  back->setDrawOrder(70);

  Node* loading = canvas->createChild("loading");
  stretch(loading);
  picture(loading, puzzleSprite(e, "sky"), true)->preserveAspect = false;
  picture(uiNode(loading, "Spinner", {0.5f, 0.5f}, {0, 0}, {300, 300}), puzzleSprite(e, "sparkle"));
  loading->setDrawOrder(80);

  page->Canvas = puzzleCanvas;
  page->loading = loading;
  page->PuzzleBackCommon = frameTemplate(e);
  page->particalEffect = sparkle(e, canvas);
  addTutorial(e, canvas, 1);

  auto* escape = e.createRoot("Escape")->add<Pelanor::EscapeEvent>();
  escape->sceneName = "LevelSelect";
}

}  // namespace Tessaro
