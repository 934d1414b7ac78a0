// The free-drawing screen: set-up, pens and their panels, strokes from press to release, stickers
// in the shared undo list, undo and clear with the delete pop-up, the back key, and what each pen
// leaves on the canvas.
#include <gtest/gtest.h>

#include "drawing/free_draw_controller.h"
#include "drawing_game.h"
#include "platform/render/image.h"
#include "platform/render/material.h"
#include "platform/render/stroke_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/control_lookup.h"

#include "colouring/stickers/stickers_controller.h"
#include "shell/wheel/circle_scroll_rect.h"

namespace drawingtest {
namespace {

using Pelanor::FreeDrawController;

// Within the renderer's rounding.
bool near(engine::Color32 a, engine::Color32 b) {
  // Each channel may be off by 2 either way, so a red of 253 accepts 251 to 255. Alpha is held to
  // the same limit.
  auto close = [](uint8_t x, uint8_t y) { return std::abs(int(x) - int(y)) <= 2; };
  return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b) && close(a.a, b.a);
}

// Every test here starts from a newly opened free-drawing screen. The controller pointer belongs
// to a node of that game, so it must not be used after another open or a TearDown.
struct FreeDraw : DrawingGame {
  FreeDrawController* fd = nullptr;
  void SetUp() override {
    open("FreeDraw");
    fd = controller<FreeDrawController>("FreeDrawController");
    // A fatal assertion inside open returns from open alone, so the controller needs its own check
    // before a test uses it.
    ASSERT_TRUE(fd);
  }
  bool shown(const engine::Ref<engine::Node>& n) { return n && n->activeSelf(); }
  void pen(const char* mode) { click("OnSelectMode", mode); }
  // A short wavy line in the middle of the canvas.
  void scribble(float y = 0) { stroke({{-150, y}, {-100, y + 20}, {-50, y - 10}, {0, y + 15}, {50, y}, {100, y + 10}}); }
  // Counts children that carry a stroke renderer, not history entries, so a discarded stroke whose
  // node stayed behind is noticed even when the undo list looks right.
  size_t strokesUnderHistoryBack() {
    size_t n = 0;
    for (const auto& child : fd->HistoryBack->children()) n += child->get<engine::StrokeRenderer>() != nullptr;
    return n;
  }
  // The canvas lies between the tool bar (above y = 380) and the pens (below y = -180).
  engine::Color32 shownAt(engine::Vector2 w) {
    // Takes a world point and turns it into a screen position, whose fraction is cut off to pick
    // one pixel.
    const engine::Vector2 s = game->toScreen(w);
    return game->pixel(int(s.x), int(s.y));
  }
};

TEST_F(FreeDraw, SetUpBuildsTheWheelsAndOpensWithTheColourPen) {
  EXPECT_TRUE(config().isPenAndStickerLoaded);
  EXPECT_EQ(config().curFreeDrawMode, FreeDrawMode::Color);
  EXPECT_EQ(fd->currentColor, (engine::Color32{253, 14, 50, 255}));  // "Scarlet", the first entry
  ASSERT_EQ(fd->colorCircleScrollRect->list_item.size(), 55u);
  // The template node itself serves as the first wheel entry, so the 55 entries include it. That
  // is why the tap below goes to a later entry.
  EXPECT_EQ(fd->colorCircleScrollRect->list_item[0]->node(), fd->ColorTemplate.get());
  ASSERT_FALSE(fd->stickerSprites.empty());
  EXPECT_EQ(fd->stickCircleScrollRect->list_item.size(), fd->stickerSprites.size());
  EXPECT_TRUE(shown(fd->colorSelectPanel));
  EXPECT_FALSE(shown(fd->stickSelectPanel));
  EXPECT_FALSE(shown(fd->loading));
  EXPECT_EQ(fd->currentOrder, 10);
  // A clone's tap names the clone, with the button sound.
  const size_t before = sounds(kButtonClip);
  engine::Node* tangerine = fd->colorCircleScrollRect->list_item[2]->node();
  ASSERT_TRUE(engine::clickControl(game->engine(), *tangerine->get<engine::Button>()));
  EXPECT_EQ(fd->currentColor, (engine::Color32{255, 153, 128, 255}));
  EXPECT_GT(sounds(kButtonClip), before);
}

TEST_F(FreeDraw, SelectModeSetsPanelsPointerAndBackground) {
  struct Case {
    const char* name;
    FreeDrawMode mode;
    bool colours, stickers, pointer, magicBackground;
  };
  // The screen opens in Color, so that mode comes last: by then Eraser has hidden the colour panel
  // and the pointer, and selecting Color has to bring both back.
  const Case cases[] = {{"Sticker", FreeDrawMode::Sticker, false, true, true, false},
                        {"Magic", FreeDrawMode::Magic, false, false, false, true},
                        {"Eraser", FreeDrawMode::Eraser, false, false, false, true},
                        {"WaterColor", FreeDrawMode::WaterColor, true, false, true, false},
                        {"Color", FreeDrawMode::Color, true, false, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t clicks = sounds(kButtonClip);
    fd->OnSelectMode(c.name);
    EXPECT_EQ(config().curFreeDrawMode, c.mode);
    EXPECT_EQ(shown(fd->colorSelectPanel), c.colours);
    EXPECT_EQ(shown(fd->stickSelectPanel), c.stickers);
    EXPECT_EQ(shown(fd->pointer), c.pointer);
    EXPECT_EQ(shown(fd->magicModeBG), c.magicBackground);
    game->frame();
    EXPECT_EQ(sounds(kButtonClip), clicks + 1);
  }
  // Magic is the starting state for the bad names because its panels, pointer and background all
  // differ from Color's. A name that wrongly fell back to Color would fail several of the checks
  // below.
  fd->OnSelectMode("Magic");
  game->frame();
  // Names must match in full: these try a different case, a different spelling, a word that is no
  // mode, an empty name, a number and a trailing space. None may change the mode or play the
  // click.
  for (const char* unknown : {"magic", "Colour", "Fill", "", "1", "Color "}) {
    SCOPED_TRACE(unknown);
    const size_t clicks = sounds(kButtonClip);
    fd->OnSelectMode(unknown);
    game->frame();
    EXPECT_EQ(config().curFreeDrawMode, FreeDrawMode::Magic);
    EXPECT_FALSE(shown(fd->colorSelectPanel));
    EXPECT_FALSE(shown(fd->pointer));
    EXPECT_TRUE(shown(fd->magicModeBG));
    EXPECT_EQ(sounds(kButtonClip), clicks);
  }
}

TEST_F(FreeDraw, ADragDrawsAStrokeInThePensColourAndATapLeavesNothing) {
  struct Case {
    const char* mode;
    bool takesChosenColour;
  };
  // Set directly on the controller, so the two pens that take the chosen colour can be told from
  // the two that keep their template's colour.
  fd->currentColor = {20, 200, 90, 255};
  for (const Case c : {Case{"Color", true}, Case{"WaterColor", true}, Case{"Magic", false}, Case{"Eraser", false}}) {
    SCOPED_TRACE(c.mode);
    pen(c.mode);
    // The history is not cleared between pens, so order and length are read afresh each round: the
    // first pen starts at order 10 with no steps, the second at 11 with one, and so on.
    const int order = fd->currentOrder;
    const size_t steps = fd->HistoryOperations.size();
    // A tap, and a press whose moves stay within minPointDistance: one position each, thrown away.
    game->tapWorld({0, 50});
    // The moves end about 2, 2.8 and 3.2 units from the press.
    stroke({{0, 50}, {2, 50}, {2, 52}, {3, 51}});
    game->frame();
    EXPECT_EQ(fd->HistoryOperations.size(), steps);
    EXPECT_EQ(fd->currentOrder, order);
    EXPECT_EQ(strokesUnderHistoryBack(), steps);
    EXPECT_FALSE(fd->isDrawing);

    scribble();
    ASSERT_EQ(fd->HistoryOperations.size(), steps + 1);
    EXPECT_EQ(fd->currentOrder, order + 1);
    auto* line = fd->HistoryOperations.back()->get<engine::StrokeRenderer>();
    ASSERT_TRUE(line);
    EXPECT_GT(line->positionCount(), 1u);
    // The stroke takes the order that was current when it began, and keeping it raises the
    // counter. The first one gets 10 and leaves 11 for the next, so later strokes lie on top.
    EXPECT_EQ(line->sortingOrder(), order);
    EXPECT_EQ(line->startWidth, 20);
    // The mode is a C string, so it is turned into a std::string to compare the text and not the
    // pointers.
    const engine::StrokeRenderer* templ = c.mode == std::string("Color")        ? fd->colorLine.get()
                                          : c.mode == std::string("WaterColor") ? fd->waterColorLine.get()
                                          : c.mode == std::string("Magic")      ? fd->magicLine.get()
                                                                                : fd->eraserLine.get();
    EXPECT_EQ(line->material.kind, templ->material.kind);
    const engine::Color expected = c.takesChosenColour ? fd->currentColor.toColor() : templ->startColor;
    EXPECT_EQ(line->startColor, expected);
    EXPECT_EQ(line->endColor, expected);
  }
}

TEST_F(FreeDraw, OnlyTheFirstFingerDraws) {
  pressW({-100, 0});
  moveW({-50, 10});
  pressW({100, 100}, 1);  // a second finger lands and moves: no stroke of its own
  moveW({150, 120}, 1);
  moveW({200, 100}, 1);
  moveW({0, 0});
  moveW({50, 20});
  releaseW({200, 100}, 1);
  // Lifting the second finger must not finish the stroke of the first, which is still down and
  // goes on to (100, 0).
  ASSERT_TRUE(fd->isDrawing);
  moveW({100, 0});
  releaseW({100, 0});
  ASSERT_EQ(fd->HistoryOperations.size(), 1u);
  auto* line = fd->HistoryOperations[0]->get<engine::StrokeRenderer>();
  // The first finger never goes above y = 20 and the second never below y = 100, so a limit of 40
  // separates their points clearly.
  for (const auto& p : line->positions()) EXPECT_LT(p.y, 40) << "the second finger's points are not in the stroke";
}

TEST_F(FreeDraw, ATouchThatStartsOnAButtonDrawsNothing) {
  engine::Node* undo = game->engine().find("Canvas/TopBar/UndoBtn");
  ASSERT_TRUE(undo);
  const engine::Vector2 onButton = engine::screenPointOfNode(game->engine(), *undo);
  game->press(onButton);
  // The drag runs 400 pixels down from the undo button and well onto the canvas. Where the touch
  // began decides, not where it is now, so even the moves over the paper draw nothing.
  for (float y = 0; y <= 400; y += 40) game->move(onButton - engine::Vector2{0, y});
  game->release(onButton - engine::Vector2{0, 400});
  EXPECT_TRUE(fd->HistoryOperations.empty());
  EXPECT_EQ(strokesUnderHistoryBack(), 0u);
}

TEST_F(FreeDraw, StickersJoinTheUndoListInEveryPenButOnlyStickerModeStopsStrokes) {
  auto* layer = fd->stickersHolder->get<Pelanor::StickersController>();
  ASSERT_TRUE(layer);
  pen("Sticker");
  scribble();
  EXPECT_TRUE(fd->HistoryOperations.empty());
  EXPECT_EQ(strokesUnderHistoryBack(), 0u);

  pen("Color");
  scribble(150);
  // The sticker is held as a Ref, not a raw pointer, so that the test can still ask after the undo
  // whether the node exists. The Color pen is active here, which shows that placing a sticker does
  // not depend on Sticker mode.
  engine::Ref<engine::Node> sticker = layer->InstantiateSticker(fd->stickerSprites[0]);  // as a sticker button does
  ASSERT_TRUE(sticker);
  ASSERT_EQ(fd->HistoryOperations.size(), 2u);
  EXPECT_EQ(fd->HistoryOperations[1].get(), sticker);
  EXPECT_EQ(fd->currentOrder, 11);  // placing did not raise it
  fd->ClearLastOne();
  game->frame();
  EXPECT_FALSE(sticker);  // destroyed
  EXPECT_EQ(fd->HistoryOperations.size(), 1u);
  EXPECT_EQ(fd->currentOrder, 10);  // undoing it lowered it all the same
}

TEST_F(FreeDraw, UndoWithNothingToUndoOnlyPlaysTheButtonSound) {
  const size_t clicks = sounds(kButtonClip);
  fd->ClearLastOne();
  game->frame();
  EXPECT_EQ(sounds(kButtonClip), clicks + 1);
  // The counter stays at its starting value of 10 when the history is empty, although the click
  // sounds and the undo line is logged as usual.
  EXPECT_EQ(fd->currentOrder, 10);
  EXPECT_EQ(logged("清除上一条线"), 1u);
}

TEST_F(FreeDraw, ClearAsksFirstAndTheBackKeyClosesTheQuestion) {
  click("ShowDeletePop");  // nothing drawn yet: nothing to ask
  EXPECT_FALSE(fd->isShowDeletePopShow);
  EXPECT_EQ(sounds(kPopClip), 0u);

  scribble();
  scribble(100);
  click("ShowDeletePop");
  EXPECT_TRUE(fd->isShowDeletePopShow);
  // The back key closes the open question first and stays on the screen. Only with the question
  // closed does a later press, at the end of this test, leave for the home screen.
  game->back();
  EXPECT_FALSE(fd->isShowDeletePopShow);
  EXPECT_EQ(game->engine().screenName(), "FreeDraw");

  click("ShowDeletePop");
  game->runFor(0.3);
  click("ClearAll");
  EXPECT_EQ(logged("清除所有的线条... 共计2"), 1u);
  EXPECT_TRUE(fd->HistoryOperations.empty());
  EXPECT_EQ(fd->currentOrder, 10);
  EXPECT_FALSE(fd->isShowDeletePopShow);
  // The undo list is already empty right after the click, while the nodes under HistoryBack are
  // checked after one more frame.
  game->frame();
  EXPECT_EQ(fd->HistoryBack->childCount(), 0u);

  game->back();
  game->frame(2);
  EXPECT_EQ(game->engine().screenName(), "HomeScene");
  EXPECT_FALSE(config().isPenAndStickerLoaded);
}

TEST_F(FreeDraw, EachPenLooksLikeItself) {
  // Both points lie on the first red line. The eraser crosses it at x = -60, so a must turn white
  // while b, 120 units away, has to stay red and proves that the erasing is local.
  const engine::Vector2 a{-60, 80}, b{60, 80};
  pen("Color");
  stroke({{-200, 80}, {-150, 80}, {-100, 80}, {-50, 80}, {0, 80}, {50, 80}, {100, 80}, {150, 80}, {200, 80}});
  game->frame();
  EXPECT_TRUE(near(shownAt(a), {253, 14, 50, 255}));
  // The eraser paints the paper back across the line.
  pen("Eraser");
  stroke({{-60, 200}, {-60, 150}, {-60, 100}, {-60, 50}, {-60, 0}, {-60, -50}, {-60, -100}});
  game->frame();
  EXPECT_EQ(shownAt(a), (engine::Color32{255, 255, 255, 255}));
  EXPECT_TRUE(near(shownAt(b), {253, 14, 50, 255}));
  // Magic shows its own colours, not the chosen one, and changes along the line.
  pen("Magic");
  // This line runs at y = -150, below the end of the eraser's stroke at y = -100 and away from the
  // red line, so both samples show Magic's own paint on plain paper.
  stroke({{-200, -150}, {-150, -150}, {-100, -150}, {-50, -150}, {0, -150}, {50, -150}, {100, -150}, {150, -150}, {200, -150}});
  game->frame();
  const engine::Color32 left = shownAt({-160, -150}), right = shownAt({40, -150});
  EXPECT_FALSE(left == right);
  for (const engine::Color32 c : {left, right}) {
    EXPECT_FALSE(c == (engine::Color32{255, 255, 255, 255}));
    EXPECT_FALSE(near(c, {253, 14, 50, 255}));
  }
  // Watercolour is translucent: the paper shows through, and where it crosses itself it deepens.
  pen("WaterColor");
  fd->currentColor = {0, 0, 255, 255};
  stroke({{-100, -120}, {-50, -120}, {0, -120}, {50, -120}, {100, -120}, {150, -120}});
  game->frame();
  // Pure blue has no red of its own, so the red channel measures how much white paper shows
  // through. It must be above 60 after one pass, yet below blue, and must fall when the second
  // stroke crosses the same point.
  const engine::Color32 once = shownAt({0, -120});
  EXPECT_GT(once.r, 60);
  EXPECT_GT(once.b, once.r);
  stroke({{0, 0}, {0, -30}, {0, -60}, {0, -90}, {0, -120}, {0, -150}, {0, -170}});
  game->frame();
  EXPECT_LT(shownAt({0, -120}).r, once.r);
}

}  // namespace
}  // namespace drawingtest
