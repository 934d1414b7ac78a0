// "Menu": the music corner. The sky and hills of the home screen, a title, three big cards (piano,
// xylophone, drum), a home button back to "HomeScene", a round cake button to the cake page, and
// the tip that waits for a second back press. Upright screens stack the cards, wide ones set them
// in a row.
#include <algorithm>

#include "instruments/instrument_screens.h"
#include "instruments/music_game_main_menu.h"
#include "platform/core/engine.h"
#include "platform/render/image.h"
#include "platform/render/text.h"
#include "platform/ui/button.h"
#include "shell/home/escape_event.h"
#include "shell/home/graphic_ignore_raycast.h"
#include "shell/sound/sound_design.h"
#include "shell/ui_nodes.h"

namespace instruments {

using namespace engine;

namespace {

Node* uiNode(Node& parent, const char* name, Vector2 anchor, Vector2 pos, Vector2 size) {
  return Pelanor::ui::uiNode(&parent, name, anchor, pos, size);
}

Image* picture(Engine& e, Node* n, const std::string& path, bool takesPointers = false) {
  return Pelanor::ui::picture(n, sprite(e, path), takesPointers);
}

void scenery(Engine& e, Node& canvas, const View& view) {
  Node* sky = canvas.createChild("background");
  Pelanor::ui::stretch(sky);
  picture(e, sky, "home/sky")->preserveAspect = false;
  const float hillsHeight = std::min(view.size.x * 420.0f / 1080.0f, view.size.y * 0.4f);
  Node* hills = uiNode(*sky, "hills", {0.5f, 0}, {0, 0}, {0, hillsHeight});
  hills->rect().anchorMin = {0, 0};
  hills->rect().anchorMax = {1, 0};
  picture(e, hills, "home/hills")->preserveAspect = false;
  picture(e, uiNode(*sky, "cloud1", {1, 1}, {40, -80}, {360, 200}), "home/cloud");
  picture(e, uiNode(*sky, "cloud2", {0, 1}, {-60, -330}, {300, 167}), "home/cloud");
}

void cards(Engine& e, Node& canvas, MusicGameMainMenu* menu, const View& view) {
  const bool wide = view.wide;
  const float cardW = wide ? std::min(900.0f, (view.size.x - 160) / 3) : 900;
  const Vector2 size{cardW, cardW * 330 / 900};
  Node* row = uiNode(canvas, "Cards", {0.5f, 0.5f}, {0, wide ? -60.0f : -90.0f},
                     wide ? Vector2{view.size.x, size.y} : Vector2{size.x, size.y * 3 + 80});
  struct Entry { const char* node; const char* sprite; const char* op; void (MusicGameMainMenu::*fn)(); };
  const Entry entries[] = {{"PianoBtn", "card_piano", "GoPiano", &MusicGameMainMenu::GoPiano},
                           {"XylophoneBtn", "card_xylophone", "GoXylophone", &MusicGameMainMenu::GoXylophone},
                           {"DrumBtn", "card_drum", "GoDrum", &MusicGameMainMenu::GoDrum}};
  for (int i = 0; i < 3; ++i) {
    const Entry& en = entries[i];
    const Vector2 pos = wide ? Vector2{(float(i) - 1) * (size.x + 30), 0} : Vector2{0, (1 - float(i)) * (size.y + 40)};
    Node* n = uiNode(*row, en.node, {0.5f, 0.5f}, pos, size);
    auto* b = n->add<Button>();
    b->targetGraphic = picture(e, n, en.sprite, true);
    b->onClick.add<MusicGameMainMenu>(menu, en.op, "", [fn = en.fn](MusicGameMainMenu& m) { (m.*fn)(); });
  }
}

Node* exitTip(Engine& e, Node& canvas) {
  Node* tip = uiNode(canvas, "ExitTip", {0.5f, 0}, {0, 60}, {900, 170});
  picture(e, tip, "home/tray")->preserveAspect = false;
  // One label a line, so each line is centred.
  const char* lines[] = {"再按一次返回键退出", "Press back again to leave"};
  for (int i = 0; i < 2; ++i) {
    Node* line = uiNode(*tip, i == 0 ? "Text" : "TextEn", {0.5f, 0.5f}, {0, i == 0 ? 30.0f : -32.0f}, {860, 64});
    auto* t = line->add<Text>();
    t->text = lines[i];
    t->fontSize = 44;
    t->color = {0.27f, 0.22f, 0.45f, 1};
    t->alignment = TextAlignment::MiddleCenter;
    line->add<Glimmerby::GraphicIgnoreRaycast>();
  }
  return tip;
}

// A button that opens a screen by its name alone, as the home button does; the back key stays with
// the menu's double press.
void opensScreen(Node* n, const char* screen) {
  auto* go = n->add<Pelanor::EscapeEvent>();
  go->sceneName = screen;
  go->enabled = false;
  n->get<Button>()->onClick.add<Pelanor::EscapeEvent>(go, "OnEscapeClick", "",
                                                     [](Pelanor::EscapeEvent& x) { x.OnEscapeClick(); });
}

// The cake puzzle's way in: a little cake on a round button in the corner across from home, clear
// of the title and the cards on either shape.
void cakeButton(Engine& e, Node& canvas) {
  Node* cake = uiNode(canvas, "CakeBtn", {1, 1}, {-30, -30}, {220, 220});
  auto* b = cake->add<Button>();
  b->targetGraphic = picture(e, cake, "puzzles/ui/btn-round", true);
  picture(e, uiNode(*cake, "cake", {0.5f, 0.5f}, {0, 0}, {168, 130}), "puzzles/picture/Select2");
  opensScreen(cake, "CakePage");
}

}  // namespace

void buildMenuScreen(Engine& e) {
  Pelanor::addSoundManager(e);
  const View view = addCamera(e);
  Node* canvas = addCanvas(e);
  auto* menu = canvas->add<MusicGameMainMenu>();
  scenery(e, *canvas, view);

  const float titleW = view.wide ? 900.0f : std::min(900.0f, view.size.x - 120);
  picture(e, uiNode(*canvas, "Title", {0.5f, 1}, {0, view.wide ? -30.0f : -250.0f}, {titleW, titleW * 260 / 1100}),
          "menu_title");
  cards(e, *canvas, menu, view);

  opensScreen(addCornerButton(e, *canvas, "HomeBtn", "home", {0, 1}, 190), "HomeScene");
  cakeButton(e, *canvas);
  menu->exitTip = exitTip(e, *canvas);
}

}  // namespace instruments
