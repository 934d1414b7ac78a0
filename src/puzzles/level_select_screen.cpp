// "LevelSelect": sky, the back and music buttons, the two mode toggles with the title of the shown
// mode, and the two scrolling grids of level buttons (five a row: album 0 above album 1).
#include <memory>

#include "platform/core/engine.h"
#include "platform/render/image.h"
#include "platform/render/rect_mask.h"
#include "platform/ui/button.h"
#include "platform/ui/grid_layout.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/toggle.h"
#include "puzzles/curr_level.h"
#include "puzzles/level_select.h"
#include "puzzles/mode_btn.h"
#include "puzzles/puzzle_design.h"
#include "puzzles/puzzle_screens.h"
#include "shell/sound/sound_design.h"

namespace Tessaro {

using namespace engine;

namespace {

// The level button: a white card ("frame" inside it) holding the level's picture.
std::unique_ptr<Node> levelButton(Engine& e) {
  auto t = std::make_unique<Node>("currLevel");
  t->rect().sizeDelta = {190, 190};
  auto* b = t->add<Button>();
  b->targetGraphic = picture(t.get(), puzzleSprite(e, "level-card"), true);
  t->get<Image>()->preserveAspect = false;
  Node* frame = t->createChild("frame");
  stretch(frame);
  frame->rect().sizeDelta = {-26, -26};
  Node* pic = frame->createChild("pic");
  stretch(pic);
  picture(pic, nullptr);
  t->add<CurrLevel>();
  return t;
}

// Fills the parent but for `left` units on the left, `top` above and `bottom` below.
Node* scrollingGrid(Node* parent, const char* name, float left, float top, float bottom, float cell) {
  Node* scroll = parent->createChild(name);
  RectTransform& r = scroll->rect();
  r.anchorMin = {0, 0};
  r.anchorMax = {1, 1};
  r.sizeDelta = {-left, -(top + bottom)};
  r.anchoredPosition = {left / 2, (bottom - top) / 2};
  Node* viewport = scroll->createChild("viewport");
  stretch(viewport);
  viewport->add<RectMask>();
  viewport->add<Image>()->color = Color::clear();  // drags on the gaps scroll too
  Node* grid = viewport->createChild("content");
  RectTransform& g = grid->rect();
  g.anchorMin = {0.5f, 1};
  g.anchorMax = {0.5f, 1};
  g.pivot = {0.5f, 1};
  g.sizeDelta = {5 * cell + 4 * 24 + 40, 0};
  auto* layout = grid->add<GridLayout>();
  layout->cellSize = {cell, cell};
  layout->spacing = {24, 24};
  layout->padding = {20, 20, 20, 40};
  layout->constraint = GridLayout::Constraint::FixedColumnCount;
  layout->constraintCount = 5;
  layout->fitHeight = true;
  auto* view = scroll->add<ScrollView>();
  view->viewport = viewport;
  view->content = grid;
  return grid;
}

ModeBtn* modeToggle(Engine& e, Node* parent, const char* name, Vector2 anchor, Vector2 at, ToggleGroup* group,
                    Image* title, const char* look) {
  Node* n = uiNode(parent, name, anchor, at, {330, 170});
  auto* t = n->add<Toggle>();
  t->group = group;
  t->targetGraphic = picture(n, puzzleSprite(e, std::string(look) + "-off"), true);
  auto* m = n->add<ModeBtn>();
  m->title = title;
  m->spriteOn = puzzleSprite(e, std::string(look) + "-on");
  m->spriteOff = puzzleSprite(e, std::string(look) + "-off");
  m->puzzleSprite = puzzleSprite(e, "title-classic");
  m->drawSprite = puzzleSprite(e, "title-colorblock");
  return m;
}

}  // namespace

void buildLevelSelect(Engine& e) {
  Pelanor::addSoundManager(e);
  addPuzzleAudio(e);
  addLevelManager(e);
  e.resources().registerTemplate("prefabs/currLevel", levelButton);
  const PuzzleView view = puzzleView(e, {1080, 1920}, {1920, 1080});
  Node* canvas = view.canvas;
  Node* bg = canvas->createChild("background");
  stretch(bg);
  picture(bg, puzzleSprite(e, "sky"))->preserveAspect = false;

  auto* chooser = e.createRoot("LevelSelect")->add<LevelSelect>();
  Node* back = uiNode(canvas, "back", {0, 1}, {30, -30}, {170, 170});
  pictureButton(back, puzzleSprite(e, "btn-back"), [chooser](Button& b) {
    b.onClick.add<LevelSelect>(chooser, "GoBack", "", [](LevelSelect& l) { l.GoBack(); });
  });
  Node* music = addMusicButton(*canvas, e.resources().load<Sprite>("home/music_on"),
                               e.resources().load<Sprite>("home/music_off"));
  RectTransform& mr = music->rect();
  mr.sizeDelta = {170, 170};

  // Upright, the title, the modes and the cake stand above the grid; on a landscape screen they
  // stand in a column at its left, so the grid keeps the whole height and its four rows show whole.
  const bool wide = view.wide;
  constexpr float kColumn = 440;
  if (wide) {
    mr.anchorMin = mr.anchorMax = {0, 1};
    mr.pivot = {0, 1};
    mr.anchoredPosition = {kColumn - 200, -30};
  } else {
    mr.anchorMin = mr.anchorMax = mr.pivot = {1, 1};
    mr.anchoredPosition = {-30, -30};
  }
  Node* title = wide ? uiNode(canvas, "Title", {0, 1}, {(kColumn - 400) / 2, -215}, {400, 107})
                     : uiNode(canvas, "Title", {0.5f, 1}, {0, -40}, {560, 150});
  Image* titleImage = picture(title, puzzleSprite(e, "title-classic"));
  Node* toggles = canvas->createChild("Modes");
  stretch(toggles);
  auto* group = toggles->add<ToggleGroup>();
  const Vector2 modesAnchor = wide ? Vector2{0, 1} : Vector2{0.5f, 1};
  ModeBtn* draw = modeToggle(e, toggles, "Draw", modesAnchor, wide ? Vector2{(kColumn - 330) / 2, -360} : Vector2{-180, -230},
                             group, titleImage, "mode-colorblock");
  ModeBtn* puzzle = modeToggle(e, toggles, "Puzzle", modesAnchor, wide ? Vector2{(kColumn - 330) / 2, -560} : Vector2{180, -230},
                               group, titleImage, "mode-classic");

  // The cake puzzle's way in: a little cake beside the two modes (below them on a landscape screen).
  Node* cake = wide ? uiNode(canvas, "Cake", {0, 1}, {(kColumn - 170) / 2, -760}, {170, 170})
                    : uiNode(canvas, "Cake", {0, 1}, {20, -230}, {170, 170});
  pictureButton(cake, e.resources().load<Sprite>("puzzles/picture/Select2"), [chooser](Button& b) {
    b.onClick.add<LevelSelect>(chooser, "GoCake", "", [](LevelSelect& l) { l.GoCake(); });
  });

  const float cell = wide ? 210.0f : 180.0f;
  const float left = wide ? kColumn : 0, top = wide ? 20 : 410;
  Node* content1 = scrollingGrid(canvas, "PuzzleScroll", left, top, 20, cell);
  Node* content2 = scrollingGrid(canvas, "DrawScroll", left, top, 20, cell);
  for (ModeBtn* m : {draw, puzzle}) {
    m->PuzzleScroll = content1->parent()->parent();
    m->DrawScroll = content2->parent()->parent();
  }
  chooser->content1 = content1;
  chooser->content2 = content2;
  chooser->PuzzleScroll = content1->parent()->parent();
  chooser->DrawScroll = content2->parent()->parent();
  chooser->PuzzleToggle = puzzle->node()->get<Toggle>();
  chooser->DrawToggle = draw->node()->get<Toggle>();
}

}  // namespace Tessaro
