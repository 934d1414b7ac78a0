/*
 * Lays out one picture tile per level of the current classic album, in a row centred on its
 * parent, and stores the level count in the shared Config, where LevelSelect's arrows use it to
 * wrap.
 */
#include "puzzles/level_select1.h"

#include "platform/core/engine.h"
#include "platform/core/fields.h"
#include "platform/render/image.h"
#include "puzzles/level_manager.h"
#include "puzzles/tessaro_config.h"

namespace Tessaro {

void LevelSelect1::start() {
  Config& c = Config::sharedConfig();
  LevelManager* levels = LevelManager::Instance.get();
  if (!levels) return;
  // Counted from 1; the look-up keeps an album of 0 (set by the grid) inside the catalogue.
  const int album = c.CurrentTheme - 1;
  // Stored before the template check below, so the count is updated even if no tiles can be made.
  c.NLevelsInTheme = levels->classicLevelCount(album);
  const int n = c.NLevelsInTheme;
  engine()->log().line("count =" + std::to_string(n));
  // Three tiles give 1288. Half of that, 644, is taken off each x, so tile 2 stands at 772 − 644 =
  // 128.
  const int w = 386 * n + 130;
  engine()->log().line("width=" + std::to_string(w));
  engine::Node* prefab = albumPrefab.get();
  engine::Node* parent = gameobjectParent.get();
  if (!prefab || !parent) return;
  const float z = prefab->worldPosition().z;
  for (int i = 0; i < n; ++i) {
    engine::Node* tile = engine()->instantiate(*prefab, parent);
    tile->name = "album" + std::to_string(i);
    tile->setActive(true);
    const float x = i == 0 ? 260.0f - float(w) / 2 : 386.0f * float(i) - float(w) / 2;
    tile->setLocalPosition({x, 0, z});
    tile->setLocalScale({1, 1, 1});
    if (auto* img = tile->getInChildren<engine::Image>(true))
      if (const ClassicLevel* l = levels->classicLevel(album, i)) img->sprite = l->Pic;
  }
}

void LevelSelect1::GoBack() { engine()->loadScreen("ThemeSelect"); }

void LevelSelect1::fields(engine::Fields& f) {
  Controller::fields(f);
  f("albumPrefab", albumPrefab)("gameobjectParent", gameobjectParent);
}

}  // namespace Tessaro
