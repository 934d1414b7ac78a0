/*
 * Builds the whole home screen in code: camera, canvas, scenery, entry cards, music switch,
 * grown-ups' tray, panels, privacy notice and loading cover. The helpers each add one part under
 * the canvas, and buildHomeScene calls them in drawing order, later parts covering earlier ones.
 * HomeController is created early because buttons bind to it as they are made, and its references
 * are filled in as the parts appear. Node names matter as much as pointers here: the animation
 * tracks and several lookups find their targets by name.
 */
#include "shell/home/home_scene.h"

#include <algorithm>
#include <string>

#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/image.h"
#include "platform/render/sprite.h"
#include "platform/render/text.h"
#include "platform/ui/button.h"
#include "platform/ui/grid_layout.h"
#include "shell/home/escape_event.h"
#include "shell/home/graphic_ignore_raycast.h"
#include "shell/home/home_controller.h"
#include "shell/home/privacy.h"
#include "shell/home/text_en.h"
#include "shell/pelanor_config.h"
#include "shell/screen_shape.h"
#include "shell/sound/sound_design.h"
#include "shell/sound/sound_manager.h"
#include "shell/ui_nodes.h"

namespace Pelanor {

using namespace engine;

namespace {

constexpr Color kInk{0.27f, 0.22f, 0.45f, 1};
constexpr Color kSoftInk{0.45f, 0.4f, 0.6f, 1};
constexpr Color kDim{0.16f, 0.12f, 0.3f, 0.55f};

// Carries the engine through the builders and shortens sprite names: sprite("sky") loads
// "home/sky".
struct Kit {
  Engine& e;
  std::shared_ptr<Sprite> sprite(const std::string& name) { return e.resources().load<Sprite>("home/" + name); }
};

using ui::picture;
using ui::pictureButton;
using ui::stretch;
using ui::uiNode;

Text* label(Node* n, const std::string& text, float size, Color colour) {
  auto* t = n->add<Text>();
  t->text = text;
  t->fontSize = size;
  t->color = colour;
  // Must come after the Text, because attaching it switches off pointer hits only for graphics
  // already on the node. The label then lets taps through to whatever lies under it.
  n->add<Glimmerby::GraphicIgnoreRaycast>();
  return t;
}

void background(Kit& k, Node* canvas, Vector2 view) {
  Node* bg = canvas->createChild("background");
  stretch(bg);
  auto* sky = bg->add<Image>();
  sky->sprite = k.sprite("sky");
  sky->raycastTarget = false;
  // The hills keep their shape up to about two fifths of the screen, then flatten on wide screens.
  const float hillsHeight = std::min(view.x * 420.0f / 1080.0f, view.y * 0.4f);
  Node* hills = uiNode(bg, "hills", {0.5f, 0}, {0, 0}, {view.x, hillsHeight});
  // Replaces the single anchor given above: the hills now span the bottom edge, so the width in
  // sizeDelta is 0, meaning no more and no less than the parent's.
  hills->rect().anchorMin = {0, 0};
  hills->rect().anchorMax = {1, 0};
  hills->rect().sizeDelta = {0, hillsHeight};
  auto* img = picture(hills, k.sprite("hills"));
  img->preserveAspect = false;
  // The anchor names a top corner and pos is the offset from it. Height follows width at 200 to
  // 360, so the 360 cloud is 200 high and the 300 one about 167.
  struct Puff { const char* name; Vector2 anchor, pos; float width; };
  for (const Puff& p : {Puff{"cloud1", {0, 1}, {-40, -60}, 360}, Puff{"cloud2", {1, 1}, {60, -300}, 300},
                        Puff{"cloud3", {0, 1}, {120, -520}, 220}})
    picture(uiNode(bg, p.name, p.anchor, p.pos, {p.width, p.width * 200 / 360}), k.sprite("cloud"));
}

void entryCards(Kit& k, Node* canvas, HomeController* home, bool wide, Vector2 view) {
  // Upright: a column between the logo and the grown-ups' tray. Wide: two rows of two.
  const float cardW = wide ? std::min(700.0f, (view.x - 160) / 2) : 740;
  // Cards keep a 900 to 330 shape. Upright, 740 wide gives about 271 high, and four with their
  // gaps make a column of about 1181. On a 1920 wide view the card is 700 by about 257, and the
  // block 1430 by about 553.
  const Vector2 size{cardW, cardW * 330 / 900};
  const Vector2 gap{30, wide ? 40.0f : 32.0f};
  Node* cards = uiNode(canvas, "Cards", {0.5f, 0.5f}, {0, wide ? -60.0f : -110.0f},
                       wide ? Vector2{size.x * 2 + gap.x, size.y * 2 + gap.y} : Vector2{size.x, size.y * 4 + gap.y * 3});
  // Gives the centre of card i, measured from the middle of the block. In two rows i % 2 picks the
  // column and the whole-number i / 2 the row: with 700 wide cards, card 0 sits at x = -365 in the
  // upper row and card 3 at x = 365 in the lower. In a column, 1.5 - i spreads the four evenly
  // around zero, from 1.5 steps above to 1.5 below.
  auto place = [&](int i) {
    return wide ? Vector2{(float(i % 2) - 0.5f) * (size.x + gap.x), (0.5f - float(i / 2)) * (size.y + gap.y)}
                : Vector2{0, (1.5f - float(i)) * (size.y + gap.y)};
  };
  // Holds a method pointer beside the operation's name, so one loop can bind the three cards; the
  // two must name the same method.
  struct Entry { const char* node; const char* sprite; const char* op; void (HomeController::*fn)(); };
  const Entry entries[] = {{"PaintBtn", "btn_colouring", "SelectPaint", &HomeController::SelectPaint},
                           {"FreeDrawBtn", "btn_freedraw", "SelectFreeDraw", &HomeController::SelectFreeDraw},
                           {"JigsawBtn", "btn_puzzles", "SelectJigsaw", &HomeController::SelectJigsaw}};
  for (int i = 0; i < 3; ++i) {
    const Entry& en = entries[i];
    Node* n = uiNode(cards, en.node, {0.5f, 0.5f}, place(i), size);
    pictureButton(n, k.sprite(en.sprite), [&](Button& b) {
      // The pointer is copied into the handler, because the entries table is gone once this
      // function returns.
      b.onClick.add<HomeController>(home, en.op, "", [fn = en.fn](HomeController& h) { (h.*fn)(); });
    });
  }
  // The music corner: an EscapeEvent that only its button runs (the back key is the home screen's).
  Node* music = uiNode(cards, "MusicGameBtn", {0.5f, 0.5f}, place(3), size);
  auto* toMenu = music->add<EscapeEvent>();
  toMenu->sceneName = "Menu";
  // Disabled, so its update() does not also answer the back key; the button calls OnEscapeClick
  // directly, which still works and loads "Menu".
  toMenu->enabled = false;
  pictureButton(music, k.sprite("btn_music"), [&](Button& b) {
    b.onClick.add<EscapeEvent>(toMenu, "OnEscapeClick", "", [](EscapeEvent& x) { x.OnEscapeClick(); });
    // It clicks like the other cards.
    if (SoundManager* sound = SoundManager::instance.get())
      b.onClick.add<SoundManager>(sound, "PlayBtnSound", "", [](SoundManager& s) { s.PlayBtnSound(); });
  });
}

// A dimmed full-screen panel with a card, a message and a close button; hidden until opened.
Node* panel(Kit& k, Node* canvas, const char* name, Vector2 view, const std::string& title, const std::string& body,
            float cardHeight) {
  // The names "Card", "Title" and "Message" are relied on outside: closeButton looks up "Card",
  // and privacyNotice looks up "Card" and "Card/Message".
  Node* root = canvas->createChild(name);
  stretch(root);
  auto* dim = root->add<Image>();
  dim->color = kDim;  // also keeps taps off the cards beneath
  // Leaves 40 units free on each side when the view is narrower than 980; a 1080 view gets the
  // full 900. Title and message widths are taken from this one.
  const float w = std::min(900.0f, view.x - 80);
  Node* card = uiNode(root, "Card", {0.5f, 0.5f}, {0, 0}, {w, cardHeight});
  picture(card, k.sprite("panel"))->preserveAspect = false;
  label(uiNode(card, "Title", {0.5f, 1}, {0, -60}, {w - 120, 90}), title, 56, kInk);
  Node* msg = uiNode(card, "Message", {0.5f, 0.5f}, {0, 10}, {w - 140, cardHeight - 300});
  label(msg, body, 36, kInk)->alignment = TextAlignment::UpperCenter;
  // Hidden only after its children are in place; the caller decides when it shows, and
  // privacyNotice may turn it on at once.
  root->setActive(false);
  return root;
}

// Works only on a root made by panel(), since it hangs the button on the bottom edge of that
// root's "Card".
Node* closeButton(Kit& k, Node* panelRoot, HomeController* home, const char* op, void (HomeController::*fn)()) {
  Node* card = panelRoot->find("Card");
  Node* n = uiNode(card, "Close", {0.5f, 0}, {0, 30}, {170, 170});
  pictureButton(n, k.sprite("ok"), [&](Button& b) { b.onClick.add<HomeController>(home, op, "", [fn](HomeController& h) { (h.*fn)(); }); });
  return n;
}

// The grown-ups' tray: close, privacy, opinion, age tips and more games, revealed by the gear.
Node* parentTray(Kit& k, Node* canvas, HomeController* home) {
  // Anchored at the same corner and offset as the gear, so the tray opens where the gear was. Five
  // cells of 160, four gaps of 15 and 15 of padding at each end need 890 of the 895 units.
  Node* tray = uiNode(canvas, "ParentBtns", {0, 0}, {30, 30}, {5 * 175 + 20, 190});
  // The pill holds only the buttons this store build shows.
  Node* row = uiNode(tray, "Row", {0, 0.5f}, {0, 0}, {5 * 175 + 20, 190});
  picture(row, k.sprite("tray"))->preserveAspect = false;
  auto* grid = row->add<GridLayout>();
  grid->constraint = GridLayout::Constraint::FixedColumnCount;
  grid->constraintCount = 5;
  grid->cellSize = {160, 160};
  grid->spacing = {15, 0};
  grid->padding = {15, 15, 15, 15};
  grid->fitWidth = true;
  // Every button starts at position zero; the grid lays them out in the order of the calls below,
  // so moving a call moves its button.
  auto slot = [&](const char* name, const char* sprite, auto bind) {
    Node* n = uiNode(row, name, {0, 1}, {0, 0}, {160, 160});
    pictureButton(n, k.sprite(sprite), bind);
    return n;
  };
  auto homeOp = [home](const char* op, void (HomeController::*fn)()) {
    // Captures by value: the returned binder is used after homeOp has returned, and the click
    // handler lives longer still.
    return [=](Button& b) { b.onClick.add<HomeController>(home, op, "", [fn](HomeController& h) { (h.*fn)(); }); };
  };
  slot("Close", "close", homeOp("HideBtns", &HomeController::HideBtns));
  slot("PrivacyBtn", "privacy", homeOp("ButtonPrivacyClicked", &HomeController::ButtonPrivacyClicked));
  slot("OpinionBtn", "opinion", homeOp("ButtonOpinionClicked", &HomeController::ButtonOpinionClicked));
  Node* age = slot("AgeTipsBtn", "agetips", homeOp("AgeTipsPanelOpen", &HomeController::AgeTipsPanelOpen));
  home->ageTipsBtn = age->get<Button>();
  // The binder is empty because the Privacy component does not exist yet; buildHomeScene adds the
  // handler once the notice is built.
  Node* more = slot("MoreGame", "moregames", [](Button&) {});  // bound to the privacy notice's GoMoreGame
  home->moreGameObj = more;
  // Shown only on the store builds that offer them; the controller decides at start.
  age->setActive(false);
  more->setActive(false);
  // Starts hidden, matching isBtnsShow = false in the controller; the "showBtns" state brings it
  // up.
  tray->setActive(false);
  return tray;
}

// Defines the two states HomeController plays by name. Mind the two similar node names:
// "ParentBtns" is the tray, "ParentsBtn" the gear, and each state shows one while hiding the
// other. On showing, the tray pops from 0.6 of its size past full size to 1.05 at 0.12 seconds and
// settles at 1 by 0.2. Hiding has no scale track, since the next showing starts from 0.6 anyway.
void buttonGroupAnimation(Node* canvas) {
  auto* anim = canvas->add<Animator>();
  auto& show = anim->addState("showBtns");
  show.track(AnimProperty::Shown, "ParentBtns").key(0, 1);
  show.track(AnimProperty::Shown, "ParentsBtn").key(0, 0);
  show.track(AnimProperty::LocalScale, "ParentBtns").key(0, {0.6f, 0.6f, 1}).key(0.12f, {1.05f, 1.05f, 1}).key(0.2f, {1, 1, 1});
  auto& hide = anim->addState("hideBtns");
  hide.track(AnimProperty::Shown, "ParentBtns").key(0, 0);
  hide.track(AnimProperty::Shown, "ParentsBtn").key(0, 1);
}

Privacy* privacyNotice(Kit& k, Node* canvas, Vector2 view) {
  Node* root = panel(k, canvas, "Privacy", view, "隐私政策 Privacy",
                     "欢迎来到 Glimmerby！\n我们不收集孩子的个人信息。\n请家长阅读隐私政策。\n\n"
                     "Welcome! We collect no personal data of children.\nParents, please read the privacy policy.",
                     800);
  auto* privacy = root->add<Privacy>();
  privacy->privacyUrl = k.e.settings().privacyAddress;
  auto* text = root->find("Card/Message")->add<TextEn>();
  text->content_ch = root->find("Card/Message")->get<Text>()->text;
  text->content_en = "Welcome! We collect no personal data of children. Parents, please read the privacy policy.";
  Node* card = root->find("Card");
  // This button and the next sit at -110 and 110 from the middle; being 170 wide, they leave 50
  // units between them.
  Node* policy = uiNode(card, "PolicyBtn", {0.5f, 0}, {-110, 30}, {170, 170});
  pictureButton(policy, k.sprite("privacy"), [&](Button& b) {
    b.onClick.add<Privacy>(privacy, "OnPrivacyBtnClick", "", [](Privacy& p) { p.OnPrivacyBtnClick(); });
  });
  Node* ok = uiNode(card, "OkBtn", {0.5f, 0}, {110, 30}, {170, 170});
  pictureButton(ok, k.sprite("ok"), [&](Button& b) {
    b.onClick.add<Privacy>(privacy, "OnRivacyHide", "", [](Privacy& p) { p.OnRivacyHide(); });
  });
  // Shown until a grown-up has once dismissed it.
  PrefStore* store = Config::sharedConfig().store();
  // Only a stored 1 keeps the notice away. With no store, or nothing stored yet, it is shown, so a
  // player who has not dismissed it sees it.
  root->setActive(!store || store->getInt("showPrivacy", 0) != 1);
  return privacy;
}

// Left active here, so it covers the screen until HomeController::start hides it; loadBehindCover
// raises it again while a screen loads.
Node* loadingCover(Kit& k, Node* canvas) {
  Node* cover = canvas->createChild("Loading");
  stretch(cover);
  auto* img = cover->add<Image>();
  img->sprite = k.sprite("sky");  // and it keeps taps from reaching the cards while a screen loads
  picture(uiNode(cover, "Cloud", {0.5f, 0.5f}, {0, 0}, {480, 267}), k.sprite("cloud"));
  label(uiNode(cover, "Dots", {0.5f, 0.5f}, {0, -10}, {400, 120}), "• • •", 80, kSoftInk);
  return cover;
}

}  // namespace

void buildHomeScene(Engine& engine) {
  // Comes before the cards, because entryCards binds the click sound of the music card only if
  // SoundManager::instance is set at that moment.
  addSoundManager(engine);
  Kit k{engine};
  const Settings& s = engine.settings();
  // A square screen counts as upright.
  const bool wide = s.screenWidth > s.screenHeight;
  // The camera holds at least the reference box (1080 × 1920 upright, 1920 × 1080 wide) on any shape.
  const Vector2 view = screenShape::viewHolding(s.screenWidth, s.screenHeight,
                                                wide ? Vector2{1920, 1080} : Vector2{1080, 1920});

  Node* camNode = engine.createRoot("Main Camera");
  auto* cam = camNode->add<Camera>();
  // Makes the camera as wide as the view the layout below is computed for, so both use the same
  // units.
  cam->worldWidth = view.x;
  cam->background = {0.75f, 0.88f, 1, 1};
  Node* canvas = engine.createRoot("Canvas");
  canvas->add<engine::Canvas>();
  canvas->rect();

  auto* home = canvas->add<HomeController>();
  background(k, canvas, view);
  // Upright, the logo sits below the music switch so neither covers the other.
  const float logoW = wide ? 1000.0f : std::min(900.0f, view.x - 120);
  picture(uiNode(canvas, "Logo", {0.5f, 1}, {0, wide ? -30.0f : -250.0f}, {logoW, logoW * 260 / 1100}),
          k.sprite("logo"));
  entryCards(k, canvas, home, wide, view);

  Node* music = uiNode(canvas, "MusicBtn", {1, 1}, {-30, -30}, {190, 190});
  // No click handler is added here: HomeController::start binds UpdateMusic, and also picks the
  // sprite that fits the saved sound setting.
  home->musicBtn = music->add<Button>();
  home->musicBtn->targetGraphic = picture(music, k.sprite("music_on"), true);
  home->musicOn = k.sprite("music_on");
  home->musicOff = k.sprite("music_off");

  // The gear opens the grown-ups' tray in the bottom corner, out of a child's usual reach.
  Node* gear = uiNode(canvas, "ParentsBtn", {0, 0}, {30, 30}, {150, 150});
  // Shown at first and hidden by the "showBtns" state while the tray is open.
  pictureButton(gear, k.sprite("parents"), [&](Button& b) {
    b.onClick.add<HomeController>(home, "ShowBtns", "", [](HomeController& h) { h.ShowBtns(); });
  });

  // Draw order follows tree order: the tray, then the panels opened from it, then the notice.
  Node* tray = parentTray(k, canvas, home);
  Node* opinion = panel(k, canvas, "OpinionPanel", view, "意见反馈 Feedback",
                        "喜欢这个游戏吗？有建议请告诉我们：\nfeedback@glimmerby.example\n\n"
                        "Enjoying the game? Tell us what to make better:\nfeedback@glimmerby.example",
                        760);
  closeButton(k, opinion, home, "ButtonCloseOpinion", &HomeController::ButtonCloseOpinion);
  home->opinionPanel = opinion;
  Node* age = panel(k, canvas, "AgeTipsPanel", view, "适龄提示 Age tips",
                    "本游戏适合3岁以上儿童。\n建议家长陪伴游戏，每次不超过20分钟。\n\n"
                    "For children aged 3 and up.\nPlay together, 20 minutes at a time.",
                    760);
  closeButton(k, age, home, "AgeTipsPanelClose", &HomeController::AgeTipsPanelClose);
  home->ageTipsPanel = age;
  Privacy* privacy = privacyNotice(k, canvas, view);
  // Needs both the tray and the notice, so it can only follow them. The path "Row/MoreGame"
  // repeats the node names given in parentTray.
  tray->find("Row/MoreGame")->get<Button>()->onClick.add<Privacy>(privacy, "GoMoreGame", "",
                                                                  [](Privacy& p) { p.GoMoreGame(); });
  buttonGroupAnimation(canvas);
  // Has to follow buttonGroupAnimation, which adds the Animator to the canvas.
  home->anim = canvas->get<Animator>();
  // Built last so that it draws over everything else on the canvas, the notice included.
  home->loading = loadingCover(k, canvas);
}

}  // namespace Pelanor
