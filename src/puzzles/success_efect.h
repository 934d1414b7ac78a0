// SuccessEfect: the celebration of the victory screen — seven waves of three balloons, bubbles or
// rockets (one kind per celebration) rising from below the screen, and the shared pop effects.
// The live one is SuccessEfect::instance.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/controller.h"
#include "platform/core/node.h"

namespace engine {
struct Sprite;
}

namespace Tessaro {

class SuccessEfect : public engine::ComponentOf<SuccessEfect, engine::Controller> {
 public:
  const char* typeName() const override { return "SuccessEfect"; }
  static inline engine::Ref<SuccessEfect> instance;

  enum class Kind { Balloons = 0, Bubbles = 1, Rockets = 2 };

  // --- Designer data
  engine::Ref<engine::Node> hotBallon, blueBallon, purpleBallon;  // Templates
  engine::Ref<engine::Node> bubble;
  engine::Ref<engine::Node> redRocket, blueRocket, purpleRocket;
  engine::Ref<engine::Node> Canvas;
  engine::Ref<engine::Node> hotBallon1Effect, hotBallon2Effect, hotBallon3Effect;
  engine::Ref<engine::Node> bubbleEffect;
  engine::Ref<engine::Node> rocketEffect, blueRocketEffect, purpleRocketEffect;
  std::vector<std::shared_ptr<engine::Sprite>> bubbles;
  engine::Ref<engine::Node> mark1, mark2;

  Kind lastKind = Kind::Balloons;  // of the last celebration started
  int spawned = 0;

  void VectoryAnima();
  // Starts the seven waves of one kind (VectoryAnima draws the kind).
  void celebrate(Kind kind);

  void awake() override;
  void start() override { awake(); }
  void fields(engine::Fields& f) override;

 private:
  engine::Routine wave(Kind kind, int k);
  void spawn(const engine::Node& templ, const char* name, float dx);
};

}  // namespace Tessaro
