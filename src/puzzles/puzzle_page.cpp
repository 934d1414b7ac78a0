/*
 * Reacts to flags raised on the page and builds a level as two copies of one template, the pieces
 * and their silhouettes. update clears isPartFish and isFinish as it handles them, so one raise
 * gives one reaction, and leaves the waiting to routines that hide the sparkle or play the win
 * sound and load the next screen. buildLevel fills blackParts and nParts, whose order follows the
 * search through the silhouette copy.
 */
#include "puzzles/puzzle_page.h"

#include "platform/core/engine.h"
#include "platform/core/fields.h"
#include "platform/input/collider2d.h"
#include "platform/render/image.h"
#include "platform/render/sprite_renderer.h"
#include "puzzles/drag_board.h"
#include "puzzles/level_manager.h"
#include "puzzles/puzzle_common.h"
#include "puzzles/tutorial.h"
#include "shell/sound/sound_manager.h"

namespace Tessaro {

using engine::Node;
using engine::Vector3;

void PuzzlePage::update() {
  if (isPartFish) {
    // Shown on every placement, not only while the designer left it on: the cake's sparkle was
    // hidden after the first piece and never seen again.
    if (Node* fx = particalEffect.get()) {
      // The sparkle sits up and to the right of the piece's home: for (100, 50) it appears at
      // (180, 140).
      fx->setWorldPosition(position + Vector3{80, 90, 0});
      fx->setActive(true);
    }
    piecePlaced();
    if (auto* t = Tutorial::Instance.get()) t->StopTutorial();
    isPartFish = false;
    startRoutine(CancelEffect());
  }
  // Handled after the placement, so the last piece still gets its sparkle and piecePlaced call
  // before the win begins.
  if (isFinish) {
    isFinish = false;
    startRoutine(win());
  }
}

engine::Routine PuzzlePage::CancelEffect() {
  co_await engine::seconds(0.3);
  setShown(particalEffect, false);
}

engine::Routine PuzzlePage::win() {
  co_await engine::seconds(winDelay());
  if (auto* s = Pelanor::SoundManager::instance.get()) s->PlayWin();
  engine()->loadScreen("Vectory");
}

void PuzzlePage::buildLevel(const CBLevel& level, Node* parent, const LevelLayout& layout,
                            const std::function<std::string(int, const Node&)>& silhouetteName) {
  const Node* prefab = level.PrefabWithParts.get();
  if (!parent || !prefab) {
    engine()->log().line(std::string(layout.kind) + " level \"" + level.Name + "\" has no pieces");
    return;
  }
  // Both copies get the same position and scale, which puts a silhouette exactly where its piece
  // belongs.
  auto place = [&](Node* n, const std::string& name) {
    n->name = name;
    n->setLocalPosition(layout.at);
    n->setLocalScale(layout.scale);
  };
  place(engine()->instantiate(*prefab, parent), level.Name + "Puzzle");
  Node* black = engine()->instantiate(*prefab, parent);
  place(black, "BlackPuzzle");
  BlackPuzzle = black;
  // The template brings its own board; left enabled, the silhouettes' board would run beside the
  // real one.
  if (auto* board = black->get<DragBoard>()) board->enabled = false;
  if (layout.hideBoardImage)
    if (auto* image = black->getInChildren<engine::Image>(true)) image->enabled = false;
  std::vector<engine::SpriteRenderer*> found;
  black->getAllInChildren(found, true);
  blackParts.assign(found.begin(), found.end());
  nParts = int(found.size());
  for (int i = 0; i < nParts; ++i) {
    engine::SpriteRenderer* r = found[size_t(i)];
    Node* n = r->node();
    n->name = silhouetteName(i, *n);
    r->color = {0, 0, 0, layout.shadow};
    n->setDrawOrder(i + 20);
    // Only the first two silhouettes start visible. In colour-block mode PuzzleModule::CheckFinish
    // turns on later ones, block by block.
    if (i >= 2) {
      if (auto* hit = n->get<engine::Collider2D>()) hit->enabled = false;
      n->setActive(false);
    }
  }
}

void PuzzlePage::fields(engine::Fields& f) {
  Controller::fields(f);
  f("particalEffect", particalEffect)("position", position)("isPartFish", isPartFish)("isFinish", isFinish)
   ("BlackPuzzle", BlackPuzzle)("blackParts", blackParts)("nParts", nParts);
}

}  // namespace Tessaro
