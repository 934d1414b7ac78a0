// The page's buttons: colour and sticker buttons after set-up, the mode switch, colour choice,
// undo and clear, the mask, the message pop-up with the back key, and leaving the page.
#include <gtest/gtest.h>

#include <algorithm>

#include "paint_page.h"
#include "platform/audio/recording_backend.h"
#include "platform/render/image.h"
#include "platform/ui/button.h"
#include "platform/ui/control_lookup.h"

#include "shell/wheel/circle_scroll_rect.h"

namespace painttest {
namespace {

// The value a layer's pixel holds where no fill has reached it.
constexpr engine::Color32 kClear{0, 0, 0, 0};
// Clips as the recording backend names them: the button click and the pop-up sound.
constexpr const char* kButtonClip = "click1";
constexpr const char* kPopClip = "click3";

// Left half red, right half green, a black column between.
engine::Color32 halves(int x, int) { return x == 4 ? kBlack : x < 4 ? kRed : kGreen; }

// Each test starts with the page open on a picture 9 wide and 8 high. Pixel (x, y) of a layer is
// FillingColors[y * 9 + x], so 4 * 9 + 1 = 37 lies in the red half and 4 * 9 + 6 = 42 in the green
// half.
struct Modes : PaintPage {
  Pelanor::PaintController* pc = nullptr;
  // May be called again for another screen size: it sets up the game and assigns pc anew, so node
  // pointers taken before belong to the former page. The menu screen and the picture must be
  // registered before the page opens.
  void open(enginetest::TestGameOptions options = {.width = 1080, .height = 2340}) {  // as the fixture's
    makeGame(options);
    game->engine().screens().add("MainMenu", [](engine::Engine& e) { e.createRoot("MainMenuRoot"); });
    usePicture("halves", 9, 8, halves);
    pc = openPage();
    ASSERT_TRUE(pc && pc->loadHistory);
  }
  void SetUp() override { open(); }
  // Counts since the game was made, so tests take the number first and compare the difference.
  // Without a recorder the result stays 0, and an expected "one more" fails instead of passing
  // unnoticed.
  size_t sounds(const char* clip) {
    auto* rec = game->game().recordingSound();
    return rec ? rec->count(engine::AudioEvent::Kind::OneShot, clip) : 0;
  }
  // Reads the node's own active flag. A null reference counts as hidden.
  bool shownNode(const engine::Ref<engine::Node>& n) { return n && n->activeSelf(); }
  // Compares whole lines, so a message that carries a number, such as the one from ClearAll,
  // matches for that number alone.
  size_t logged(const std::string& line) {
    size_t n = 0;
    for (auto& l : game->log().lines()) n += l == line;
    return n;
  }
};

TEST_F(Modes, SetUpBuildsTheButtonsAndPicksTheFirstColour) {
  const Pelanor::Config& c = config();
  EXPECT_TRUE(c.isPenAndStickerLoaded);
  EXPECT_EQ(c.Mode, Pelanor::GameMode::Fill);
  EXPECT_EQ(c.currentColor, (engine::Color32{253, 14, 50, 255}));  // "Scarlet"
  // The template is itself the first button of the wheel, not a hidden pattern; the later buttons
  // are clones of it.
  EXPECT_EQ(pc->SelectedColorButton.get(), pc->ColorTemplate.get());
  EXPECT_TRUE(shownNode(pc->colorSelectPanel));
  EXPECT_FALSE(shownNode(pc->stickSelectPanel));
  ASSERT_FALSE(pc->stickerSprites.empty());
  EXPECT_EQ(pc->curStickSprite, pc->stickerSprites.front());
  ASSERT_EQ(pc->colorCircleScrollRect->list_item.size(), 55u);
  ASSERT_EQ(pc->stickCircleScrollRect->list_item.size(), pc->stickerSprites.size());
  // Button i must carry entry i of ColorDict, because a tap on a button is turned into the colour
  // of its entry.
  for (size_t i = 0; i < 55; ++i) {
    engine::Node* button = pc->colorCircleScrollRect->list_item[i]->node();
    EXPECT_EQ(button->get<engine::Image>()->color, c.ColorDict[i].color);
    EXPECT_EQ(button->localScale(), (engine::Vector3{1, 1, 1}));
  }
  EXPECT_EQ(pc->colorCircleScrollRect->list_item[0]->node(), pc->ColorTemplate.get());
  engine::Node* sticker = pc->stickCircleScrollRect->list_item[3]->node();
  EXPECT_EQ(sticker->find("sticker")->get<engine::Image>()->sprite, pc->stickerSprites[3]);
  // A clone's tap names the clone: the colour changes to its entry, nothing painted changes.
  tapCell(1, 4);
  const engine::Color32 before = pc->FillingColors[size_t(4 * 9 + 1)];
  engine::Node* tangerine = pc->colorCircleScrollRect->list_item[2]->node();  // shown right of the top
  ASSERT_TRUE(engine::clickControl(game->engine(), *tangerine->get<engine::Button>()));
  EXPECT_EQ(config().currentColor, (engine::Color32{255, 153, 128, 255}));
  EXPECT_EQ(pc->SelectedColorButton.get(), tangerine);
  // Choosing a colour touches no pixels; it takes effect with the next fill, which colours the
  // green half below.
  EXPECT_EQ(pc->FillingColors[size_t(4 * 9 + 1)], before);
  tapCell(6, 4);
  EXPECT_EQ(pc->FillingColors[size_t(4 * 9 + 6)], (engine::Color32{255, 153, 128, 255}));
}

TEST_F(Modes, SelectModeSetsPanelsAndPlaysTheButtonSound) {
  struct Case {
    const char* name;
    Pelanor::GameMode mode;
    bool colours, stickers, pointer, magicBg;
  };
  using M = Pelanor::GameMode;
  // The page opens in Fill, so Fill comes last: that way each click in the loop really changes the
  // mode. Sticker swaps the two panels, while Magic hides both and the pointer and shows its own
  // background.
  for (Case c : {Case{"Sticker", M::Sticker, false, true, true, false}, Case{"Magic", M::Magic, false, false, false, true},
                 Case{"Free", M::Free, true, false, true, false}, Case{"Assisted", M::Assisted, true, false, true, false},
                 Case{"Fill", M::Fill, true, false, true, false}}) {
    SCOPED_TRACE(c.name);
    const size_t clicks = sounds(kButtonClip);
    // The button is looked up by the operation and argument it is wired to, so the test covers the
    // wiring as well as the method behind it.
    auto* control = engine::findControlByOperation(game->engine(), "OnSelectMode", std::string_view(c.name));
    ASSERT_TRUE(control);
    ASSERT_TRUE(engine::clickControl(game->engine(), *control));
    EXPECT_EQ(config().Mode, c.mode);
    EXPECT_EQ(shownNode(pc->colorSelectPanel), c.colours);
    EXPECT_EQ(shownNode(pc->stickSelectPanel), c.stickers);
    EXPECT_EQ(shownNode(pc->pointer), c.pointer);
    EXPECT_EQ(shownNode(pc->magicModeBG), c.magicBg);
    EXPECT_EQ(sounds(kButtonClip), clicks + 1);
  }
}

TEST_F(Modes, UnknownModeChangesNothingAndPlaysNothing) {
  // Magic is the starting point because both panels and the pointer are hidden in it: a fall back
  // to one of the other modes would show at once.
  pc->OnSelectMode("Magic");
  const size_t clicks = sounds(kButtonClip);
  // Names must match exactly: wrong case, a trailing space, an empty name and a number are all
  // refused.
  for (const char* name : {"Eraser", "magic", "Fill ", "", "3"}) {
    SCOPED_TRACE(name);
    pc->OnSelectMode(name);
    EXPECT_EQ(config().Mode, Pelanor::GameMode::Magic);
    EXPECT_FALSE(shownNode(pc->colorSelectPanel));
    EXPECT_FALSE(shownNode(pc->stickSelectPanel));
    EXPECT_FALSE(shownNode(pc->pointer));
    EXPECT_TRUE(shownNode(pc->magicModeBG));
  }
  EXPECT_EQ(sounds(kButtonClip), clicks);
}

TEST_F(Modes, UndoTakesBackAWholeLayerAndTheNextFillReusesTheFirst) {
  // Three fills into one layer go with one undo.
  tapCell(1, 4);
  tapCell(6, 4);
  tapCell(2, 5);
  ASSERT_EQ(pc->HistoryOperations.size(), 1u);
  const size_t clicks = sounds(kButtonClip);
  ASSERT_TRUE(engine::clickControl(game->engine(), *engine::findControlByOperation(game->engine(), "ClearLastOne")));
  EXPECT_TRUE(pc->HistoryOperations.empty());
  // The layer took order 10 and raised the counter to 11; undo gives that one step back, however
  // many fills the layer held.
  EXPECT_EQ(pc->currentOrder, 10);
  EXPECT_EQ(logged("清除上一条线"), 1u);
  EXPECT_EQ(sounds(kButtonClip), clicks + 1);
  game->frame();
  EXPECT_EQ(shown(cellCentre(1, 4)), kWhite);

  // Fill, stroke, undo (the stroke), fill: the second fill goes into the first layer.
  tapCell(1, 4);
  config().Mode = Pelanor::GameMode::Free;
  dragThrough({cellCentre(1, 5), cellCentre(3, 5), cellCentre(5, 5), cellCentre(7, 5), cellCentre(8, 6)});
  ASSERT_EQ(pc->HistoryOperations.size(), 2u);
  // Fill at 10, stroke at 11, next free order 12.
  EXPECT_EQ(pc->currentOrder, 12);
  pc->ClearLastOne();
  EXPECT_EQ(pc->currentOrder, 11);
  config().Mode = Pelanor::GameMode::Fill;
  tapCell(6, 4);
  ASSERT_EQ(pc->HistoryOperations.size(), 1u);
  // One fill from before the stroke and one from after it. With the stroke gone the layer is the
  // last step again, so it is continued and the order stays at 11.
  EXPECT_EQ(pc->nFillingColor, 2);
  EXPECT_EQ(pc->currentOrder, 11);
  EXPECT_EQ(pc->HistoryOperations[0]->drawOrder(), 10);

  // Undo with nothing left only logs and clicks.
  pc->ClearLastOne();
  pc->ClearLastOne();
  // The first call removes the layer and lowers the order from 11 to 10; the second finds an empty
  // list and must not lower it to 9.
  EXPECT_EQ(pc->currentOrder, 10);
  // One from the button, one for the stroke and two just now.
  EXPECT_EQ(logged("清除上一条线"), 4u);
  EXPECT_EQ(sounds(kButtonClip), clicks + 4);
}

TEST_F(Modes, ClearAllRemovesEveryStepAndResetsTheOrder) {
  // On an empty list: the count 0 and the order back at 10 all the same.
  pc->currentOrder = 14;
  const size_t clicks = sounds(kButtonClip);
  ASSERT_TRUE(engine::clickControl(game->engine(), *engine::findControlByOperation(game->engine(), "ClearAll")));
  EXPECT_EQ(logged("清除所有的线条... 共计0"), 1u);
  EXPECT_EQ(pc->currentOrder, 10);
  EXPECT_EQ(sounds(kButtonClip), clicks + 1);

  tapCell(1, 4);
  config().Mode = Pelanor::GameMode::Free;
  dragThrough({cellCentre(1, 5), cellCentre(3, 5), cellCentre(5, 5), cellCentre(7, 5), cellCentre(8, 6)});
  config().Mode = Pelanor::GameMode::Fill;
  tapCell(6, 4);
  // The stroke lies between the two fills, so the second fill needs a layer of its own above it:
  // fill, stroke, fill.
  ASSERT_EQ(pc->HistoryOperations.size(), 3u);
  pc->ClearAll();
  EXPECT_EQ(logged("清除所有的线条... 共计3"), 1u);
  EXPECT_TRUE(pc->HistoryOperations.empty());
  EXPECT_EQ(pc->currentOrder, 10);
  game->frame();
  EXPECT_EQ(game->engine().find("Canvas/ImageScaler/HistoryBack")->childCount(), 0u);
  EXPECT_EQ(shown(cellCentre(1, 4)), kWhite);
  // The outline layer stays: black at its texel's centre, less a shade of its smoothing, as the
  // centre falls between pixels.
  const engine::Color32 outline = shown(cellCentre(4, 3));
  EXPECT_LE(std::max({outline.r, outline.g, outline.b}), 8) << int(outline.r);
  // The next fill makes a new layer.
  tapCell(6, 4);
  ASSERT_EQ(pc->HistoryOperations.size(), 1u);
  EXPECT_EQ(pc->HistoryOperations[0]->drawOrder(), 10);
  // The red half was filled before ClearAll. Its pixel being clear shows that the new layer took
  // over nothing from the old one.
  EXPECT_EQ(pc->FillingColors[size_t(4 * 9 + 1)], kClear);
}

TEST_F(Modes, BackKeyOpensAndClosesTheMessagePopUp) {
  engine::Node* message = game->engine().find("Canvas/Pops/MessagePop");
  ASSERT_TRUE(message);
  EXPECT_FALSE(message->activeSelf());
  const size_t pops = sounds(kPopClip);
  game->back();
  EXPECT_TRUE(pc->isMessagePopShow);
  // The flag flips at once with the key, while the node is checked after 0.3 s, which gives the
  // pop-up time to open or close.
  game->runFor(0.3);
  EXPECT_TRUE(message->activeSelf());
  EXPECT_EQ(sounds(kPopClip), pops + 1);
  // While it shows, a tap on the picture reaches the pop-up's cover, not the picture.
  tapCell(1, 4);
  EXPECT_TRUE(pc->HistoryOperations.empty());
  game->back();
  EXPECT_FALSE(pc->isMessagePopShow);
  game->runFor(0.3);
  EXPECT_FALSE(message->activeSelf());
  // Closing plays the same sound as opening, hence two in all.
  EXPECT_EQ(sounds(kPopClip), pops + 2);
  EXPECT_EQ(game->engine().screenName(), "PaintGamePage");  // the back key never leaves by itself
}

TEST_F(Modes, LeavingFromThePopUpGoesToTheBrowser) {
  game->back();
  game->runFor(0.3);
  engine::Node* leave = game->engine().find("Canvas/Pops/MessagePop/Panel/LeaveBtn");
  ASSERT_TRUE(leave);
  const size_t clicks = sounds(kButtonClip);
  // A tap at the button's place on the screen, not a direct click on the control, so the pop-up
  // has to be open and in position first.
  game->tap(engine::screenPointOfNode(game->engine(), *leave));
  // Already reset when the tap returns, before the frames in which the screen changes.
  EXPECT_FALSE(config().isPenAndStickerLoaded);
  EXPECT_EQ(sounds(kButtonClip), clicks + 1);
  game->frame(2);
  EXPECT_EQ(game->engine().screenName(), "MainMenu");
}

TEST_F(Modes, MaskButtonShowsAndHidesTheOverlay) {
  auto* control = engine::findControlByOperation(game->engine(), "ShowMask");
  ASSERT_TRUE(control);
  EXPECT_FALSE(shownNode(pc->maskObj));
  engine::clickControl(game->engine(), *control);
  EXPECT_TRUE(shownNode(pc->maskObj));
  // The button's click showed the overlay; calling the same operation directly hides it, as it
  // toggles.
  pc->ShowMask();
  EXPECT_FALSE(shownNode(pc->maskObj));
}

TEST_F(Modes, StickerButtonsPlaceStickersIntoTheUndoList) {
  pc->OnSelectMode("Sticker");
  const int order = pc->currentOrder;
  engine::Node* button = pc->stickCircleScrollRect->list_item[0]->node();
  ASSERT_TRUE(engine::clickControl(game->engine(), *button->get<engine::Button>()));
  ASSERT_EQ(pc->HistoryOperations.size(), 1u);
  engine::Node* sticker = pc->HistoryOperations[0].get();
  EXPECT_EQ(sticker->parent(), pc->stickersHolder.get());
  EXPECT_EQ(sticker->get<engine::Image>()->sprite, pc->stickerSprites[0]);
  // Stickers hang under their own holder and take no draw order from the counter, unlike fills and
  // strokes.
  EXPECT_EQ(pc->currentOrder, order);
  // Taps beside the sticker still reach the picture through the sticker layer.
  pc->OnSelectMode("Fill");
  tapCell(0, 7);
  // The last step is a sticker and not a fill layer, so this tap adds a second step.
  EXPECT_EQ(pc->HistoryOperations.size(), 2u);
  pc->ClearLastOne();
  pc->ClearLastOne();
  game->frame();
  EXPECT_TRUE(pc->HistoryOperations.empty());
  // Traced from 10: the sticker leaves 10, the fill makes it 11, the first undo gives 10 and the
  // second 9.
  EXPECT_EQ(pc->currentOrder, order - 1);  // placing did not raise it, undoing lowers it all the same
  EXPECT_EQ(pc->stickersHolder->childCount(), 0u);
}

TEST_F(Modes, WideScreensGetTheFlatterWheels) {
  struct Case {
    int width, height;
    bool wide;
  };
  // Width over height is 0.5625, 0.625 and about 0.667: the first keeps the normal wheels, the
  // other two get the flatter ones.
  for (Case c : {Case{1080, 1920, false}, Case{1200, 1920, true}, Case{1080, 1620, true}}) {
    // Puts both sizes into one readable number, for example 10801920 for 1080 by 1920.
    SCOPED_TRACE(c.width * 10000 + c.height);
    open({.width = c.width, .height = c.height});
    for (CircleScrollRect* w : {pc->colorCircleScrollRect.get(), pc->stickCircleScrollRect.get()}) {
      // On a wide screen all three values must hold together; on a narrow one it is enough that
      // one of them differs.
      EXPECT_EQ(w->radius == 600 && w->intervalAngle == 8 && w->posOffsetY == 430, c.wide);
    }
    engine::Node* panel = pc->colorCircleScrollRect->node()->parent();
    EXPECT_EQ(panel->localScale().x == 0.9f && panel->localScale().y == 0.9f, c.wide);
    EXPECT_EQ(panel->find("bg")->localScale().x == 1.12f, c.wide);
    engine::Node* modes = nullptr;
    // Searches the whole tree by name, so the test does not depend on where the node hangs.
    game->engine().forEachNode([&](engine::Node& n) {
      if (n.name == "ModeSelectBG") modes = &n;
    });
    ASSERT_TRUE(modes);
    EXPECT_EQ(modes->localScale().x == 1.12f, c.wide);
  }
}

}  // namespace
}  // namespace painttest
