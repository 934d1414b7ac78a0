// The level chooser: the entry counter and its interstitial, the two grids and their 0-based
// buttons, the mode toggles, the arrow chooser's wrap, and look-ups that never leave the albums.
#include "platform/render/image.h"
#include "platform/ui/control_lookup.h"
#include "platform/ui/button.h"
#include "platform/ui/toggle.h"
#include "puzzle_game.h"
#include "puzzles/curr_level.h"
#include "puzzles/level_manager.h"
#include "puzzles/level_select.h"
#include "puzzles/level_select1.h"
#include "puzzles/mode_btn.h"
#include "puzzles/puzzle_design.h"
#include "puzzles/select_level.h"
#include "puzzles/theme_select.h"

namespace puzzletest {
namespace {

using Tessaro::Config;
using Tessaro::GameMode;

// Registers a stub GamePage before each test, so choosing a level can be checked by which screen
// is on without cutting a real puzzle.
struct Chooser : PuzzleGame {
  void SetUp() override {
    PuzzleGame::SetUp();
    addStubScreen("GamePage");
  }
  // Looks the component up afresh on each call, so it follows a reopened screen. The found node is
  // used unchecked: LevelSelect must already be open.
  Tessaro::LevelSelect* chooser() { return find("LevelSelect")->get<Tessaro::LevelSelect>(); }
  // The default of -1 tells a counter that was never stored from one that was.
  int adCount() { return int(game->game().store().getInt("adCount", -1)); }
};

TEST_F(Chooser, EveryThirdEntryAfterTheFirstThreeAsksForAnInterstitial) {
  // Each pair is the counter stored after that entry and the total of ShowInt calls so far. The
  // fourth entry finds 3, starts again at 1 and makes the first request; the seventh does the same
  // for the second.
  const std::pair<int, size_t> entries[] = {{1, 0}, {2, 0}, {3, 0}, {1, 1}, {2, 1}, {3, 1}, {1, 2}};
  for (auto [stored, asked] : entries) {
    ASSERT_TRUE(game->open("LevelSelect"));
    EXPECT_EQ(adCount(), stored);
    EXPECT_EQ(host().count("ShowInt"), asked);
  }
  EXPECT_EQ(host().calls().back(), (engine::RecordingHost::Call{"ShowInt", 1}));
}

TEST_F(Chooser, TheGridsHoldTwentyButtonsEachCountedFromZero) {
  // The mode has to be set before the screen opens, since the opening screen picks its visible
  // grid and lit toggle from it.
  Config::sharedConfig().GameMode = GameMode::ColorBlock;
  ASSERT_TRUE(game->open("LevelSelect"));
  game->frame();
  for (auto* content : {chooser()->content1.get(), chooser()->content2.get()}) {
    ASSERT_EQ(content->childCount(), 20u);
    for (int i = 0; i < 20; ++i) {
      auto* c = content->child(size_t(i))->get<Tessaro::CurrLevel>();
      // Buttons run through album 0 and then album 1, ten levels each: button 13 is album 13 / 10
      // = 1, level 13 % 10 = 3.
      EXPECT_EQ(c->currentTheme, i / 10);
      EXPECT_EQ(c->currentLevel, i % 10);
    }
  }
  auto* levels = Tessaro::LevelManager::Instance.get();
  EXPECT_EQ(chooser()->content1->child(13)->child(0)->child(0)->get<engine::Image>()->sprite,
            levels->ClassicAlbums[1].Levels[3].Pic);
  EXPECT_FALSE(chooser()->PuzzleScroll->activeSelf());
  EXPECT_TRUE(chooser()->DrawScroll->activeSelf());
  EXPECT_TRUE(chooser()->DrawToggle->isOn());
  // The first colour-block button opens album 0, level 0.
  auto* first = chooser()->content2->child(0)->get<Tessaro::CurrLevel>();
  // Clicks the real control instead of calling LoadGamePage, so the button's connection to its
  // handler is tested too.
  ASSERT_TRUE(engine::clickControl(game->engine(), static_cast<engine::Component&>(*first->btn_Select.get())));
  game->frame();
  EXPECT_EQ(Config::sharedConfig().CurrentTheme, 0);
  EXPECT_EQ(Config::sharedConfig().CurrentLevel, 0);
  EXPECT_TRUE(on("GamePage"));
}

TEST_F(Chooser, InCakeModeNothingIsSwitchedAndALevelOpensTheCakePage) {
  Config::sharedConfig().GameMode = GameMode::CakeMode;
  ASSERT_TRUE(game->open("LevelSelect"));
  game->frame();
  // Neither the classic nor the colour-block case applies, so both grids stay active and neither
  // toggle is lit.
  EXPECT_TRUE(chooser()->PuzzleScroll->activeSelf());
  EXPECT_TRUE(chooser()->DrawScroll->activeSelf());
  EXPECT_FALSE(chooser()->PuzzleToggle->isOn());
  EXPECT_FALSE(chooser()->DrawToggle->isOn());
  // The button belongs to the same grid as in classic mode; the configured mode alone sends it to
  // CakePage instead of GamePage.
  chooser()->content1->child(5)->get<Tessaro::CurrLevel>()->LoadGamePage();
  game->frame();
  EXPECT_TRUE(on("CakePage"));
}

TEST_F(Chooser, TheModeTogglesSwitchGridModeAndTitle) {
  ASSERT_TRUE(game->open("LevelSelect"));
  auto* draw = find("Draw")->get<Tessaro::ModeBtn>();
  auto* puzzle = find("Puzzle")->get<Tessaro::ModeBtn>();
  EXPECT_TRUE(puzzle->isBig);
  EXPECT_FALSE(draw->isBig);
  // Only Draw is clicked. Puzzle's sprite and size change because the group turns it off and its
  // own handler hears that.
  ASSERT_TRUE(engine::clickControl(game->engine(), static_cast<engine::Component&>(*draw->toggle.get())));
  EXPECT_EQ(Config::sharedConfig().GameMode, GameMode::ColorBlock);
  EXPECT_TRUE(chooser()->DrawScroll->activeSelf());
  EXPECT_FALSE(chooser()->PuzzleScroll->activeSelf());
  EXPECT_EQ(draw->title->sprite, draw->drawSprite);
  EXPECT_EQ(draw->node()->get<engine::Image>()->sprite, draw->spriteOn);
  EXPECT_EQ(puzzle->node()->get<engine::Image>()->sprite, puzzle->spriteOff);  // switched off by the group
  EXPECT_FALSE(puzzle->isBig);
  // On again while it already shows "on": the sprite is not set again.
  const int sets = draw->spriteSets;
  // A grouped toggle that is tapped while on reports on again, so the handler must cope with a
  // repeat. Calling it directly imitates that, and spriteSets shows whether the sprite was
  // assigned.
  draw->OnToggleClick(*draw->toggle.get(), true);
  EXPECT_EQ(draw->spriteSets, sets);
}

TEST_F(Chooser, TheArrowChooserWrapsAtBothEndsAndStaysInsideTheAlbums) {
  ASSERT_TRUE(game->open("LevelSelect"));
  // The arrows show their result in `image`, so the test supplies one of its own to read the
  // sprite from.
  auto* image = game->engine().createRoot("Arrow")->add<engine::Image>();
  chooser()->image = image;
  Config& c = Config::sharedConfig();
  struct Case {
    int level;
    bool next;
    int after;
  };
  // The arrows count levels from 1 to 10, unlike the grid buttons: next from 10 gives 1, and last
  // from 1 gives 10.
  const Case cases[] = {{10, true, 1}, {1, false, 10}, {4, true, 5}, {4, false, 3}};
  for (const Case& k : cases) {
    c.CurrentTheme = 2;
    c.CurrentLevel = k.level;
    k.next ? chooser()->GoNext() : chooser()->GoLast();
    EXPECT_EQ(c.CurrentLevel, k.after);
    // Theme and level are both counted from one here, so theme 2 is album index 1, and level 5 is
    // Levels[4].
    EXPECT_EQ(image->sprite, Tessaro::LevelManager::Instance->ClassicAlbums[1].Levels[size_t(k.after - 1)].Pic);
  }
  // A theme of 0 left by the grid would read album −1: the first album is shown instead, and logged.
  c.CurrentTheme = 0;
  c.CurrentLevel = 1;
  // The level still advances from 1 to 2, which is index 1, while the album index 0 − 1 = −1 is
  // brought up to 0.
  chooser()->GoNext();
  EXPECT_EQ(image->sprite, Tessaro::LevelManager::Instance->ClassicAlbums[0].Levels[1].Pic);
  EXPECT_TRUE(logged("album -1 is outside the catalogue"));
}

TEST_F(Chooser, LookUpsBringAnIndexPastEitherEndToTheNearestLevel) {
  ASSERT_TRUE(game->open("LevelSelect"));
  auto* levels = Tessaro::LevelManager::Instance.get();
  struct Case {
    int album, level, wantAlbum, wantLevel;
  };
  // Album and level are limited separately: {2, 10} becomes album 1, level 9, while {-1, 3}
  // changes only its album and keeps level 3.
  const Case cases[] = {{0, 0, 0, 0}, {1, 9, 1, 9}, {-1, 3, 0, 3}, {2, 10, 1, 9}, {1, -1, 1, 0}};
  for (const Case& k : cases)
    EXPECT_EQ(levels->classicLevel(k.album, k.level), &levels->ClassicAlbums[size_t(k.wantAlbum)].Levels[size_t(k.wantLevel)]);
  // Colour-block albums run to the cake album (7), with empty albums between it and the pictures.
  const Case blocks[] = {{0, 0, 0, 0}, {1, 9, 1, 9}, {-1, 3, 0, 3}, {9, 10, 7, 1}, {1, -1, 1, 0}};
  // The album is settled first and its own size then limits the level: {9, 10} goes to album 7,
  // which ends at index 1, not 9.
  for (const Case& k : blocks)
    EXPECT_EQ(levels->colorBlockLevel(k.album, k.level),
              &levels->ColorBlockAlbums[size_t(k.wantAlbum)].Levels[size_t(k.wantLevel)]);
  // Album 2 is within range but has no levels. The look-up returns null instead of moving to a
  // neighbouring album, so callers must expect null.
  EXPECT_EQ(levels->colorBlockLevel(2, 0), nullptr);
  // A manager without albums has no nearest level to offer: look-ups give null and counts give 0.
  Tessaro::LevelManager empty;
  EXPECT_EQ(empty.classicLevel(0, 0), nullptr);
  EXPECT_EQ(empty.classicLevelCount(1), 0);
}

TEST_F(Chooser, TheSmallerChoosersSetTheConfigurationAndGoWhereTheySay) {
  ASSERT_TRUE(game->open("ThemeSelect"));
  find("ThemeSelect")->get<Tessaro::ThemeSelect>()->GoLevelSelect(1);
  EXPECT_EQ(Config::sharedConfig().CurrentTheme, 1);
  // The change of screen is delayed: ThemeSelect is still on after 0.45 s and gone by 0.55 s,
  // whereas the configuration is set at once.
  game->runFor(0.45);
  EXPECT_TRUE(on("ThemeSelect"));
  game->runFor(0.1);
  EXPECT_TRUE(on("LevelSelect"));
  ASSERT_TRUE(game->open("ThemeSelect"));
  // This chooser sits on the ThemeSelect screen as well. It stores the level number as given and
  // changes screen within a frame.
  find("SelectLevel")->get<Tessaro::SelectLevel>()->GoGamePage(7);
  game->frame();
  EXPECT_EQ(Config::sharedConfig().CurrentLevel, 7);
  EXPECT_TRUE(on("GamePage"));
  ASSERT_TRUE(game->open("ThemeSelect"));
  find("ThemeSelect")->get<Tessaro::ThemeSelect>()->GoBack();
  game->runFor(0.6);
  EXPECT_TRUE(on("Menu"));
}

TEST_F(Chooser, TheAlbumStripLaysOneTilePerLevelOfTheAlbumCountedFromOne) {
  // Builds a minimal screen around the strip. The template and parent are assigned only after
  // add() returns, so the tiles can be laid no earlier than that; the frame run after opening
  // gives the strip time to do it.
  game->engine().screens().add("Strip", [](engine::Engine& e) {
    Tessaro::addLevelManager(e);
    engine::Node* tile = e.makeTemplate("albumTile");
    tile->add<engine::Image>();
    auto* strip = e.createRoot("Strip")->add<Tessaro::LevelSelect1>();
    strip->albumPrefab = tile;
    strip->gameobjectParent = e.createRoot("Tiles");
  });
  // Themes count from one here, so 2 selects album index 1 with its ten levels.
  Config::sharedConfig().CurrentTheme = 2;
  ASSERT_TRUE(game->open("Strip"));
  game->frame();
  EXPECT_EQ(Config::sharedConfig().NLevelsInTheme, 10);
  EXPECT_TRUE(logged("count =10"));
  EXPECT_TRUE(logged("width=3990"));
  engine::Node* strip = find("Tiles");
  ASSERT_EQ(strip->childCount(), 10u);
  EXPECT_EQ(strip->child(0)->name, "album0");
  // Positions are measured from the strip's left end, half of 3990 left of centre. The first tile
  // has its own offset, 260 − 1995 = −1735; tile 3 follows the spacing, 386 × 3 − 1995 = −837.
  EXPECT_FLOAT_EQ(strip->child(0)->localPosition().x, 260 - 3990.0f / 2);
  EXPECT_FLOAT_EQ(strip->child(3)->localPosition().x, 386 * 3 - 3990.0f / 2);
  EXPECT_EQ(strip->child(3)->get<engine::Image>()->sprite, Tessaro::LevelManager::Instance->ClassicAlbums[1].Levels[3].Pic);
}

}  // namespace
}  // namespace puzzletest
