// "Vectory": sky, turning rays of light ("shine") behind a golden frame ("bg") holding the finished
// picture, the next-level button, and the celebration: templates of every balloon, bubble and
// rocket, and their shared pop effects.
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/render/image.h"
#include "platform/ui/button.h"
#include "puzzles/ballon.h"
#include "puzzles/puzzle_design.h"
#include "puzzles/puzzle_screens.h"
#include "puzzles/success_efect.h"
#include "puzzles/vectory.h"
#include "shell/home/escape_event.h"
#include "shell/sound/sound_design.h"

namespace Tessaro {

using namespace engine;

namespace {

using Handler = void (Ballon::*)();

// A celebration object: its picture is what a tap hits, and the tap calls the handler.
Node* objectTemplate(Engine& e, const char* name, const char* sprite, Vector2 size, const char* op, Handler fn) {
  // Builds one hidden template; the caller's picture, size and handler are what make it a balloon,
  // a bubble or a rocket.
  Node* t = e.makeTemplate(name);
  RectTransform& r = t->rect();
  r.sizeDelta = size;
  auto* ballon = t->add<Ballon>();
  pictureButton(t, puzzleSprite(e, sprite), [&](Button& b) {
    // fn is captured by value because the tap comes long after this function has returned; a
    // reference to it would dangle.
    b.onClick.add<Ballon>(ballon, op, "", [fn](Ballon& o) { (o.*fn)(); });
  });
  t->setActive(false);
  return t;
}

Node* effectNode(Engine& e, Node* parent, const char* name, const char* sprite) {
  Node* fx = uiNode(parent, name, {0.5f, 0.5f}, {0, 0}, {360, 360});
  picture(fx, puzzleSprite(e, sprite));
  auto* anim = fx->add<Animator>();
  AnimState& burst = anim->addState("burst");
  // The burst swells fast, then slowly: 0.3 to 1.15 of its size in the first quarter second, 1.3
  // at 0.7 s. At 360 units that ends 468 wide.
  burst.track(AnimProperty::LocalScale).key(0, {0.3f, 0.3f, 1}).key(0.25f, {1.15f, 1.15f, 1}).key(0.7f, {1.3f, 1.3f, 1});
  anim->defaultState = "burst";
  // Hidden until a pop needs it, so no burst shows when the screen opens.
  fx->setActive(false);
  return fx;
}

}  // namespace

// Children added later to the canvas draw over earlier ones, so the order of the blocks below is
// the order of the layers, from the sky up to the pop effects. Vectory::start() finds
// "background", "shine" and "bg" by name: renaming one here silently drops its part of the cake
// layout, and for "bg" the shrinking on long screens too.
void buildVectory(Engine& e) {
  Pelanor::addSoundManager(e);
  addPuzzleAudio(e);
  // Vectory reads the albums through LevelManager::Instance; without one it shows no level picture
  // and takes 9 as the last level.
  addLevelManager(e);
  const PuzzleView view = puzzleView(e, {1080, 1920}, {1920, 1080});
  Node* canvas = view.canvas;

  Node* background = canvas->createChild("background");
  stretch(background);
  picture(background, puzzleSprite(e, "sky"))->preserveAspect = false;

  // Sized for the shorter side: upright, the frame is 820 + 90 = 910 of 1080 units wide; on a wide
  // screen it is 790 of 1080 high.
  const float pictureSide = view.wide ? 700.0f : 820.0f;
  const Vector2 centre = view.wide ? Vector2{0, 60} : Vector2{0, 140};
  // At 1.9 times the picture's side the rays reach well past the frame: 1330 units against 790 on
  // a wide screen.
  Node* shine = uiNode(canvas, "shine", {0.5f, 0.5f}, centre, {pictureSide * 1.9f, pictureSide * 1.9f});
  picture(shine, puzzleSprite(e, "shine"));
  auto* turn = shine->add<Animator>();
  // One turn takes 12 seconds; 360 degrees looks the same as 0, so the loop restarts without a
  // jump.
  turn->addState("turn", true).track(AnimProperty::RotationZ).key(0, 0.0f).key(12, 360.0f);
  turn->defaultState = "turn";

  // The extra 90 units leave a border of 45 on each side of the picture.
  Node* bg = uiNode(canvas, "bg", {0.5f, 0.5f}, centre, {pictureSide + 90, pictureSide + 90});
  picture(bg, puzzleSprite(e, "victory-frame"))->preserveAspect = false;
  auto* vectory = e.createRoot("Vectory")->add<Vectory>();
  // Both pictures fill the same place and start without a sprite; Vectory::start() fills the one
  // of the current mode and hides the other.
  vectory->img_Color = picture(uiNode(bg, "img_Color", {0.5f, 0.5f}, {0, 0}, {pictureSide, pictureSide}), nullptr);
  vectory->img_classic = picture(uiNode(bg, "img_classic", {0.5f, 0.5f}, {0, 0}, {pictureSide, pictureSide}), nullptr);
  // A finished cake is celebrated on the kitchen table it was made on.
  vectory->cakeBg1 = vectory->cakeBg2 = e.resources().load<Sprite>("puzzles/cake/table");

  // Upright under the picture; on a wide screen beside it, at the right thumb.
  Node* next = view.wide ? uiNode(canvas, "NextBtn", {1, 0.5f}, {-120, 0}, {280, 280})
                         : uiNode(canvas, "NextBtn", {0.5f, 0}, {0, 150}, {260, 260});
  pictureButton(next, puzzleSprite(e, "btn-next"), [vectory](Button& b) {
    b.onClick.add<Vectory>(vectory, "GoNextLevel", "", [](Vectory& v) { v.GoNextLevel(); });
  });

  // Celebration objects rise over everything but the next button stays reachable beside them.
  Node* sky = canvas->createChild("Celebration");
  stretch(sky);
  auto* fx = e.createRoot("SuccessEfect")->add<SuccessEfect>();
  fx->Canvas = sky;
  // The three balloons share one handler and one operation name, so the name alone does not tell
  // which colour was tapped.
  fx->hotBallon = objectTemplate(e, "hotBallon", "balloon-red", {230, 330}, "HotBallonEffect", &Ballon::HotBallonEffect);
  fx->blueBallon = objectTemplate(e, "blueBallon", "balloon-blue", {230, 330}, "HotBallonEffect", &Ballon::HotBallonEffect);
  fx->purpleBallon =
      objectTemplate(e, "purpleBallon", "balloon-purple", {230, 330}, "HotBallonEffect", &Ballon::HotBallonEffect);
  fx->bubble = objectTemplate(e, "bubble", "bubble-1", {250, 250}, "bubbleEffect", &Ballon::bubbleEffect);
  fx->redRocket = objectTemplate(e, "redRocket", "rocket-red", {190, 360}, "rocketEffect", &Ballon::rocketEffect);
  fx->blueRocket = objectTemplate(e, "blueRocket", "rocket-blue", {190, 360}, "rocketEffect", &Ballon::rocketEffect);
  fx->purpleRocket =
      objectTemplate(e, "purpleRocket", "rocket-purple", {190, 360}, "rocketEffect", &Ballon::rocketEffect);
  // The bubble template above starts with the first of these two pictures.
  fx->bubbles = {puzzleSprite(e, "bubble-1"), puzzleSprite(e, "bubble-2")};
  // Added after "Celebration", so a pop draws over the objects still rising.
  Node* effects = canvas->createChild("Effects");
  stretch(effects);
  fx->hotBallon1Effect = effectNode(e, effects, "hotBallon1Effect", "pop-red");
  fx->hotBallon2Effect = effectNode(e, effects, "hotBallon2Effect", "pop-blue");
  fx->hotBallon3Effect = effectNode(e, effects, "hotBallon3Effect", "pop-purple");
  fx->bubbleEffect = effectNode(e, effects, "bubbleEffect", "pop-bubble");
  fx->rocketEffect = effectNode(e, effects, "rocketEffect", "burst-red");
  fx->blueRocketEffect = effectNode(e, effects, "blueRocketEffect", "burst-blue");
  fx->purpleRocketEffect = effectNode(e, effects, "purpleRocketEffect", "burst-purple");
  // The marks lie 140 units in from the left and right edges, at mid height: a view 1080 wide puts
  // them at -400 and 400, one 1920 wide at -820 and 820.
  const float spread = view.size.x / 2 - 140;
  Node* m1 = canvas->createChild("mark1");
  m1->setLocalPosition({-spread, 0, 0});
  Node* m2 = canvas->createChild("mark2");
  m2->setLocalPosition({spread, 0, 0});
  fx->mark1 = m1;
  fx->mark2 = m2;

  auto* escape = e.createRoot("Escape")->add<Pelanor::EscapeEvent>();
  // The same screen for each mode, cakes included, whereas the next button goes by the mode.
  escape->sceneName = "LevelSelect";
}

}  // namespace Tessaro
