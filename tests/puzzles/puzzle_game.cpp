/*
 * Each call to makeGame builds a whole new game, gives the two shared configurations a fresh run
 * and registers the puzzle screens, with stubs for the places they lead out to. The board builders
 * then register a fixture screen, open it, run a frame and lay out the pieces of the board found
 * through PuzzleModule::Instance. The configurations, the part list and the Instance pointers are
 * shared by the whole process, so a test must set its modes and levels after makeGame and before
 * it opens a screen.
 */
#include "puzzle_game.h"

#include "platform/input/box_collider2d.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "puzzles/game_page.h"
#include "puzzles/level_manager.h"
#include "puzzles/puzzle_common.h"
#include "puzzles/puzzle_module.h"
#include "puzzles/puzzle_screens.h"
#include "shell/pelanor_config.h"

namespace puzzletest {

using namespace engine;

void PuzzleGame::TearDown() {
  // The configuration holds a plain pointer to the adapter in prefs, so it has to let go before
  // prefs is destroyed.
  Pelanor::Config::sharedConfig().attachStore(nullptr);
  game.reset();
  prefs.reset();
}

void PuzzleGame::makeGame(int width, int height, uint64_t seed) {
  // A test may call makeGame again after SetUp. Without this, assigning prefs would destroy the
  // old adapter while the configuration still pointed to it. On the first call both pointers are
  // empty and resetting them does nothing.
  TearDown();
  enginetest::TestGameOptions options;
  options.width = width;
  options.height = height;
  options.seed = seed;
  game = std::make_unique<enginetest::TestGame>(options);
  game->log().setEchoToStderr(false);
  prefs = std::make_unique<Pelanor::PrefStoreAdapter<engine::PreferenceStore>>(game->game().store());
  Pelanor::Config::sharedConfig().startRun(game->engine().paths().assets, prefs.get());
  Tessaro::Config::sharedConfig().startRun();
  // The list is static and outlives a game, so parts of the previous test's board would otherwise
  // still be in it.
  Tessaro::PuzzleModule::partList.clear();
  Tessaro::addPuzzleScreens(game->engine());
  for (const char* stub : {"HomeScene", "Menu", "CakePage"}) addStubScreen(stub);
}

void PuzzleGame::addStubScreen(const std::string& name) {
  // The name is captured by value because the builder runs when the screen is opened, long after
  // the argument is gone.
  game->engine().screens().add(name, [name](Engine& e) { e.createRoot(name + "Stub"); });
}

Node* PuzzleGame::find(const std::string& name) const { return Tessaro::findNamed(game->engine(), name); }

namespace {

// A picture of px pixels is px / 100 units wide before scaling. The boards scale their nodes by
// 100, so 120 pixels end up as 120 world units.
std::shared_ptr<Sprite> square(int px, Vector2 pivot) {
  auto tex = std::make_shared<Texture>(px, px);
  tex->fill({200, 60, 60, 255});
  auto s = Sprite::of(tex, 100);
  s->pivot = pivot;
  return s;
}

Node* fixtureView(Engine& e) {
  e.createRoot("Main Camera")->add<Camera>()->worldWidth = 1080;
  return e.createRoot("Canvas");
}

}  // namespace

Tessaro::PuzzleModule* PuzzleGame::classicBoard(int n, float side) {
  Tessaro::Config::sharedConfig().GameMode = Tessaro::GameMode::Classic;
  game->engine().screens().add("ClassicFixture", [n, side](Engine& e) {
    Node* canvas = fixtureView(e);
    canvas->createChild("mark")->setLocalPosition({400, -700, 0});
    auto* page = e.createRoot("GamePage")->add<Tessaro::GamePage>();
    page->Canvas = canvas;
    page->enabled = false;  // the board alone: no level loading, the flags stay for the test to read
    Tessaro::GamePage::instance = page;
    Node* board = canvas->createChild("boardPuzzle");
    board->add<Tessaro::PuzzleModule>();
    for (int i = 0; i < n; ++i) {
      Node* p = board->createChild("part" + std::to_string(i));
      p->setLocalPosition({-500 + (side + 10) * float(i), 300, 0});
      p->setLocalScale({100, 100, 100});
      // With the pivot in the lower left corner, the hit area needs an offset of half its size to
      // cover the picture. For a side of 100 that is size 1 and offset 0.5, or 100 and 50 units
      // once scaled.
      p->add<SpriteRenderer>()->sprite = square(int(side), {0, 0});
      auto* hit = p->add<BoxCollider2D>();
      hit->size = {side / 100, side / 100};
      hit->offset = {side / 200, side / 200};
    }
  });
  // EXPECT rather than ASSERT, since ASSERT returns without a value and cannot be used in a
  // function that returns one. The result is null when no board came up.
  EXPECT_TRUE(game->open("ClassicFixture"));
  game->frame();
  auto* board = Tessaro::PuzzleModule::Instance.get();
  if (board) board->InitPartsClassicBlock();
  game->frame();
  return board;
}

Tessaro::PuzzleModule* PuzzleGame::colourBlockBoard(int n) {
  Tessaro::Config::sharedConfig().GameMode = Tessaro::GameMode::ColorBlock;
  game->engine().screens().add("ColourBlockFixture", [n](Engine& e) {
    Node* canvas = fixtureView(e);
    canvas->createChild("mark2")->setLocalPosition({200, -600, 0});
    auto* page = e.createRoot("GamePage")->add<Tessaro::GamePage>();
    page->Canvas = canvas;
    page->enabled = false;
    Tessaro::GamePage::instance = page;
    Node* t = e.makeTemplate("shapes");
    t->add<Tessaro::PuzzleModule>();
    for (int i = 0; i < n; ++i) {
      Node* p = t->createChild("part" + std::to_string(i + 1));
      // Pieces 120 wide at steps of 130 leave gaps of 10: three of them stand at -300, -170 and
      // -40. Their pivot is the centre, so the hit area needs no offset.
      p->setLocalPosition({-300 + 130 * float(i), 200, 0});
      p->setLocalScale({100, 100, 1});
      auto sprite = square(120, {0.5f, 0.5f});
      p->add<SpriteRenderer>()->sprite = sprite;
      p->add<BoxCollider2D>()->size = sprite->worldSize();
    }
    Tessaro::CBLevel level;
    level.Name = "shapes";
    level.PrefabWithParts = t;
    page->LoadColorBlocks(level);
  });
  EXPECT_TRUE(game->open("ColourBlockFixture"));
  game->frame();
  auto* board = Tessaro::PuzzleModule::Instance.get();
  if (board) board->InitPartsColorBlock();
  game->frame();
  return board;
}

Tessaro::GamePage* PuzzleGame::page() const { return Tessaro::GamePage::instance.get(); }

Node* PuzzleGame::piece(Tessaro::PuzzleModule& board, int i) const {
  // An index outside the list throws, a negative one too because the cast makes it huge. An
  // emptied slot gives null.
  auto* r = board.Parts.at(size_t(i)).get();
  return r ? r->node() : nullptr;
}

}  // namespace puzzletest
