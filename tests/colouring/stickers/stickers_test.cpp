// Stickers on a page: placing, selecting, dragging inside the picture, resizing, held transforms,
// deleting and the undo list.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "colouring/stickers/sticker_template.h"
#include "platform/core/engine.h"
#include "platform/input/box_collider3d.h"
#include "platform/render/image.h"
#include "platform/render/sprite.h"
#include "sticker_fixture.h"

namespace stickertest {
namespace {

using engine::Node;
using engine::Vector2;
using Pelanor::StickersController;

TEST_F(StickerPage, ANewStickerSitsAtTheLayersCentreSelectedAndJoinsTheUndoList) {
  open();
  layer()->setLocalPosition({30, -40, 0});  // the layer follows a panned picture
  Node* first = place("star");
  first->setLocalPosition({100, 100, 0});
  first->setLocalScale({1.5f, 1.5f, 1});
  Node* second = place("heart");

  EXPECT_EQ(StickersController::currentSticker.get(), second);
  EXPECT_TRUE(controlsShown(*second));
  EXPECT_FALSE(controlsShown(*first));
  for (size_t i = 0; i < 3; ++i) EXPECT_FALSE(first->child(i)->activeSelf()) << i;
  EXPECT_EQ(second->parent(), layer());
  EXPECT_NEAR(at(*second).x, at(*layer()).x, 1e-3);
  EXPECT_NEAR(at(*second).y, at(*layer()).y, 1e-3);
  EXPECT_EQ(second->localScale().x, 1);
  EXPECT_EQ(second->localEulerAngles().z, 0);
  EXPECT_EQ(second->get<engine::Image>()->sprite, game->engine().resources().load<engine::Sprite>("stickers/heart"));

  ASSERT_EQ(host->HistoryOperations.size(), 2u);
  EXPECT_EQ(host->HistoryOperations[1].get(), second);
  EXPECT_EQ(host->currentOrder, 10);

  host->ClearLastOne();  // undo right after placing
  game->frame();
  EXPECT_EQ(host->HistoryOperations.size(), 1u);
  EXPECT_EQ(layer()->childCount(), 1u);
  EXPECT_EQ(StickersController::currentSticker.get(), nullptr);
}

TEST_F(StickerPage, TheResizeHandleMakesASquareOf50To150WithTheColliderAt20More) {
  open();
  struct Case {
    float dx, size, zoom;  // world units; the picture's zoom, which the sticker's units follow
  } cases[] = {{200, 150, 1}, {-200, 50, 1}, {30, 130, 1}, {-10, 90, 1}, {30, 120, 1.5f}, {-300, 50, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dx);
    layer()->setLocalScale({c.zoom, c.zoom, 0});
    Node* s = place();
    s->rect().sizeDelta = {100, 70};  // a wide sticker comes out square
    game->frame();
    Node* handle = control(*s, "Resize");
    ASSERT_TRUE(handle && handle->activeInHierarchy());
    const Vector2 from = at(*handle);
    pressW(from);
    for (int i = 1; i <= 4; ++i) moveW({from.x + c.dx * float(i) / 4, from.y + 5});
    releaseW({from.x + c.dx, from.y});
    EXPECT_FLOAT_EQ(s->rect().sizeDelta.x, c.size);
    EXPECT_FLOAT_EQ(s->rect().sizeDelta.y, c.size);
    const auto box = s->get<engine::BoxCollider3D>()->size;
    EXPECT_FLOAT_EQ(box.x, c.size + 20);
    EXPECT_FLOAT_EQ(box.y, c.size + 20);
    EXPECT_EQ(box.z, 0);
    EXPECT_NEAR(at(*s).x, 0, 1e-3);  // resizing never moves the sticker
    s->destroy();
  }
}

TEST_F(StickerPage, ADragThatLeavesThePictureLeavesTheStickerAtTheLastPointInside) {
  open();
  // Zoomed 1.5 times and panned: the picture's right edge is at 20 + 384 = 404.
  layer()->setLocalScale({1.5f, 1.5f, 0});
  layer()->setLocalPosition({20, -30, 0});
  Node* first = place();
  pressW({20, -30});
  for (int i = 1; i <= 10; ++i) moveW({20 + 40.0f * float(i), -20});
  releaseW({420, -20});
  EXPECT_NEAR(at(*first).x, 380, 1e-3);
  EXPECT_NEAR(at(*first).y, -20, 1e-3);
  first->destroy();

  layer()->setLocalScale({1, 1, 0});
  layer()->setLocalPosition({0, 0, 0});
  Node* s = place();
  // 40-unit steps to the right: 240 is the last inside the 512-unit picture (edge at 256).
  pressW({0, 0});
  for (int i = 1; i <= 10; ++i) moveW({40.0f * float(i), 10});
  EXPECT_NEAR(at(*s).x, 240, 1e-3);
  EXPECT_NEAR(at(*s).y, 10, 1e-3);
  EXPECT_EQ(s->localPosition().z, 0);
  // Coming back in, it follows again.
  moveW({100, -50});
  releaseW({100, -50});
  EXPECT_NEAR(at(*s).x, 100, 1e-3);
  EXPECT_NEAR(at(*s).y, -50, 1e-3);
  EXPECT_EQ(host->presses, 0);  // the picture below heard none of it

  // A finger that starts on a control never drags the sticker.
  const Vector2 del = at(*control(*s, "Delete"));
  pressW({del.x + 2, del.y});
  moveW({del.x + 60, del.y - 60});
  releaseW({del.x + 200, del.y - 200});
  EXPECT_NEAR(at(*s).x, 100, 1e-3);
}

TEST_F(StickerPage, HeldButtonsGrowToScaleMaxShrinkToScaleMinTurnAndStopOnRelease) {
  open();
  Node* s = place();
  const float step = 0.8f * stickers->scaleFactor;
  auto held = [&](const char* button, double seconds) {
    pressW(at(*control(*s, (std::string("Tools/") + button).c_str())));
    game->runFor(seconds);
  };
  auto lift = [&](const char* button) { releaseW(at(*control(*s, (std::string("Tools/") + button).c_str()))); };

  held("GrowBtn", 0.3);
  EXPECT_TRUE(stickers->canTransfrom);
  const float during = s->localScale().x;
  EXPECT_GT(during, 1.0f);
  lift("GrowBtn");
  const float released = s->localScale().x;
  EXPECT_FALSE(stickers->canTransfrom);
  game->runFor(1);
  EXPECT_EQ(s->localScale().x, released);  // released: no further step
  EXPECT_EQ(stickers->routineCount(), 0u);

  held("GrowBtn", 5);
  EXPECT_GE(s->localScale().x, stickers->scaleMax);
  EXPECT_LT(s->localScale().x, stickers->scaleMax + step + 1e-4f);
  EXPECT_EQ(s->localScale().y, s->localScale().x);
  EXPECT_EQ(stickers->routineCount(), 0u);  // stopped at the limit though still held
  lift("GrowBtn");

  held("ShrinkBtn", 8);
  EXPECT_LE(s->localScale().x, stickers->scaleMin);
  EXPECT_GT(s->localScale().x, stickers->scaleMin - step - 1e-4f);
  lift("ShrinkBtn");

  held("RotateLeftBtn", 0.1);
  lift("RotateLeftBtn");
  const float left = s->localEulerAngles().z;
  EXPECT_GT(left, 0);  // anticlockwise
  EXPECT_EQ(std::fmod(left, float(stickers->rotateAngle)), 0);
  held("RotateRightBtn", 0.3);
  lift("RotateRightBtn");
  EXPECT_LT(s->localEulerAngles().z, 0);
  EXPECT_TRUE(StickersController::currentSticker.get() == s);  // the buttons keep it selected
}

TEST_F(StickerPage, ReleasingOneOfTwoHeldButtonsStopsBothAndAQuickRepressRunsOnce) {
  open();
  Node* s = place();
  stickers->ScaleUp();
  stickers->RotateLeft();
  game->runFor(0.1);
  EXPECT_EQ(stickers->routineCount(), 2u);
  stickers->StopStickerTransform();
  game->runFor(0.1);
  EXPECT_EQ(stickers->routineCount(), 0u);

  // Released and pressed again before the next step: one routine grows, not two.
  stickers->ScaleUp();
  stickers->StopStickerTransform();
  stickers->ScaleUp();
  game->runFor(0.1);
  EXPECT_EQ(stickers->routineCount(), 1u);
  stickers->StopStickerTransform();

  // Nothing selected: the buttons do nothing.
  stickers->Done();
  const float before = s->localScale().x;
  stickers->ScaleUp();
  game->runFor(0.2);
  EXPECT_EQ(s->localScale().x, before);
  EXPECT_EQ(stickers->routineCount(), 0u);
}

TEST_F(StickerPage, TheAppGoingToTheBackgroundStopsAHeldTransform) {
  open();
  Node* s = place();
  pressW(at(*control(*s, "Tools/GrowBtn")));  // held while a parent switches away
  game->runFor(0.2);
  game->engine().setApplicationPaused(true);
  EXPECT_FALSE(stickers->canTransfrom);
  const float paused = s->localScale().x;
  game->runFor(0.5);
  EXPECT_EQ(s->localScale().x, paused);
  EXPECT_EQ(stickers->routineCount(), 0u);
  game->engine().setApplicationPaused(false);
}

TEST_F(StickerPage, DeleteHidesTheStickerAndAnUndoThenTakesBackTheStepBefore) {
  open();
  Node* stroke = game->engine().createRoot("Stroke");  // an earlier step of the page
  host->HistoryOperations.emplace_back(stroke);
  host->currentOrder = 11;
  Node* s = place();
  game->tapWorld(at(*control(*s, "Delete")));

  EXPECT_FALSE(s->activeSelf());
  EXPECT_FALSE(s->destroyPending());
  EXPECT_EQ(StickersController::currentSticker.get(), nullptr);
  ASSERT_EQ(host->HistoryOperations.size(), 1u);
  EXPECT_EQ(host->HistoryOperations[0].get(), stroke);

  host->ClearLastOne();
  game->frame();
  EXPECT_TRUE(host->HistoryOperations.empty());
  EXPECT_EQ(game->engine().find("Stroke"), nullptr);
  EXPECT_EQ(layer()->childCount(), 1u);  // the deleted sticker stays, hidden

  stickers->DeleteSelectedSticker();  // none selected: nothing happens
  EXPECT_EQ(layer()->childCount(), 1u);
}

TEST_F(StickerPage, TappingElsewhereDeselectsAndTappingAStickerSelectsIt) {
  open();
  Node* a = place("star");
  a->setLocalPosition({-150, 0, 0});
  Node* b = place("heart");
  b->setLocalPosition({150, 0, 0});
  game->frame();

  game->tapWorld({-150, 0});
  EXPECT_EQ(StickersController::currentSticker.get(), a);
  EXPECT_TRUE(controlsShown(*a));
  EXPECT_FALSE(controlsShown(*b));
  EXPECT_EQ(host->presses, 0);

  game->tapWorld(at(*control(*a, "Tools/GrowBtn")));  // its own control keeps it selected
  EXPECT_EQ(StickersController::currentSticker.get(), a);

  game->tapWorld({0, -200});  // on the picture, away from both
  EXPECT_EQ(StickersController::currentSticker.get(), nullptr);
  EXPECT_FALSE(controlsShown(*a));
  EXPECT_EQ(host->presses, 1);  // and the picture below took the tap

  game->tapWorld({0, -200}, 1);  // a second finger selects nothing
  game->tapWorld({150, 0});
  EXPECT_EQ(StickersController::currentSticker.get(), b);
}

TEST_F(StickerPage, ControlsKeepAFingersSizeUprightAndOnTheScreen) {
  open();
  layer()->setLocalScale({2, 2, 0});  // zoomed picture
  Node* s = place();
  s->setLocalScale({0.25f, 0.25f, 1});  // 50 units on screen
  s->setLocalEulerAngles({0, 0, 30});
  game->frame();
  for (const char* name : {"Delete", "Resize", "Tools/GrowBtn"}) {
    SCOPED_TRACE(name);
    Node* c = control(*s, name);
    EXPECT_NEAR(c->lossyScale().x * c->rectSize().x, Pelanor::kStickerControlSize, 1e-3);
    EXPECT_NEAR(c->worldRotationZ(), 0, 1e-3);
  }
  // On a small sticker the corner controls stand apart, not over each other.
  const Vector2 del = at(*control(*s, "Delete")), resize = at(*control(*s, "Resize"));
  EXPECT_GE(std::max(std::fabs(del.x - resize.x), std::fabs(del.y - resize.y)), Pelanor::kStickerControlSize);
  // Above the sticker at first; below it once the sticker nears the top of the picture.
  Node* tools = control(*s, "Tools");
  EXPECT_GT(at(*tools).y, at(*s).y);
  s->setLocalPosition({100, 210, 0});  // 420 units up: the screen's top is at 480
  game->frame();
  EXPECT_LT(at(*tools).y, at(*s).y);
  // Near the side the row moves in so every button stays on screen (the view is ±270 wide).
  s->setLocalPosition({125, 0, 0});
  game->frame();
  const float halfRow = tools->rectSize().x * tools->lossyScale().x / 2;
  EXPECT_LE(at(*tools).x + halfRow, 270 + 1e-3);
}

TEST_F(StickerPage, ASelectedStickerIsDrawnWithItsControlsOverThePicture) {
  open();
  Node* s = place("unicorn");
  s->setLocalPosition({-40, -60, 0});
  game->frame(2);
  if (const char* dir = std::getenv("GLIMMERBY_SHOTS"))
    EXPECT_TRUE(game->game().saveScreenshot(std::string(dir) + "/sticker_selected.png"));
  auto shown = [&](Vector2 w) {
    const Vector2 p = game->toScreen(w);
    return game->pixel(int(p.x), int(p.y));
  };
  struct Case {
    const char* control;
    engine::Color32 colour;  // the icon's ring colour, a little off its centre
  } cases[] = {{"Delete", {235, 64, 64, 255}}, {"Tools/GrowBtn", {76, 187, 92, 255}},
               {"Resize", {250, 196, 20, 255}}, {"Tools/RotateRightBtn", {156, 90, 230, 255}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    const Vector2 centre = at(*control(*s, c.control));
    const engine::Color32 px = shown({centre.x + 28, centre.y});
    EXPECT_NEAR(px.r, c.colour.r, 12);
    EXPECT_NEAR(px.g, c.colour.g, 12);
    EXPECT_NEAR(px.b, c.colour.b, 12);
  }
  const engine::Color32 paper = shown({200, 200});
  EXPECT_EQ(paper.r, 255);
  EXPECT_EQ(paper.b, 255);

  stickers->Done();
  game->frame();
  const Vector2 del = at(*control(*s, "Delete"));
  EXPECT_NE(shown({del.x + 28, del.y}).g, 64);  // the controls go with the selection
}

TEST_F(StickerPage, TheUndoListIsTheCurrentScreensHost) {
  struct Case {
    const char* screen;
    const char* host;
    bool joins;
  } cases[] = {{"PaintGamePage", "Scripts", true},
               {"FreeDraw", "FreeDrawController", true},
               {"PaintGamePage", "FreeDrawController", false},
               {"FreeDraw", "", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.screen) + " " + c.host);
    host = nullptr;
    game = std::make_unique<enginetest::TestGame>();
    open(c.screen, c.host);
    Node* s = place();
    ASSERT_TRUE(s);
    EXPECT_EQ(StickersController::currentSticker.get(), s);  // placed either way
    if (host) EXPECT_EQ(host->HistoryOperations.size(), c.joins ? 1u : 0u);
    EXPECT_EQ(game->log().contains("no undo list"), !c.joins);
  }
}

}  // namespace
}  // namespace stickertest
