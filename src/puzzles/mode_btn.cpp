/*
 * Keeps two mode toggles, the shared Config and the two scroll lists in step. start subscribes to
 * the toggle and paints the state that fits the mode already stored; from then on a click that
 * switches a toggle on rewrites the mode, the lists and the title. The node's name decides the
 * role, so a node called neither "Draw" nor "Puzzle" only switches its own sprite.
 */
#include "puzzles/mode_btn.h"

#include "platform/core/engine.h"
#include "platform/core/fields.h"
#include "platform/render/image.h"
#include "platform/ui/toggle.h"
#include "puzzles/puzzle_common.h"
#include "puzzles/tessaro_config.h"

namespace Tessaro {

void ModeBtn::start() {
  toggle = node()->get<engine::Toggle>();
  if (auto* t = toggle.get())
    t->onValueChanged.add<ModeBtn>(this, "OnToggleClick", node()->name,
                                   [](ModeBtn& m, engine::Toggle& tg, bool on) { m.OnToggleClick(tg, on); });
  const GameMode mode = Config::sharedConfig().GameMode;
  // "Puzzle" paints itself on or off, but "Draw" only on: outside ColorBlock mode it keeps the
  // sprite and isBig it came with.
  if (node()->name == "Puzzle") {
    if (mode == GameMode::Classic) {
      isBig = true;
      showOwn(spriteOn);
      showTitle(puzzleSprite);
    } else {
      isBig = false;
      showOwn(spriteOff);
    }
  } else if (node()->name == "Draw" && mode == GameMode::ColorBlock) {
    isBig = true;
    showOwn(spriteOn);
    showTitle(drawSprite);
  }
}

void ModeBtn::OnToggleClick(engine::Toggle&, bool isOn) {
  playBtnSound();
  // Switching off leaves mode, lists and title alone, so the order in which the two toggles report
  // does not matter.
  if (!isOn) {
    showOwn(spriteOff);
    isBig = false;
    return;
  }
  Config& c = Config::sharedConfig();
  if (node()->name == "Draw") {
    setShown(PuzzleScroll, false);
    setShown(DrawScroll, true);
    c.GameMode = GameMode::ColorBlock;
    showTitle(drawSprite);
  } else if (node()->name == "Puzzle") {
    setShown(PuzzleScroll, true);
    setShown(DrawScroll, false);
    c.GameMode = GameMode::Classic;
    showTitle(puzzleSprite);
  }
  // A repeated "on" must not set the sprite again or raise spriteSets.
  if (!isBig) {
    showOwn(spriteOn);
    isBig = true;
  }
}

void ModeBtn::showOwn(const std::shared_ptr<engine::Sprite>& sprite) {
  ++spriteSets;
  if (auto* img = node()->get<engine::Image>()) img->sprite = sprite;
}

void ModeBtn::showTitle(const std::shared_ptr<engine::Sprite>& sprite) {
  if (auto* t = title.get()) t->sprite = sprite;
}

void ModeBtn::fields(engine::Fields& f) {
  Controller::fields(f);
  f("toggle", toggle)("title", title)("isBig", isBig)("PuzzleScroll", PuzzleScroll)("DrawScroll", DrawScroll)
   ("spriteOn", spriteOn)("spriteOff", spriteOff)("puzzleSprite", puzzleSprite)("drawSprite", drawSprite);
}

}  // namespace Tessaro
