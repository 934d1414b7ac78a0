// Ballon: the tap handlers of a celebration object. A tapped balloon, rocket or bubble plays its
// sound, shows its colour's shared pop effect where it was, hides its picture, and is gone 0.7 s
// later; ballon() is the plain pop of an object with a "play" animation.
#pragma once

#include "platform/core/controller.h"
#include "platform/core/node.h"

namespace Tessaro {

class Ballon : public engine::ComponentOf<Ballon, engine::Controller> {
 public:
  const char* typeName() const override { return "Ballon"; }

  void HotBallonEffect();
  void rocketEffect();
  void bubbleEffect();
  void ballon();

  bool popped = false;

  void fields(engine::Fields& f) override;

 private:
  // Shows the effect (when any) at this object, hides the picture, ends both after 0.7 s.
  void pop(engine::Node* effect);
  engine::Routine vanish(engine::Ref<engine::Node> effect);
  engine::Routine stopAnimation();
  engine::Routine destroyLater(double seconds);
};

}  // namespace Tessaro
