/*
 * Fills the level chooser and turns its buttons into a mode, theme and level in the shared Config,
 * which the next screen reads. start shows the current mode's grid at once, while InitImage adds
 * the buttons at the end of the frame. The grid numbers levels from 0 and the arrows number them
 * from 1, so UpdateLevelText subtracts one before its look-up.
 */
#include "puzzles/level_select.h"

#include "platform/core/engine.h"
#include "platform/core/fields.h"
#include "platform/render/image.h"
#include "platform/ui/toggle.h"
#include "puzzles/curr_level.h"
#include "puzzles/level_manager.h"
#include "puzzles/puzzle_common.h"
#include "puzzles/tessaro_config.h"
#include "shell/host_calls/ads_manager.h"
#include "shell/pelanor_config.h"
#include "shell/sound/audio_clips.h"
#include "shell/sound/audio_sources.h"

namespace Tessaro {

using engine::Node;

void LevelSelect::start() {
  engine::Engine& e = *engine();
  const engine::Vector3 small{0.85f, 0.85f, 0.85f};
  if (widthOverHeight(e) >= 1.89f)
    if (Node* n = findNamed(e, "Image")) n->setLocalScale(small);
  // Sets the same scale as the test above instead of multiplying it, so a screen that passes both
  // still ends at 0.85.
  if (heightOverWidth(e) < 1.5)
    if (Node* n = findNamed(e, "Image")) n->setLocalScale(small);
  startRoutine(InitImage());
  const Config& c = Config::sharedConfig();
  if (c.GameMode == GameMode::ColorBlock) {
    setShown(PuzzleScroll, false);
    setShown(DrawScroll, true);
    if (auto* t = DrawToggle.get()) t->setIsOn(true);
  } else if (c.GameMode == GameMode::Classic) {
    setShown(PuzzleScroll, true);
    setShown(DrawScroll, false);
    if (auto* t = PuzzleToggle.get()) t->setIsOn(true);
  }
  countEntry();
}

void LevelSelect::countEntry() {
  Pelanor::PrefStore* store = Pelanor::Config::sharedConfig().store();
  if (!store) return;
  const int count = store->getInt(kEntryCounterKey, 0);
  // From an empty store, the first three entries raise the count to 1, 2 and 3. The fourth finds
  // 3, asks for the ad and goes back to 1, so the next ads come on entries 7 and 10.
  if (count == 3) {
    Pelanor::AdsManager::ShowIntl(*engine(), 1);
    store->setInt(kEntryCounterKey, 1);
  } else {
    store->setInt(kEntryCounterKey, count + 1);
  }
}

engine::Routine LevelSelect::InitImage() {
  // LevelManager publishes itself in awake and start; waiting for the end of the frame lets those
  // run first.
  co_await engine::endOfFrame();
  LevelManager* levels = LevelManager::Instance.get();
  const Node* button = engine()->resources().loadTemplate("prefabs/currLevel");
  if (!levels || !button) co_return;
  auto fill = [&](Node* content, bool classic) {
    if (!content) return;
    // The grid is fixed at two albums of ten. In an album of eight, the last two buttons show the
    // eighth picture, since the look-up clamps, but still carry levels 8 and 9.
    for (int a = 0; a < 2; ++a)
      for (int l = 0; l < 10; ++l) {
        Node* b = engine()->instantiate(*button, content);
        // Goes through "frame" to "pic"; the Image on the button itself is the white card and must
        // keep its sprite.
        if (Node* first = b->child(0); first && first->child(0))
          if (auto* img = first->child(0)->get<engine::Image>())
            img->sprite = classic ? (levels->classicLevel(a, l) ? levels->classicLevel(a, l)->Pic : nullptr)
                                  : (levels->colorBlockLevel(a, l) ? levels->colorBlockLevel(a, l)->Pic : nullptr);
        if (auto* c = b->get<CurrLevel>()) {
          c->currentTheme = a;
          c->currentLevel = l;
        }
      }
  };
  fill(content1.get(), true);
  fill(content2.get(), false);
}

void LevelSelect::GoGamePage() {
  if (auto* clips = AudioClips::instance.get()) clips->JigsawSFX("startPlay");
  if (auto* sources = AudioSources::instance.get())
    if (auto* music = sources->MusicAudioSource(); music && !music->mute()) music->pause();
  // The mode decides the page, so callers such as GoCake must set it first.
  engine()->loadScreen(pageForMode(Config::sharedConfig().GameMode));
}

void LevelSelect::GoCake() {
  Config& c = Config::sharedConfig();
  c.GameMode = GameMode::CakeMode;
  c.CurrentLevel = 1;
  GoGamePage();
}

void LevelSelect::GoNext() {
  playBtnSound();
  Config& c = Config::sharedConfig();
  // Wraps within 1 to NLevelsInTheme: with ten levels, 9 goes to 10 and 10 to 1. A 0 left by the
  // grid goes to 1.
  c.CurrentLevel = c.CurrentLevel == c.NLevelsInTheme ? 1 : c.CurrentLevel + 1;
  UpdateLevelText();
}

void LevelSelect::GoLast() {
  playBtnSound();
  Config& c = Config::sharedConfig();
  c.CurrentLevel = c.CurrentLevel == 1 ? c.NLevelsInTheme : c.CurrentLevel - 1;
  UpdateLevelText();
}

void LevelSelect::UpdateLevelText() {
  const Config& c = Config::sharedConfig();
  LevelManager* levels = LevelManager::Instance.get();
  if (!levels) return;
  // Counted from 1 here; the look-up keeps a theme or level of 0 (set by the grid) inside the album.
  std::shared_ptr<engine::Sprite> pic;
  if (c.GameMode == GameMode::ColorBlock) {
    if (auto* l = levels->colorBlockLevel(c.CurrentTheme - 1, c.CurrentLevel - 1)) pic = l->Pic;
  } else if (c.GameMode == GameMode::Classic) {
    if (auto* l = levels->classicLevel(c.CurrentTheme - 1, c.CurrentLevel - 1)) pic = l->Pic;
  } else {
    return;
  }
  // Without a level the sprite is cleared; in cake mode the function has already returned and the
  // old picture stays.
  if (auto* i = image.get()) i->sprite = pic;
}

void LevelSelect::GoBack() {
  playBtnSound();
  startRoutine(goback());
}

engine::Routine LevelSelect::goback() {
  co_await engine::seconds(0.1);
  engine()->loadScreenInBackground("HomeScene");
}

void LevelSelect::fields(engine::Fields& f) {
  Controller::fields(f);
  f("image", image)("content1", content1)("content2", content2)("PuzzleScroll", PuzzleScroll)("DrawScroll", DrawScroll)
   ("PuzzleToggle", PuzzleToggle)("DrawToggle", DrawToggle);
}

}  // namespace Tessaro
