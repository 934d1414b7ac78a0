// The cake page on its real screen and levels: the choices, the piping, the cake board's homes.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/image.h"
#include "platform/render/sprite_renderer.h"
#include "puzzle_game.h"
#include "puzzles/cake_page.h"
#include "puzzles/puzzle_common.h"
#include "puzzles/puzzle_screens.h"
#include "puzzles/scene_blocks.h"
#include "puzzles/tessaro_config.h"

namespace {

using namespace engine;
using Tessaro::CakePage;
using Tessaro::Config;
using Tessaro::SceneBlocks;

struct Cake : puzzletest::PuzzleGame {
  // A small screen of the upright shape: the page's seconds of animation run quicker.
  void SetUp() override { makeGame(270, 480); }
  CakePage* openCake(int level) {
    game->engine().screens().add("CakePage", Tessaro::buildCakePage);  // the fixture stubs it
    Config::sharedConfig().CurrentLevel = level;
    EXPECT_TRUE(game->open("CakePage"));
    game->frame(2);
    return CakePage::instance.get();
  }
  int shownBlobs(CakePage& p) const {
    int n = 0;
    for (size_t i = 0; i < p.cream->childCount(); ++i) n += p.cream->child(i)->activeSelf();
    return n;
  }
  // Cake 1 and cream 1 chosen, piped, and the board built; returns the board.
  SceneBlocks* decorate(CakePage& p) {
    p.SelectCake(1);
    game->runFor(6.5);
    p.SelectCream(1);
    game->runFor(0.7 + 13 * 0.3 + 1);
    return SceneBlocks::Instance.get();
  }
  Node* piece(SceneBlocks& b, int i) { return b.Parts.at(size_t(i))->node(); }
  void dropAt(SceneBlocks& b, int d, Vector3 at) {
    piece(b, d)->setWorldPosition(at);
    b.drop(d);
    game->frame();
  }
};

TEST_F(Cake, ThePageSetsCakeModeAndCountsLevelsInsideTheAlbums) {
  Config::sharedConfig().GameMode = Tessaro::GameMode::Classic;
  Config::sharedConfig().CurrentTheme = 1;
  openCake(1);
  const Config& c = Config::sharedConfig();
  EXPECT_EQ(c.GameMode, Tessaro::GameMode::CakeMode);
  EXPECT_EQ(c.CurrentTheme, 8);
  EXPECT_EQ(c.NLevelsInTheme, 2);  // the cake album's own levels, not an album past the end
}

TEST_F(Cake, ChoosingCakeTwoSendsTheOthersAwayAndTheBagsLandWhereTheCakesStood) {
  CakePage* p = openCake(1);
  ASSERT_NE(p, nullptr);
  Vector3 before[4];
  for (int i = 1; i <= 3; ++i) before[i] = find("Select" + std::to_string(i))->worldPosition();
  p->SelectCake(2);
  game->runFor(2.1);
  const Vector3 dish = p->CakeDish->worldPosition() + Vector3{212, 0, 0};
  EXPECT_NEAR(find("Select2")->worldPosition().x, dish.x, 1);
  EXPECT_NEAR(find("Select2")->worldPosition().y, dish.y, 1);
  for (int i : {1, 3}) EXPECT_NEAR(find("Select" + std::to_string(i))->worldPosition().x, before[i].x + 800, 1);
  game->runFor(5);
  for (int i = 1; i <= 3; ++i) {
    const Vector3 bag = find("BigSoother" + std::to_string(i))->worldPosition();
    EXPECT_NEAR(bag.x, before[i].x, 1) << i;
    EXPECT_NEAR(bag.y, before[i].y, 1) << i;
  }
  EXPECT_TRUE(find("cake")->child(0)->activeSelf());
}

TEST_F(Cake, TheBagVisitsEverySpotOnceAndPipesThirteenBlobsOrTwelveOnLevelTwo) {
  for (int level : {1, 2, 3}) {
    makeGame(270, 480);
    CakePage* p = openCake(level);
    ASSERT_NE(p, nullptr);
    p->SelectCake(1);
    game->runFor(6.5);
    p->SelectCream(3);
    const int expected = level == 2 ? 12 : 13;
    Node* bag = find("BigSoother3");
    // Where the bag stands each time a blob appears: the nearest spot, less the nozzle's offset.
    std::vector<int> visits;
    for (int f = 0; f < 300; ++f) {
      const int before = shownBlobs(*p);
      game->frame();
      if (shownBlobs(*p) == before) continue;
      const Vector3 at = bag->worldPosition() - Vector3{300 / 5.5f, 0, 0};
      int nearest = 0;
      float best = 1e9f;
      for (int k = 1; k <= 13; ++k) {
        const Vector3 spot = find("cream" + std::to_string(k))->worldPosition();
        const float dist = std::hypot(at.x - spot.x, at.y - spot.y);
        if (dist < best) best = dist, nearest = k;
      }
      EXPECT_LT(best, 20) << "blob " << visits.size();
      visits.push_back(nearest);
    }
    std::vector<int> order;
    for (int k = 1; k <= expected; ++k) order.push_back(k);
    EXPECT_EQ(visits, order) << "level " << level;
    EXPECT_EQ(shownBlobs(*p), expected) << "level " << level;
    EXPECT_EQ(p->cream->child(0)->get<Image>()->sprite, p->cream3);
  }
}

TEST_F(Cake, InterchangeablePiecesGoIntoEitherHomeAndATakenHomeSendsThePieceBack) {
  CakePage* p = openCake(1);
  SceneBlocks* b = decorate(*p);
  ASSERT_NE(b, nullptr);
  ASSERT_GE(b->nParts, 2);
  // The first block is the two cherries: either fits either cherry place.
  ASSERT_EQ(piece(*b, 0)->name.substr(piece(*b, 0)->name.size() - 2), piece(*b, 1)->name.substr(6));
  const Vector3 home0 = b->PartsPositions[0], home1 = b->PartsPositions[1];
  dropAt(*b, 1, home0 + Vector3{40, -30, 0});
  EXPECT_EQ(b->placedCount(), 1);
  EXPECT_EQ(piece(*b, 1)->worldPosition().x, home0.x);
  EXPECT_EQ(b->partContainer, std::vector<std::string>{piece(*b, 0)->name});
  // The sparkle shows for a moment where the piece landed, at every placement.
  Node* sparkle = p->particalEffect.get();
  ASSERT_NE(sparkle, nullptr);
  EXPECT_EQ(p->position.x, home0.x);
  EXPECT_TRUE(sparkle->activeSelf());
  EXPECT_NEAR(sparkle->worldPosition().x, home0.x + 80, 0.5);
  game->runFor(0.4);
  EXPECT_FALSE(sparkle->activeSelf());

  dropAt(*b, 0, home0 + Vector3{10, 10, 0});  // its own home, now taken
  EXPECT_EQ(b->placedCount(), 1);
  EXPECT_FALSE(b->isPlace);
  EXPECT_TRUE(logged("失败，回到原位"));
  dropAt(*b, 0, home1 + Vector3{0, 150, 0});  // the other home, on the tolerance's edge
  EXPECT_EQ(b->placedCount(), 2);
  EXPECT_TRUE(sparkle->activeSelf());
}

TEST_F(Cake, EveryBlockInTurnAndTheLastPieceOpensVectory) {
  game->engine().screens().add("Vectory", [](Engine& e) { e.createRoot("VectoryStub"); });
  CakePage* p = openCake(1);
  SceneBlocks* b = decorate(*p);
  ASSERT_NE(b, nullptr);
  const int n = b->nParts;
  ASSERT_EQ(n, 6);
  // The strawberries' homes lie 120 units apart: the second still goes into its own free home.
  for (int d = 0; d < n; ++d) {
    ASSERT_TRUE(piece(*b, d)->activeSelf()) << "piece " << d << " waits in the tray";
    if (d % 2 == 0 && d + 2 < n) EXPECT_FALSE(piece(*b, d + 2)->activeSelf()) << "the next block waits";
    dropAt(*b, d, b->PartsPositions[size_t(d)]);
    game->frame();
  }
  EXPECT_EQ(b->placedCount(), n);
  game->runFor(0.5);
  EXPECT_TRUE(on("Vectory"));
}

}  // namespace
