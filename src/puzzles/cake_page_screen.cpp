// "CakePage": a kitchen table, the dish with the cake (hidden until chosen) and its ring of cream
// spots, three little cakes to choose from, three piping bags waiting off to the right, the tray
// slots for the decorations, the back button and the sparkle. The cake, its cream and the
// decorations share one origin, the middle of the cake's top, so they scale together on wide screens.
#include "platform/core/engine.h"
#include "platform/render/image.h"
#include "platform/ui/button.h"
#include "puzzles/cake_page.h"
#include "puzzles/puzzle_design.h"
#include "puzzles/puzzle_screens.h"
#include "shell/home/escape_event.h"
#include "shell/sound/sound_design.h"

#include <algorithm>
#include <cmath>

namespace Tessaro {

using namespace engine;

namespace {

constexpr Vector2 kTop{0, 190};  // middle of the cake's top, world units
constexpr int kSpots = 13;

std::shared_ptr<Sprite> cakeSprite(Engine& e, const std::string& name) {
  return e.resources().load<Sprite>("puzzles/" + name);
}

}  // namespace

void buildCakePage(Engine& e) {
  Pelanor::addSoundManager(e);
  addPuzzleAudio(e);
  addLevelManager(e);
  // Upright, the cake above a tray across the screen. A landscape screen holds little more than
  // the cake over a lower tray, so the cake, its decorations and the choices are drawn larger.
  const PuzzleView view = puzzleView(e, {1060, 1600}, {1060, 1250});
  Node* canvas = view.canvas;
  // The back button and the choices take at least 170 pixels on any shape.
  const Settings& set = e.settings();
  const float fingerUnits = 170 * (set.screenWidth > 0 ? view.size.x / float(set.screenWidth) : 1.0f);
  auto* page = e.createRoot("CakePage")->add<CakePage>();

  Node* table = canvas->createChild("table");
  stretch(table);
  picture(table, cakeSprite(e, "cake/table"))->preserveAspect = false;

  Node* back = uiNode(canvas, "cakeBack", {0.5f, 0.5f}, kTop, {10, 10});
  picture(uiNode(back, "dish", {0.5f, 0.5f}, {0, -300}, {900, 260}), cakeSprite(e, "cake/dish"));
  Node* cake = uiNode(back, "cake", {0.5f, 0.5f}, {0, -90}, {800, 620});
  Node* shown = uiNode(cake, "chosen", {0.5f, 0.5f}, {0, 0}, {800, 620});
  picture(shown, nullptr);
  shown->setActive(false);
  // The chosen little cake lands 212 units right of this mark: on the middle of the big cake.
  Node* dish = back->createChild("CakeDish");
  dish->setLocalPosition({-212, -90, 0});

  Node* creams = back->createChild("cream");
  for (int k = 0; k < kSpots; ++k) {
    // Round the rim of the top, starting at the back and going once round.
    const double a = M_PI / 2 + 2 * M_PI * k / kSpots;
    const Vector2 at{float(300 * std::cos(a)), float(150 * std::sin(a)) - 10};
    back->createChild("cream" + std::to_string(k + 1))->setLocalPosition({at.x, at.y, 0});
    Node* blob = uiNode(creams, "blob" + std::to_string(k + 1), {0.5f, 0.5f}, at, {110, 110});
    picture(blob, nullptr);
    blob->setActive(false);
  }

  Node* puzzle = canvas->createChild("PuzzleCanvas");  // the built level sits at (−15, 50) in it
  puzzle->setLocalPosition({kTop.x + 15, kTop.y - 50, 0});

  // The tray clears the dish (its bottom 240 units under the cake's top) on a landscape screen too.
  const float bottom = -view.size.y / 2;
  const float trayY = bottom + (view.wide ? 200 : 250);
  Node* tray = uiNode(canvas, "Tray", {0.5f, 0.5f}, {0, trayY}, {view.size.x - 20, view.wide ? 350.0f : 400.0f});
  picture(tray, puzzleSprite(e, "tray"))->preserveAspect = false;
  canvas->createChild("model")->setLocalPosition({-200, trayY, 0});
  canvas->createChild("model1")->setLocalPosition({200, trayY, 0});

  for (int i = 1; i <= 3; ++i) {
    const float x = 330.0f * float(i - 2);
    const float choiceHeight = std::max(225.0f, fingerUnits);
    Node* choice = uiNode(canvas, "Select" + std::to_string(i), {0.5f, 0.5f}, {x, trayY},
                          {choiceHeight * 290 / 225, choiceHeight});
    pictureButton(choice, cakeSprite(e, "picture/Select" + std::to_string(i)), [page, i](Button& b) {
      b.onClick.add<CakePage>(page, "SelectCake", std::to_string(i), [i](CakePage& p) { p.SelectCake(i); });
    });
    choice->setDrawOrder(40);
    // The bags wait just past the right edge of any shape, until the cakes make room.
    Node* bag = uiNode(canvas, "BigSoother" + std::to_string(i), {0.5f, 0.5f}, {x + view.size.x / 2 + 520, trayY}, {300, 300});
    bag->rect().pivot = {0.465f, -0.09f};  // the nozzle pipes just above the spot it is sent to
    pictureButton(bag, cakeSprite(e, "cake/bag" + std::to_string(i)), [page, i](Button& b) {
      b.onClick.add<CakePage>(page, "SelectCream", std::to_string(i), [i](CakePage& p) { p.SelectCream(i); });
    });
    bag->setDrawOrder(45);
  }

  Node* fx = sparkle(e, canvas);

  const float backSide = std::max(170.0f, fingerUnits);
  Node* backBtn = uiNode(canvas, "back", {0, 1}, {30, -30}, {backSide, backSide});
  pictureButton(backBtn, puzzleSprite(e, "btn-back"), [page](Button& b) {
    b.onClick.add<CakePage>(page, "GoBack", "", [](CakePage& p) { p.GoBack(); });
  });
  backBtn->setDrawOrder(70);

  page->cream = creams;
  page->Canvas = puzzle;
  page->CakeDish = dish;
  page->particalEffect = fx;
  page->cream1 = cakeSprite(e, "cake/cream1");
  page->cream2 = cakeSprite(e, "cake/cream2");
  page->cream3 = cakeSprite(e, "cake/cream3");
  addTutorial(e, canvas, 3);  // tap a cake, tap a bag, drag the first decoration

  auto* escape = e.createRoot("Escape")->add<Pelanor::EscapeEvent>();
  escape->sceneName = "Menu";
}

}  // namespace Tessaro
