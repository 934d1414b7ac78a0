// The victory screen: the finished picture, the celebration's seven waves of three, pops, and
// the next level wrapping the albums.
#include "platform/anim/animator.h"
#include "platform/anim/easing.h"
#include "platform/audio/recording_backend.h"
#include "platform/render/image.h"
#include "puzzle_game.h"
#include "puzzles/ballon.h"
#include "puzzles/level_manager.h"
#include "puzzles/success_efect.h"
#include "puzzles/vectory.h"

namespace puzzletest {
namespace {

using Tessaro::Config;
using Tessaro::GameMode;
using Tessaro::SuccessEfect;

// This SetUp replaces the base one, so the large default game is never made. Tests that loop over
// cases call fresh() again to start each case with a new game, which ends every node and reference
// taken from the old one.
struct Victory : PuzzleGame {
  // A small screen: these tests run the celebration for many seconds of frames.
  void SetUp() override { fresh(); }
  // The stub takes the place of the real game page, so going on to the next level changes the
  // configuration and the screen name without loading a level.
  void fresh(int width = 135, int height = 240) {
    makeGame(width, height);
    addStubScreen("GamePage");
  }
  // A failed ASSERT leaves only this helper; the calling test carries on.
  void openVictory() {
    ASSERT_TRUE(game->open("Vectory"));
    ASSERT_NE(SuccessEfect::instance.get(), nullptr);
  }
  // The screen open with no celebration of its own: the test starts one.
  SuccessEfect& quietVictory() {
    openVictory();
    // Opening the screen starts a routine that celebrates after half a second. Stopped before any
    // frame has run, it spawns nothing, and a direct celebrate() then brings its first wave by the
    // next frame.
    find("Vectory")->get<Tessaro::Vectory>()->stopAllRoutines();
    return *SuccessEfect::instance;
  }
  std::vector<engine::Node*> objects() {
    std::vector<engine::Node*> out;
    for (auto& c : find("Celebration")->children())
      if (!c->destroyPending()) out.push_back(c.get());
    return out;
  }
};

TEST_F(Victory, TwentyOneObjectsOfOneKindRiseInSevenWavesFromHalfASecond) {
  openVictory();
  // Wave k, counted from 0, comes at 0.5 + k seconds and brings the total to 3 (k + 1): at 3.55 s
  // four waves make 12. Most pairs look 0.05 s before or after a wave. The last one shows that no
  // eighth wave follows and that nothing has gone by 9 s.
  const std::pair<double, size_t> counts[] = {{0.45, 0}, {0.55, 3}, {1.45, 3}, {1.55, 6}, {3.55, 12}, {6.45, 18},
                                              {6.55, 21}, {9.0, 21}};
  double t = game->engine().clock().time();
  for (auto [at, n] : counts) {
    // The times count from the opening, so each step runs only what is left. Rounding to whole
    // frames then does not add up from row to row.
    game->runFor(at - (game->engine().clock().time() - t));
    EXPECT_EQ(objects().size(), n) << "at " << at << " s";
  }
  // The screen picks the kind itself, so the allowed names depend on what it picked.
  const auto kind = SuccessEfect::instance->lastKind;
  const std::vector<std::string> names = kind == SuccessEfect::Kind::Balloons ? std::vector<std::string>{"HotBallon0", "HotBallon1", "HotBallon2"}
                                         : kind == SuccessEfect::Kind::Rockets ? std::vector<std::string>{"redrocket", "bluerocket", "purplerocket"}
                                                                               : std::vector<std::string>{"bubble"};
  for (engine::Node* o : objects())
    EXPECT_NE(std::find(names.begin(), names.end(), o->name), names.end()) << o->name;
}

TEST_F(Victory, EachKindSpawnsItsOwnObjectsBelowTheScreenAndSendsThemUp) {
  for (auto kind : {SuccessEfect::Kind::Balloons, SuccessEfect::Kind::Bubbles, SuccessEfect::Kind::Rockets}) {
    SCOPED_TRACE(int(kind));
    fresh();
    SuccessEfect& fx = quietVictory();
    fx.celebrate(kind);
    game->frame();
    const auto first = objects();
    ASSERT_EQ(first.size(), 3u);
    std::vector<float> startX;
    for (size_t i = 0; i < 3; ++i) {
      engine::Node* o = first[i];
      startX.push_back(o->worldPosition().x);
      // Exact equality holds because the objects have not begun to rise in the frame that spawns
      // them.
      EXPECT_FLOAT_EQ(o->localPosition().y, -1000);
      if (kind == SuccessEfect::Kind::Balloons) EXPECT_EQ(o->name, "HotBallon" + std::to_string(i));
      if (kind == SuccessEfect::Kind::Rockets) EXPECT_EQ(o->name, std::vector<std::string>({"redrocket", "bluerocket", "purplerocket"})[i]);
      if (kind == SuccessEfect::Kind::Bubbles) {
        auto* img = o->get<engine::Image>();
        EXPECT_TRUE(img->sprite == fx.bubbles[0] || img->sprite == fx.bubbles[1]);
      }
    }
    // More waves arrive during these two seconds, so the checks below use the three nodes kept
    // from the first one.
    game->runFor(2);
    // The plain balloon drifts right, every other object left, as they rise.
    for (size_t i = 0; i < 3; ++i) {
      const bool right = kind == SuccessEfect::Kind::Balloons && i == 0;
      EXPECT_EQ(first[i]->worldPosition().x > startX[i], right) << i;
      EXPECT_GT(first[i]->localPosition().y, -1000);
    }
  }
}

TEST_F(Victory, ObjectsRiseForAMinuteTowardsThreeHalfScreenHeights) {
  SuccessEfect& fx = quietVictory();
  fx.celebrate(SuccessEfect::Kind::Balloons);
  game->frame();
  engine::Node* plain = objects()[0];
  engine::Node* blue = objects()[1];
  const engine::Vector3 a = plain->worldPosition(), b = blue->worldPosition();
  const double t0 = game->engine().clock().time();
  // The extra sixtieth is the one frame the tween is ahead of t0. The eased share is 1 - 2^(-10
  // x), and x = 0.1 gives 0.5, so each balloon should have drifted about 50 of its 100 units.
  game->runFor(6);
  // A minute-long tween eased out: half the way after six seconds.
  const float k = float(engine::easeOutExpo((game->engine().clock().time() - t0 + 1.0 / 60) / 60));
  // 240 is the default height in fresh() and must change with it. The division is between
  // integers: 240 gives 360, while an odd height such as 135 would give 201, not 202.5.
  const float top = 3 * (240 / 2);  // whole-number half of the screen height
  EXPECT_NEAR(plain->worldPosition().x, a.x + 100 * k, 2);
  EXPECT_NEAR(blue->worldPosition().x, b.x - 100 * k, 2);
  EXPECT_NEAR(plain->worldPosition().y, a.y + (top - a.y) * k, 25);
}

TEST_F(Victory, APopHidesThePictureAndEndsTheObjectAfterSevenTenthsOfASecond) {
  SuccessEfect& fx = quietVictory();
  fx.celebrate(SuccessEfect::Kind::Balloons);
  game->runFor(1.1);  // two waves: two blue balloons
  std::vector<engine::Node*> blue;
  for (engine::Node* o : objects())
    if (o->name == "HotBallon1") blue.push_back(o);
  ASSERT_EQ(blue.size(), 2u);
  // One effect node serves all blue balloons, which is why a second pop moves it and the first
  // pop's timer can hide it early.
  engine::Node* effect = fx.hotBallon2Effect.get();
  blue[0]->get<Tessaro::Ballon>()->HotBallonEffect();
  EXPECT_FALSE(blue[0]->get<engine::Image>()->enabled);
  EXPECT_TRUE(effect->activeSelf());
  EXPECT_EQ(effect->worldPosition(), blue[0]->worldPosition());
  // A Ref turns false once its node is destroyed, while a plain pointer could not be tested after
  // that.
  engine::Ref<engine::Node> first = blue[0], second = blue[1];
  game->runFor(0.3);
  blue[1]->get<Tessaro::Ballon>()->HotBallonEffect();
  EXPECT_EQ(effect->worldPosition(), blue[1]->worldPosition());  // the shared node jumps to the second
  // This is 0.65 s after the first pop, just short of its end. At 0.75 s the first balloon is gone
  // and the second, popped 0.3 s later, is only 0.45 s into its own wait; the last run takes it to
  // 0.85 s.
  game->runFor(0.35);
  EXPECT_TRUE(first);
  game->runFor(0.1);  // 0.75 s after the first pop
  EXPECT_FALSE(first);
  EXPECT_FALSE(effect->activeSelf());  // the first pop's timer hides it
  EXPECT_TRUE(second);
  game->runFor(0.4);
  EXPECT_FALSE(second);
}

TEST_F(Victory, ThePlainPopStopsThePopAnimationThenEndsTheObject) {
  SuccessEfect& fx = quietVictory();
  fx.celebrate(SuccessEfect::Kind::Rockets);
  game->frame();
  engine::Node* rocket = objects()[0];
  // The test adds its own animator with the flag already on, so that the pop switching it off can
  // be seen.
  auto* anim = rocket->add<engine::Animator>();
  anim->setBool("play", true);
  engine::Ref<engine::Node> alive = rocket;
  rocket->get<Tessaro::Ballon>()->ballon();
  bool exploded = false;
  for (auto& e : game->game().recordingSound()->events()) exploded |= e.clip.find("explode") != std::string::npos;
  EXPECT_TRUE(exploded);
  game->runFor(0.1);
  EXPECT_FALSE(anim->getBool("play"));
  // The object must still be there 0.9 s after the pop and gone at 1.0 s, a longer wait than the
  // 0.7 s of HotBallonEffect.
  game->runFor(0.8);
  EXPECT_TRUE(alive);
  game->runFor(0.1);
  EXPECT_FALSE(alive);
}

TEST_F(Victory, ShowsTheSolvedPictureOfItsMode) {
  for (auto mode : {GameMode::Classic, GameMode::ColorBlock}) {
    // The mode, theme and level are set after the new game, whose fresh run would replace them,
    // and before the opening, which chooses the picture. Theme and level are not 0, so a picture
    // taken from the first entry would fail.
    fresh();
    Config::sharedConfig().GameMode = mode;
    Config::sharedConfig().CurrentTheme = 1;
    Config::sharedConfig().CurrentLevel = 4;
    openVictory();
    auto* v = find("Vectory")->get<Tessaro::Vectory>();
    auto* levels = Tessaro::LevelManager::Instance.get();
    if (mode == GameMode::Classic) {
      EXPECT_EQ(v->img_classic->sprite, levels->ClassicAlbums[1].Levels[4].Pic);
      EXPECT_FALSE(v->img_Color->node()->activeSelf());
    } else {
      EXPECT_EQ(v->img_Color->sprite, levels->ColorBlockAlbums[1].Levels[4].Pic);
      EXPECT_FALSE(v->img_classic->node()->activeSelf());
    }
  }
}

TEST_F(Victory, NextLevelStepsThroughTheAlbumAndWrapsToTheOtherAlbum) {
  struct Case {
    int theme, level, nextTheme, nextLevel;
  };
  // Levels run from 0 to 9. Below 9 only the level moves on. From 9 upwards it returns to 0 and
  // the theme changes: 1 goes to 0, and each other theme listed, even 2 or 3, goes to 1.
  const Case cases[] = {{0, 0, 0, 1}, {0, 8, 0, 9}, {1, 9, 0, 0}, {0, 9, 1, 0}, {2, 9, 1, 0}, {3, 9, 1, 0},
                        {1, 10, 0, 0}};  // a level past the end (a 1-based chooser's 10) wraps too
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.theme) + "/" + std::to_string(c.level));
    fresh();
    Config::sharedConfig().CurrentTheme = c.theme;
    Config::sharedConfig().CurrentLevel = c.level;
    openVictory();
    find("Vectory")->get<Tessaro::Vectory>()->GoNextLevel();
    game->frame();
    EXPECT_EQ(Config::sharedConfig().CurrentTheme, c.nextTheme);
    EXPECT_EQ(Config::sharedConfig().CurrentLevel, c.nextLevel);
    EXPECT_TRUE(on("GamePage"));
  }
}

