// Vectory: the victory screen. Shows the finished picture of the level just solved, starts the
// celebration half a second later, and goes on to the next level (after the last level of an album,
// the first level of the other album; after the last cake, the first cake).
#pragma once

#include <memory>

#include "platform/core/controller.h"
#include "platform/core/node.h"

namespace engine {
class Image;
struct Sprite;
}  // namespace engine

namespace Tessaro {

class Vectory : public engine::ComponentOf<Vectory, engine::Controller> {
 public:
  const char* typeName() const override { return "Vectory"; }

  engine::Ref<engine::Image> img_Color;
  engine::Ref<engine::Image> img_classic;
  std::shared_ptr<engine::Sprite> cakeBg1, cakeBg2;

  void GoNextLevel();

  void start() override;
  void fields(engine::Fields& f) override;

 private:
  engine::Routine celebrate();
};

}  // namespace Tessaro
