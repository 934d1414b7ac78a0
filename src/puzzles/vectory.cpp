/*
 * Fills the victory screen from the shared Config and moves that Config on when the child
 * continues. start() reads the mode, theme and level just played, picks what to show and launches
 * celebrate(); GoNextLevel() writes the following level, and for pictures maybe the other theme,
 * before it loads the page of the mode.
 */
#include "puzzles/vectory.h"

#include "platform/core/engine.h"
#include "platform/core/fields.h"
#include "platform/render/image.h"
#include "puzzles/cake_page.h"
#include "puzzles/level_manager.h"
#include "puzzles/puzzle_common.h"
#include "puzzles/success_efect.h"
#include "puzzles/tessaro_config.h"

namespace Tessaro {

using engine::Node;

void Vectory::start() {
  engine::Engine& e = *engine();
  Node* bg = findNamed(e, "bg");
  // The pictures hang under this frame and shrink with it: 1920 x 1080 (1.78) keeps full size,
  // 2160 x 1080 (2.0) gets 0.9.
  if (widthOverHeight(e) >= 1.89f && bg) bg->setLocalScale({0.9f, 0.9f, 0.9f});
  const Config& c = Config::sharedConfig();
  LevelManager* levels = LevelManager::Instance.get();
  auto show = [](const engine::Ref<engine::Image>& img, std::shared_ptr<engine::Sprite> sprite) {
    if (auto* i = img.get()) i->sprite = std::move(sprite);
  };
  auto hide = [](const engine::Ref<engine::Image>& img) {
    if (auto* i = img.get()) i->node()->setActive(false);
  };
  switch (c.GameMode) {
    case GameMode::ColorBlock:
      // A missing level leaves the picture as built; the other mode's picture is hidden either
      // way.
      if (const CBLevel* l = levels ? levels->colorBlockLevel(c.CurrentTheme, c.CurrentLevel) : nullptr)
        show(img_Color, l->Pic);
      hide(img_classic);
      break;
    case GameMode::Classic:
      if (const ClassicLevel* l = levels ? levels->classicLevel(c.CurrentTheme, c.CurrentLevel) : nullptr)
        show(img_classic, l->Pic);
      hide(img_Color);
      break;
    case GameMode::CakeMode:
      if (Node* background = findNamed(e, "background")) {
        if (auto* i = background->get<engine::Image>()) i->sprite = c.CurrentLevel == 1 ? cakeBg1 : cakeBg2;
        background->setActive(true);
      }
      // Hiding the frame hides both pictures under it, so this case needs no hide().
      if (bg) bg->setActive(false);
      if (Node* shine = findNamed(e, "shine")) shine->setActive(false);
      break;
    default:
      break;
  }
  startRoutine(celebrate());
}

engine::Routine Vectory::celebrate() {
  co_await engine::seconds(0.5);
  if (auto* fx = SuccessEfect::instance.get()) fx->VectoryAnima();
}

void Vectory::GoNextLevel() {
  playBtnSound();
  Config& c = Config::sharedConfig();
  LevelManager* levels = LevelManager::Instance.get();
  if (c.GameMode == GameMode::CakeMode) {
    // Cakes count from 1 in their own album; after the last cake comes the first again.
    const int cakes = levels ? levels->colorBlockLevelCount(CakePage::kCakeAlbum) : 0;
    // With 5 cakes, 4 goes to 5 and 5 to 1; a count of 0 also gives 1.
    c.CurrentLevel = c.CurrentLevel >= cakes ? 1 : c.CurrentLevel + 1;
    engine()->loadScreen(pageForMode(c.GameMode));
    return;
  }
  // The last level of the album goes on to the other album; a level past the end (from the
  // 1-based choosers) counts as the last.
  int last = 9;
  if (levels) {
    const int count = c.GameMode == GameMode::ColorBlock ? levels->colorBlockLevelCount(c.CurrentTheme)
                                                         : levels->classicLevelCount(c.CurrentTheme);
    // Levels count from 0 here, so 10 levels make 9 the last; an empty album keeps the default 9.
    if (count > 0) last = count - 1;
  }
  if (c.CurrentLevel >= last) {
    // Theme 1 goes to 0, every other theme to 1.
    c.CurrentTheme = c.CurrentTheme == 1 ? 0 : 1;
    c.CurrentLevel = 0;
  } else {
    c.CurrentLevel += 1;
  }
  engine()->loadScreen(pageForMode(c.GameMode));
}

void Vectory::fields(engine::Fields& f) {
  Controller::fields(f);
  f("img_Color", img_Color)("img_classic", img_classic)("cakeBg1", cakeBg1)("cakeBg2", cakeBg2);
}

}  // namespace Tessaro
