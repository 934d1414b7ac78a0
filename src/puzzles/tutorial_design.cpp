// The hints' hand: a holder that fades in and out ("ShowTutorial", "HideTutorial"), the pointer the
// hints move, and under it the hand, whose fingertip is the pointer's point. The hand rests
// ("default"), presses down and stays pressed for a slide ("pointerDown"), or taps twice a second
// ("pointerTap"); several keys a move so each one eases in and out. It never takes a touch.
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/render/graphic.h"
#include "platform/render/image.h"
#include "puzzles/puzzle_design.h"
#include "puzzles/tutorial.h"

namespace Tessaro {

using namespace engine;

namespace {

constexpr int kAboveEverything = 1000;

void pose(AnimState& s, float time, float scale, float turn) {
  s.track(AnimProperty::LocalScale, "hand").key(time, Vector3{scale, scale, 1});
  s.track(AnimProperty::RotationZ, "hand").key(time, turn);
}

void handStates(Animator& a) {
  pose(a.addState("default"), 0, 1, 0);
  AnimState& down = a.addState("pointerDown");
  pose(down, 0, 1, 0);
  pose(down, 0.08f, 0.95f, -3);
  pose(down, 0.2f, 0.88f, -7);
  pose(down, 0.3f, 0.87f, -8);
  AnimState& tap = a.addState("pointerTap", true);
  pose(tap, 0, 1, 0);
  pose(tap, 0.1f, 0.93f, -4);
  pose(tap, 0.2f, 0.86f, -8);
  pose(tap, 0.3f, 0.93f, -4);
  pose(tap, 0.4f, 1, 0);
  tap.length = 0.5f;
}

}  // namespace

Tutorial* addTutorial(Engine& e, Node* canvas, int phases) {
  Node* root = uiNode(canvas, "Tutorial", {0.5f, 0.5f}, {0, 0}, {0, 0});
  auto* tutorial = root->add<Tutorial>();

  Node* holder = uiNode(root, "TutorialHolder", {0.5f, 0.5f}, {0, 0}, {0, 0});
  holder->setDrawOrder(kAboveEverything);
  auto* group = holder->add<OpacityGroup>();
  group->alpha = 0;
  group->blocksRaycasts = false;
  group->interactable = false;
  auto* fade = holder->add<Animator>();
  fade->addState("ShowTutorial").track(AnimProperty::Alpha).key(0, 1.0f);
  fade->addState("HideTutorial").track(AnimProperty::Alpha).key(0, 0.0f);

  Node* pointer = uiNode(holder, "pointer", {0.5f, 0.5f}, {0, 0}, {0, 0});
  Node* hand = uiNode(pointer, "hand", {0.5f, 0.5f}, {0, 0}, {170, 204});
  hand->rect().pivot = {0.525f, 0.94f};  // the fingertip
  picture(hand, e.resources().load<Sprite>("puzzles/cake/hand"));
  auto* moves = pointer->add<Animator>();
  handStates(*moves);

  tutorial->animTutorial = moves;
  tutorial->animTutorialHolder = fade;
  for (int i = 0; i < phases; ++i) {
    tutorial->tutStartPos.push_back(root->createChild("start" + std::to_string(i)));
    tutorial->tutEndPos.push_back(root->createChild("end" + std::to_string(i)));
  }
  return tutorial;
}

}  // namespace Tessaro
