/*
 * Builds the main menu's whole node tree in code and hands its parts to one MianController. Small
 * helpers place rectangles, images, round buttons and scrolling grids; the template builders make
 * the cells the controller fills those grids with. Buttons made by roundControl call back into the
 * controller, while the two drawing entries load another screen themselves. Order matters:
 * siblings made later lie on top, and the root stays inactive until the controller's fields are
 * set.
 */
#include "catalogue/main_menu_screen.h"

#include <algorithm>

#include "catalogue/mian_controller.h"
#include "catalogue/menu_art.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/image.h"
#include "platform/render/raw_image.h"
#include "platform/render/rect_mask.h"
#include "platform/render/text.h"
#include "platform/ui/button.h"
#include "platform/ui/grid_layout.h"
#include "platform/ui/scroll_view.h"
#include "shell/sound/sound_design.h"
#include "shell/sound/sound_manager.h"

namespace Pelanor {

using namespace engine;
using menu_art::Glyph;

namespace {

constexpr float kUnitsAcross = 1080;
constexpr float kTopBar = 230;
// The picture page needs the most: 230 for the bar, 180 for the title strip, 30 + 60 of grid
// padding and a 480 card make 980, which leaves 20 spare.
constexpr float kMinUnitsHigh = 1000;  // both bars, the padding and one 480-unit card, with a margin
constexpr Color kPage{0.99f, 0.95f, 0.88f, 1};
constexpr Color32 kBlue{72, 150, 240, 255}, kGreen{70, 196, 110, 255}, kRed{244, 96, 96, 255},
    kOrange{255, 160, 60, 255}, kPurple{150, 110, 230, 255}, kCardEdge{255, 200, 120, 255};

// A rectangle filling its parent, less the given margins.
Node* fill(Node* parent, const char* name, float top = 0, float bottom = 0, float side = 0) {
  Node* n = parent->createChild(name);
  RectTransform& r = n->rect();
  r.anchorMin = {0, 0};
  r.anchorMax = {1, 1};
  // With stretched anchors the size is relative to the parent. For top 230 and bottom 0 the height
  // shrinks by 230 and the centre moves down 115, so the bottom edge stays put and only the top
  // edge comes down.
  r.sizeDelta = {-2 * side, -(top + bottom)};
  r.anchoredPosition = {0, (bottom - top) / 2};
  return n;
}

// Both anchors are one point, so size is absolute and pos runs from that point to the node's
// centre. A 230-high bar anchored at the top with y = -115 therefore sits flush with the top edge.
Node* placed(Node* parent, const char* name, Vector2 anchor, Vector2 pos, Vector2 size) {
  Node* n = parent->createChild(name);
  RectTransform& r = n->rect();
  r.anchorMin = r.anchorMax = anchor;
  r.anchoredPosition = pos;
  r.sizeDelta = size;
  return n;
}

// Pass hits = false for decoration: an image that takes hits would catch presses meant for what
// lies beneath it.
Image* imageOn(Node* n, std::shared_ptr<Sprite> sprite, Color colour = Color::white(), bool hits = true) {
  auto* image = n->add<Image>();
  image->sprite = std::move(sprite);
  image->color = colour;
  image->raycastTarget = hits;
  return image;
}

// A round control bound to an operation of the controller.
Button* roundControl(Engine& e, Node* parent, const char* name, Vector2 anchor, Vector2 pos, float size, Color32 colour,
                     Glyph glyph, const char* art, MianController* ctl, const char* operation,
                     void (MianController::*action)()) {
  Node* n = placed(parent, name, anchor, pos, {size, size});
  imageOn(n, menu_art::spriteOr(e, art, [=] { return menu_art::roundButton(static_cast<int>(size), colour, glyph); }))
      ->preserveAspect = true;
  auto* button = n->add<Button>();
  // The operation string only names the press, while the member pointer decides what runs, so the
  // two must be changed together. The pointer is captured by copy because the parameter is gone by
  // the time of a press.
  button->onClick.add<MianController>(ctl, operation, "", [action](MianController& c) { (c.*action)(); });
  return button;
}

// ScrollView → viewport (masked) → grid: the grid lies two levels below the scrolling view.
Node* scrollingGrid(Node* parent, const char* name, float top, float bottom, Vector2 cell, Vector2 spacing) {
  Node* scroll = fill(parent, name, top, bottom);
  Node* viewport = fill(scroll, "viewport");
  viewport->add<RectMask>();
  imageOn(viewport, nullptr, Color::clear());  // drags on the gaps scroll too
  Node* grid = viewport->createChild("grid");
  // Anchored and pivoted at the top edge, the grid grows downward as fitHeight raises its height
  // from 0; with a centred pivot new rows would push the first one up out of view. Its width
  // follows the viewport.
  RectTransform& r = grid->rect();
  r.anchorMin = {0, 1};
  r.anchorMax = {1, 1};
  r.pivot = {0.5f, 1};
  r.sizeDelta = {0, 0};
  auto* layout = grid->add<GridLayout>();
  layout->cellSize = cell;
  layout->spacing = spacing;
  layout->padding.top = 30;
  layout->padding.bottom = 60;
  layout->fitHeight = true;
  auto* view = scroll->add<ScrollView>();
  view->viewport = viewport;
  view->content = grid;
  return grid;
}

// The 480 by 400 size repeats the cell size given to the album grid in buildMainMenuScreen; change
// both together. Label and cover take no hits, so a press anywhere on the card reaches its button.
Node* albumTemplate(Engine& e) {
  Node* t = e.makeTemplate("albumItem");
  t->rect().sizeDelta = {480, 400};
  imageOn(t, menu_art::card(240, 200, 30, {255, 255, 255, 255}, kCardEdge, 7))->preserveAspect = true;
  t->add<Button>();
  Node* label = fill(t, "label", 40, 40, 30);
  auto* text = label->add<Text>();
  text->fontSize = 64;
  text->color = {0.3f, 0.22f, 0.5f, 1};
  text->raycastTarget = false;
  // An album without button pictures shows its first picture here once it arrives.
  Node* cover = placed(t, "cover", {0.5f, 0.5f}, {0, 35}, {250, 250});
  cover->add<RawImage>()->raycastTarget = false;
  cover->setActive(false);
  return t;
}

// The listing finds the picture by the path "mask/line", so these node names are part of the
// contract. Margins of 34 leave a 412-unit square inside the card's edge, and the mask clips the
// picture to it.
Node* pictureTemplate(Engine& e) {
  Node* t = e.makeTemplate("textureItem");
  t->rect().sizeDelta = {480, 480};
  imageOn(t, menu_art::card(240, 240, 28, {255, 255, 255, 255}, kCardEdge, 6));
  t->add<Button>();
  Node* mask = fill(t, "mask", 34, 34, 34);
  mask->add<RectMask>();
  mask->add<RawImage>()->raycastTarget = false;
  mask->get<RawImage>()->color = Color::clear();
  fill(mask, "line")->add<RawImage>()->raycastTarget = false;
  return t;
}

// The "history" image is made before "line", so the line image lies over it; swapping the two
// calls would hide the lines wherever the history image is opaque.
Node* workTemplate(Engine& e) {
  Node* t = e.makeTemplate("historyItem");
  t->rect().sizeDelta = {480, 480};
  imageOn(t, menu_art::card(240, 240, 28, {255, 255, 255, 255}, {140, 200, 255, 255}, 6));
  t->add<Button>();
  Node* mask = fill(t, "mask", 34, 34, 34);
  mask->add<RectMask>();
  fill(mask, "history")->add<RawImage>()->raycastTarget = false;
  fill(mask, "line")->add<RawImage>()->raycastTarget = false;
  return t;
}

// Track paths start at the animator's node, so "HistoryPop" and "bg" must keep their names.
// Showing switches the node on at time 0 and lets the card overshoot to 1.06 before it settles at
// 1. Hiding switches it off only at 0.18, when shrinking and fading have ended; an earlier key
// would cut them short.
void addPopAnimations(Animator& anim) {
  AnimState& show = anim.addState("showHistoryPop");
  show.track(AnimProperty::Shown, "HistoryPop").key(0, 1);
  show.track(AnimProperty::Alpha, "HistoryPop").key(0, 0).key(0.15f, 1);
  show.track(AnimProperty::LocalScale, "HistoryPop/bg").key(0, {0.3f, 0.3f, 1}).key(0.18f, {1.06f, 1.06f, 1}).key(0.26f, {1, 1, 1});
  AnimState& hide = anim.addState("hideHistoryPop");
  hide.track(AnimProperty::LocalScale, "HistoryPop/bg").key(0, {1, 1, 1}).key(0.18f, {0.3f, 0.3f, 1});
  hide.track(AnimProperty::Alpha, "HistoryPop").key(0, 1).key(0.18f, 0);
  hide.track(AnimProperty::Shown, "HistoryPop").key(0, 1).key(0.18f, 0);
}

void addBadgeAnimation(Animator& anim) {
  AnimState& wiggle = anim.addState("myWorkAnim", true);
  // The last key is at 0.6, so a length of 1.4 leaves 0.8 seconds of rest before each repeat. The
  // tracks name no path and so move the animator's own node.
  wiggle.length = 1.4f;
  wiggle.track(AnimProperty::RotationZ).key(0, 0.0f).key(0.15f, 18.0f).key(0.45f, -18.0f).key(0.6f, 0.0f);
  wiggle.track(AnimProperty::LocalScale).key(0, {1, 1, 1}).key(0.3f, {1.2f, 1.2f, 1}).key(0.6f, {1, 1, 1});
}

// The glow and sketch canvases, opened by name (they come back here).
void addDrawingEntries(Engine& e, Node* bar) {
  struct Entry {
    const char* name;
    const char* screen;
    float x;
    std::shared_ptr<Sprite> (*picture)(int);
  };
  // Offsets are from the bar's right edge to each centre: at 180 wide, the entries span -420 to
  // -240 and -220 to -40, which leaves 20 between them.
  for (const Entry& entry : {Entry{"glowEntry", "GlowDraw", -330, menu_art::glowEntry},
                             Entry{"sketchEntry", "SketchDraw", -130, menu_art::sketchEntry}}) {
    Node* n = placed(bar, entry.name, {1, 0.5f}, {entry.x, 0}, {180, 180});
    imageOn(n, entry.picture(180))->preserveAspect = true;
    // The handler outlives this loop's entries, so it keeps its own copy of the name. The engine
    // is held by reference and must outlive the button.
    const std::string screen = entry.screen;
    n->add<Button>()->onClick.add("LoadScreen", screen, [&e, screen] {
      if (SoundManager* sound = SoundManager::instance.get()) sound->PlayBtnSound();
      e.loadScreen(screen);
    });
  }
}

void buildPopUp(Engine& e, Node* root, MianController* ctl) {
  Node* layer = fill(root, "PopLayer");
  // The animator sits on the layer, not on HistoryPop, because that node is inactive while the
  // pop-up is closed and the show animation has to switch it on from outside.
  auto* anim = layer->add<Animator>();
  addPopAnimations(*anim);
  ctl->popAnim = anim;
  Node* pop = fill(layer, "HistoryPop");
  imageOn(pop, nullptr, {0.15f, 0.1f, 0.3f, 0.6f});  // dims and blocks what lies beneath
  pop->setActive(false);
  Node* bg = placed(pop, "bg", {0.5f, 0.5f}, {0, 40}, {900, 1120});
  imageOn(bg, menu_art::card(450, 560, 40, {255, 255, 255, 255}, kCardEdge, 8));
  // Measured from the card's top, the picture spans 50 to 830. The lower buttons, 230 high and
  // centred 150 above the bottom edge of the 1120-high card, span 855 to 1085, so 25 units stay
  // free between them.
  Node* history = placed(bg, "history", {0.5f, 1}, {0, -440}, {780, 780});
  history->add<RawImage>()->raycastTarget = false;
  fill(history, "line")->add<RawImage>()->raycastTarget = false;
  roundControl(e, bg, "close", {1, 1}, {-35, -35}, 170, kRed, Glyph::Close, "mainmenu/close", ctl, "HideHistoryPop",
               &MianController::HideHistoryPop);
  roundControl(e, bg, "continue", {0.5f, 0}, {-190, 150}, 230, kGreen, Glyph::Play, "mainmenu/continue", ctl,
               "HistoryPop_continueBtn", &MianController::HistoryPop_continueBtn);
  roundControl(e, bg, "delete", {0.5f, 0}, {190, 150}, 230, kOrange, Glyph::Bin, "mainmenu/delete", ctl,
               "HistoryPop_deleteBtn", &MianController::HistoryPop_deleteBtn);
}

// The cover's image takes hits, so nothing beneath can be pressed while it shows. It is left
// active here, which means the screen starts out covered.
void buildLoadingCover(Engine& e, Node* root, MianController* ctl) {
  Node* cover = fill(root, "loading");
  imageOn(cover, nullptr, {1, 0.97f, 0.92f, 0.92f});
  Node* spinner = placed(cover, "spinner", {0.5f, 0.5f}, {0, 0}, {260, 260});
  imageOn(spinner, menu_art::spriteOr(e, "mainmenu/loading", [] { return menu_art::roundButton(260, kPurple, Glyph::Spinner); }), Color::white(),
          false);
  auto* spin = spinner->add<Animator>();
  AnimState& turn = spin->addState("spin", true);
  // The turn ends at -360 degrees, the same pose as 0, so the loop repeats without a jump.
  turn.track(AnimProperty::RotationZ).key(0, 0.0f).key(1.2f, -360.0f);
  spin->defaultState = "spin";
  ctl->loading = cover;
}

}  // namespace

void buildMainMenuScreen(Engine& e) {
  addSoundManager(e);
  Node* camera = e.createRoot("Main Camera");
  auto* cam = camera->add<Camera>();
  // Low screens keep enough height for a whole picture card under the bars; the grids take the
  // extra width as more columns.
  const float w = float(e.settings().screenWidth), h = float(e.settings().screenHeight);
  // Width is raised until the height reaches kMinUnitsHigh. At 1080 by 1920 the second value is
  // 562, so 1080 stays; at 1920 by 1080 it is about 1778, which gives 1000 units of height. The
  // size check also avoids dividing by zero.
  cam->worldWidth = w > 0 && h > 0 ? std::max(kUnitsAcross, kMinUnitsHigh * w / h) : kUnitsAcross;
  cam->background = kPage;
  Node* canvas = e.createRoot("Canvas");
  canvas->add<Canvas>()->fit();  // the grids are measured when the controller wakes

  // Built asleep: the controller wakes once every node it is given exists.
  Node* root = fill(canvas, "MainMenu");
  root->setActive(false);
  imageOn(root, nullptr, kPage, false);
  auto* ctl = root->add<MianController>();

  // The album chooser.
  Node* select = fill(root, "selectPanel");
  Node* selectBar = placed(select, "bar", {0.5f, 1}, {0, -kTopBar / 2}, {kUnitsAcross, kTopBar});
  imageOn(selectBar, nullptr, {1.0f, 0.85f, 0.55f, 1}, false);
  roundControl(e, selectBar, "home", {0, 0.5f}, {130, 0}, 180, kBlue, Glyph::Home, "mainmenu/home", ctl, "backToHome",
               &MianController::backToHome);
  addDrawingEntries(e, selectBar);
  // At 1080 units across two columns fit (480 + 60 + 480 = 1020); three need 1560, which a view
  // 1778 wide has room for.
  ctl->albumItemParent = scrollingGrid(select, "albumScroll", kTopBar, 0, {480, 400}, {60, 50});
  ctl->albumItem = albumTemplate(e);
  ctl->selectPanel = select;

  // The main panel: tabs, picture page and works page.
  Node* main = fill(root, "mianPanel");
  Node* bar = placed(main, "bar", {0.5f, 1}, {0, -kTopBar / 2}, {kUnitsAcross, kTopBar});
  imageOn(bar, nullptr, {0.75f, 0.88f, 1.0f, 1}, false);
  roundControl(e, bar, "back", {0, 0.5f}, {130, 0}, 180, kBlue, Glyph::Back, "mainmenu/back", ctl, "showSelectPanel",
               &MianController::showSelectPanel);
  Node* albumTab = placed(bar, "albumBtn", {0.5f, 0.5f}, {-20, 0}, {300, 190});
  imageOn(albumTab, menu_art::roundButton(190, kOrange, Glyph::Pictures))->preserveAspect = true;
  // Unlike the round controls, the two tabs get no press action here; the controller is only
  // handed their buttons.
  ctl->albumBtn = albumTab->add<Button>();
  Node* workTab = placed(bar, "myWorkBtn", {0.5f, 0.5f}, {300, 0}, {300, 190});
  imageOn(workTab, menu_art::roundButton(190, kPurple, Glyph::Works))->preserveAspect = true;
  ctl->myWorkBtn = workTab->add<Button>();
  Node* badge = placed(workTab, "newImage", {0.5f, 0.5f}, {95, 60}, {110, 110});
  imageOn(badge, menu_art::spriteOr(e, "mainmenu/new", [] { return menu_art::roundButton(110, kRed, Glyph::Star); }), Color::white(), false);
  ctl->myWorkAnim = badge->add<Animator>();
  addBadgeAnimation(*ctl->myWorkAnim);
  badge->setActive(false);
  ctl->newImage = badge;

  Node* albumPage = fill(main, "albumPanel", kTopBar, 0);
  Node* title = placed(albumPage, "title", {0.5f, 1}, {0, -90}, {600, 150});
  imageOn(title, nullptr, Color::white(), false)->preserveAspect = true;
  // The 180 left free above the grid holds the title, which spans 15 to 165 below the page's top.
  ctl->textureItemParent = scrollingGrid(albumPage, "scroll", 180, 0, {480, 480}, {60, 60});
  ctl->textureItem = pictureTemplate(e);
  ctl->albumPanel = albumPage;

  Node* workPage = fill(main, "myWorkPanel", kTopBar, 0);
  ctl->historyItemParent = scrollingGrid(workPage, "scroll", 20, 0, {480, 480}, {60, 60});
  ctl->historyItem = workTemplate(e);
  Node* empty = placed(workPage, "noWorkImage", {0.5f, 0.5f}, {0, 80}, {640, 640});
  imageOn(empty, menu_art::spriteOr(e, "mainmenu/nowork", [] { return menu_art::emptyGallery(640, 640); }), Color::white(), false);
  empty->setActive(false);
  ctl->noWorkImage = empty;
  ctl->myWorkPanel = workPage;
  ctl->mianPanel = main;

  // Built after both panels so that the pop-up lies over them, with the loading cover last, over
  // everything.
  buildPopUp(e, root, ctl);
  buildLoadingCover(e, root, ctl);
  // Must stay the last step: activation wakes the controller, and a field assigned after it would
  // still be unset when awake() runs.
  root->setActive(true);
}

}  // namespace Pelanor
