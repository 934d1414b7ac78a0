/*
 * Stages the celebration: a kind is drawn, celebrate starts seven routines together, and each
 * waits its turn before it clones three items and sends them upwards on tweens. Templates that are
 * not set are skipped, so a partly filled design simply shows fewer items.
 */
#include "puzzles/success_efect.h"

#include "platform/anim/tweens.h"
#include "platform/core/engine.h"
#include "platform/core/fields.h"
#include "platform/render/image.h"

namespace Tessaro {

using engine::Node;

// The first live component keeps the place; a later one takes it only if the reference is empty by
// then.
void SuccessEfect::awake() {
  if (!instance) instance = this;
}

void SuccessEfect::VectoryAnima() { celebrate(Kind(engine()->random().rangeInt(0, 3))); }

void SuccessEfect::celebrate(Kind kind) {
  lastKind = kind;
  // Wave k waits k seconds, so the waves leave at 0 to 6 seconds.
  for (int k = 0; k < 7; ++k) startRoutine(wave(kind, k));
}

engine::Routine SuccessEfect::wave(Kind kind, int k) {
  co_await engine::seconds(k);
  switch (kind) {
    case Kind::Balloons:
      if (auto* t = hotBallon.get()) spawn(*t, "HotBallon0", 100);
      if (auto* t = blueBallon.get()) spawn(*t, "HotBallon1", -100);
      if (auto* t = purpleBallon.get()) spawn(*t, "HotBallon2", -100);
      break;
    case Kind::Rockets:
      if (auto* t = redRocket.get()) spawn(*t, "redrocket", -100);
      if (auto* t = blueRocket.get()) spawn(*t, "bluerocket", -100);
      if (auto* t = purpleRocket.get()) spawn(*t, "purplerocket", -100);
      break;
    case Kind::Bubbles:
      for (int i = 0; i < 3; ++i)
        if (auto* t = bubble.get()) spawn(*t, nullptr, -100);
      break;
  }
}

// A null name marks a bubble, which gets a random sprite instead of a new name. With fewer than
// two sprites in the list it keeps the template's picture.
void SuccessEfect::spawn(const Node& templ, const char* name, float dx) {
  Node* parent = Canvas.get();
  if (!parent) return;
  Node* o = engine()->instantiate(templ, parent);
  o->setActive(true);
  if (name) {
    o->name = name;
  } else if (bubbles.size() >= 2) {
    if (auto* image = o->get<engine::Image>()) image->sprite = bubbles[size_t(engine()->random().rangeInt(0, 2))];
  }
  const float x1 = mark1 ? mark1->localPosition().x : 0.0f, x2 = mark2 ? mark2->localPosition().x : 0.0f;
  // The marks may stand in either order, and a missing one counts as 0: marks at 300 and -300 give
  // an x from -300 to 300.
  const float x = engine()->random().rangeFloat(std::min(x1, x2), std::max(x1, x2));
  const float z = hotBallon ? hotBallon->worldPosition().z : 0.0f;
  o->setLocalPosition({x, -1000, z});
  o->setLocalScale({1, 1, 1});
  ++spawned;
  // Read after the clone is placed, because the tween's target builds on its world position: dx is
  // the sideways drift, and a screen height of 1920 gives a top of 2880.
  const engine::Vector3 from = o->worldPosition();
  const float top = float(3 * (engine()->settings().screenHeight / 2));
  if (auto* tw = engine()->service<engine::Tweens>()) tw->moveTo(o, {from.x + dx, top, from.z}, 60);
}

void SuccessEfect::fields(engine::Fields& f) {
  Controller::fields(f);
  f("hotBallon", hotBallon)("blueBallon", blueBallon)("purpleBallon", purpleBallon)("bubble", bubble)
   ("redRocket", redRocket)("blueRocket", blueRocket)("purpleRocket", purpleRocket)("Canvas", Canvas)
   ("hotBallon1Effect", hotBallon1Effect)("hotBallon2Effect", hotBallon2Effect)("hotBallon3Effect", hotBallon3Effect)
   ("bubbleEffect", bubbleEffect)("rocketEffect", rocketEffect)("blueRocketEffect", blueRocketEffect)
   ("purpleRocketEffect", purpleRocketEffect)("mark1", mark1)("mark2", mark2)
   ("bubbles", bubbles, [](const std::vector<std::shared_ptr<engine::Sprite>>& b) { return b.size(); })
   ("lastKind", lastKind)("spawned", spawned);
}

}  // namespace Tessaro
