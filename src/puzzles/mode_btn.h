// ModeBtn: one of the two mode toggles of the level chooser ("Draw": colour-block, "Puzzle":
// classic). Switching one on shows its grid, sets the puzzle mode and its title; the toggle shows
// spriteOn while on and spriteOff once switched off.
#pragma once

#include <memory>

#include "platform/core/controller.h"
#include "platform/core/node.h"

namespace engine {
class Image;
class Toggle;
struct Sprite;
}  // namespace engine

namespace Tessaro {

class ModeBtn : public engine::ComponentOf<ModeBtn, engine::Controller> {
 public:
  const char* typeName() const override { return "ModeBtn"; }

  engine::Ref<engine::Toggle> toggle;
  engine::Ref<engine::Image> title;
  bool isBig = false;
  engine::Ref<engine::Node> PuzzleScroll, DrawScroll;
  std::shared_ptr<engine::Sprite> spriteOn, spriteOff, puzzleSprite, drawSprite;
  int spriteSets = 0;  // how often the toggle's own sprite was set, for the "not again" rule

  void OnToggleClick(engine::Toggle& toggle, bool isOn);

  void start() override;
  void fields(engine::Fields& f) override;

 private:
  void showOwn(const std::shared_ptr<engine::Sprite>& sprite);
  void showTitle(const std::shared_ptr<engine::Sprite>& sprite);
};

}  // namespace Tessaro
