// LevelSelect1: a strip of the current classic album's pictures; the album counts from 1.
#pragma once

#include "platform/core/controller.h"
#include "platform/core/node.h"

namespace Tessaro {

class LevelSelect1 : public engine::ComponentOf<LevelSelect1, engine::Controller> {
 public:
  const char* typeName() const override { return "LevelSelect1"; }
  engine::Ref<engine::Node> albumPrefab;  // Template of one tile: a node with an image
  engine::Ref<engine::Node> gameobjectParent;
  void GoBack();
  void start() override;
  void fields(engine::Fields& f) override;
};

}  // namespace Tessaro