TEST_F(Victory, AWideScreenShrinksTheFrameAndCakeModeGoesBackToTheCakePage) {
  // The frame shrinks to 0.9 at a ratio of 1.896 but keeps its full size at 240 / 135, about
  // 1.778, so the limit lies between the two.
  fresh(256, 135);  // 1.896
  openVictory();
  EXPECT_FLOAT_EQ(find("bg")->localScale().x, 0.9f);
  fresh(240, 135);
  openVictory();
  EXPECT_FLOAT_EQ(find("bg")->localScale().x, 1.0f);
  // The cakes count from 1 in their own album (two bundled): the next cake, then the first again.
  for (auto [level, next] : {std::pair{1, 2}, std::pair{2, 1}, std::pair{9, 1}}) {
    SCOPED_TRACE(level);
    Config::sharedConfig().GameMode = GameMode::CakeMode;
    Config::sharedConfig().CurrentTheme = 8;
    Config::sharedConfig().CurrentLevel = level;
    openVictory();
    EXPECT_FALSE(find("bg")->activeSelf());
    EXPECT_FALSE(find("shine")->activeSelf());
    find("Vectory")->get<Tessaro::Vectory>()->GoNextLevel();
    game->frame();
    EXPECT_TRUE(on("CakePage"));
    EXPECT_EQ(Config::sharedConfig().CurrentLevel, next);
  }
  EXPECT_FALSE(logged("outside the catalogue"));
}

}  // namespace
}  // namespace puzzletest
