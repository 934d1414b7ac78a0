/*
 * Takes a puzzle screen from loading cover to playable board in timed steps. awake raises the
 * cover; start fits the scenery to the screen shape and starts InitLater, which reads mode, theme
 * and level from the shared Config, builds the level under Canvas and lowers the cover. A second
 * routine waits another 0.1 seconds and then asks PuzzleModule::Instance to set out the pieces, so
 * building has to come first. A missing level manager, level or board skips its own step without
 * stopping the sequence.
 */
#include "puzzles/game_page.h"

#include "platform/core/engine.h"
#include "platform/core/fields.h"
#include "platform/input/box_collider2d.h"
#include "platform/input/polygon_collider2d.h"
#include "platform/render/image.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "puzzles/classic_cut.h"
#include "puzzles/level_manager.h"
#include "puzzles/puzzle_common.h"
#include "puzzles/puzzle_module.h"
#include "puzzles/tessaro_config.h"
#include "puzzles/tutorial.h"
#include "shell/host_calls/ads_manager.h"
#include "shell/sound/sound_manager.h"

namespace Tessaro {

using engine::Node;
using engine::Vector3;

namespace {
// Equals 128/255, the value a colour byte of 128 has on the 0 to 1 scale.
constexpr float h = 0.5019608f;
}

// The colours cutClassic is given to tell the pieces of a mask apart. No two entries are equal,
// and a new one must differ from the rest as well.
const std::array<engine::Color, 16> GamePage::ValidColorList = {{
    {1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}, {1, 0, 1, 1}, {0, 1, 1, 1}, {h, 0, h, 1}, {h, h, h, 1},
    {0, h, 0, 1}, {h, 0, 0, 1}, {h, 1, 0, 1}, {1, 1, h, 1}, {1, h, 0, 1}, {h, 1, h, 1}, {h, 0, 1, 1}, {h, h, 0, 1},
}};

void GamePage::awake() {
  if (!instance) instance = this;
  // Raised here because InitLater waits before it builds anything; the cover hides the empty board
  // meanwhile.
  setShown(loading, true);
}

void GamePage::start() {
  if (!instance) instance = this;
  screenAdjustments();
  startRoutine(InitLater());
}

void GamePage::screenAdjustments() {
  engine::Engine& e = *engine();
  // A wide screen passes this test and the next. At 2000 × 1000 the image is scaled by 0.85 here
  // and its parent background by 0.85 below, so it shows at about 0.72 of its size.
  if (widthOverHeight(e) >= 1.89f)
    if (Node* n = e.find("Canvas/background/Image")) n->setLocalScale({0.85f, 0.85f, 0.85f});
  if (heightOverWidth(e) < 1.5) {
    if (Node* bg = findNamed(e, "background")) {
      bg->setLocalScale({0.85f, 0.85f, 0.85f});
      Vector3 p = bg->localPosition();
      bg->setLocalPosition({p.x, p.y - 100, p.z});
    }
    if (Node* back = findNamed(e, "back")) back->setLocalScale({0.6f, 0.6f, 1});
  }
}

engine::Routine GamePage::InitLater() {
  co_await engine::seconds(0.1);
  Pelanor::AdsManager::DestoryBanner(*engine());
  const Config& c = Config::sharedConfig();
  LevelManager* levels = LevelManager::Instance.get();
  if (c.GameMode == GameMode::ColorBlock) {
    if (const CBLevel* l = levels ? levels->colorBlockLevel(c.CurrentTheme, c.CurrentLevel) : nullptr)
      LoadColorBlocks(*l);
    // Lowered even when no level was found, so the back button, drawn beneath the cover, does not
    // stay hidden.
    setShown(loading, false);
    startRoutine(LodColorLater());
  } else if (c.GameMode == GameMode::Classic) {
    co_await engine::seconds(0.1);
    if (const ClassicLevel* l = levels ? levels->classicLevel(c.CurrentTheme, c.CurrentLevel) : nullptr)
      LoadClassicMode(*l);
    setShown(loading, false);
    startRoutine(LodClassicLater());
  }
}

engine::Routine GamePage::LodColorLater() {
  co_await engine::seconds(0.1);
  if (auto* board = PuzzleModule::Instance.get()) {
    board->InitPartsColorBlock();
    hintFirstPiece(*board);
  }
}

// The very first colour-block level shows how a piece goes home, until the child has placed one.
void GamePage::hintFirstPiece(PuzzleModule& board) {
  const Config& c = Config::sharedConfig();
  Tutorial* tutorial = Tutorial::Instance.get();
  // Theme and level count from 0 here, as the level grid stores them.
  if (!tutorial || c.GameMode != GameMode::ColorBlock || c.CurrentTheme != 0 || c.CurrentLevel != 0) return;
  // Both points belong to the piece at the board's colorIndex, so this runs after
  // InitPartsColorBlock. The phase is set before the pointer is told to move.
  tutorial->setPhase(0, board.gripPoint(board.colorIndex), board.fingerAtHome(board.colorIndex));
  tutorial->ShowPointerAndMoveToPosition(0, 1);
}

engine::Routine GamePage::LodClassicLater() {
  co_await engine::seconds(0.1);
  if (auto* board = PuzzleModule::Instance.get()) board->InitPartsClassicBlock();
}

void GamePage::LoadColorBlocks(const CBLevel& level) {
  buildLevel(level, Canvas.get(), {"colour-block", {0, 100, 0}, {1.2f, 1.2f, 1}, 0.7f, true},
             [](int i, const Node&) { return "character" + std::to_string(i + 1); });
}

void GamePage::LoadClassicMode(const ClassicLevel& level) {
  engine::Engine& e = *engine();
  Node* parent = Canvas.get();
  // Checked before any node is made, so a level without its pictures leaves Canvas untouched and a
  // line in the log.
  if (!parent || !level.Pic || !level.Mask || !level.Pic->texture || !level.Mask->texture) {
    e.log().line("classic level \"" + level.Name + "\" has no picture or mask");
    return;
  }
  const int n = pieceCountForMask(level.Mask->name);
  Node* puzzle = parent->createChild(level.Name + "Puzzle");
  puzzle->setLocalPosition({0, 245, 0});
  puzzle->setLocalScale(widthOverHeight(e) >= 1.89f ? Vector3{1.37f, 1.37f, 1.37f} : Vector3{2, 2, 1.7f});
  puzzle->add<PuzzleModule>();
  const float boardScale = heightOverWidth(e) < 1.5 ? 0.85f : 1.0f;
  auto boardSized = [&](Node* node, const char* name) {
    node->name = name;
    node->rect().sizeDelta = {512, 512};
    node->setLocalPosition({0, 0, 0});
    node->setLocalScale({boardScale, boardScale, boardScale});
  };
  if (const Node* frame = PuzzleBackCommon.get()) {
    Node* back = e.instantiate(*frame, puzzle);
    boardSized(back, "PuzzleBack");
    // The frame template is kept inactive, so its copy has to be switched on.
    back->setActive(true);
  }
  Node* imageNode = puzzle->createChild("Image");
  boardSized(imageNode, "Image");
  auto* image = imageNode->add<engine::Image>();
  image->raycastTarget = false;
  Node* parts = puzzle->createChild("Parts");

  // The loop below reads pieces 0 to n − 1, so the cut must hold at least the n pieces that the
  // mask's name asked for.
  ClassicCut cut = cutClassic(*level.Pic->texture, *level.Mask->texture, n, ValidColorList, BackColor);
  for (int j = 0; j < n; ++j) {
    const ClassicPiece& p = cut.pieces[size_t(j)];
    Node* piece = parts->createChild("part" + std::to_string(j));
    piece->setLocalScale({100, 100, 100});
    // Scale 100 and 100 pixels per unit cancel out: one texture pixel is one unit of Parts. With
    // the pivot at the lower-left corner, taking off 256 turns a pixel position in the 512-wide
    // picture into one measured from its middle, so minX 100 becomes −156.
    piece->setLocalPosition({float(p.minX - 256), float(p.minY - 256), 0});
    auto sprite = engine::Sprite::of(p.texture, 100);
    sprite->pivot = {0, 0};
    sprite->name = piece->name;
    auto* r = piece->add<engine::SpriteRenderer>();
    r->sprite = sprite;
    // Below the back button's 70 and the loading cover's 80.
    piece->setDrawOrder(20);
    auto* hit = piece->add<engine::PolygonCollider2D>();
    hit->paths.clear();
    for (auto& outline : opaqueOutlines(*p.texture)) {
      // Outlines come in pixels but the collider lies under the node's scale of 100. A point at
      // pixel 50 is stored as 0.5 and lands on 50 again; without the division the touch area would
      // be a hundred times too large.
      for (auto& v : outline) v = v / 100.0f;
      hit->paths.push_back(std::move(outline));
    }
  }
  image->sprite = engine::Sprite::of(cut.board, 1);
  image->sprite->name = "board";
}

void GamePage::piecePlaced() {
  if (auto* s = Pelanor::SoundManager::instance.get()) s->GamePlayCilck();
}

void GamePage::Retry() {
  if (auto* board = PuzzleModule::Instance.get()) board->InitPartsColorBlock();
}

void GamePage::GoBack() {
  playBtnSound();
  startRoutine(GoLastScene());
}

engine::Routine GamePage::GoLastScene() {
  co_await engine::seconds(0.5);
  engine()->loadScreen("LevelSelect");
}

void GamePage::fields(engine::Fields& f) {
  PuzzlePage::fields(f);
  f("loading", loading)("Canvas", Canvas)("PuzzleBackCommon", PuzzleBackCommon);
}

}  // namespace Tessaro
