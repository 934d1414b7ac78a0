// Pixels of known UI scenes: stacking, draw order, opacity, masks, transforms, world mapping.
#include <gmock/gmock.h>

#include "platform/render/graphic.h"
#include "platform/render/raw_image.h"
#include "platform/render/rect_mask.h"
#include "platform/render/render_target.h"
#include "platform/render/sprite_renderer.h"
#include "render_fixture.h"

namespace engine::test {
namespace {

using SceneTest = RenderFixture;

// Blue spans x 0 to 100 and red x 50 to 150, so (75, 50) in the overlap tells which was painted
// last. (149, 99) is red's last covered pixel, and (175, 50) lies past both and shows the cleared
// background.
TEST_F(SceneTest, LaterImageCoversEarlierAndBackgroundClears) {
  image(nullptr, "blue", {0, 0, 100, 100}, kBlueF);
  image(nullptr, "red", {50, 0, 100, 100}, kRedF);
  draw();
  EXPECT_EQ(pixel(25, 50), kBlue);
  EXPECT_EQ(pixel(75, 50), kRed);
  EXPECT_EQ(pixel(149, 99), kRed);
  EXPECT_EQ(pixel(175, 50), kBlack);
  EXPECT_EQ(engine.settings().screenWidth, kW);
}

TEST_F(SceneTest, DrawOrderBeatsTreeOrderAndTiesKeepTreeOrder) {
  image(nullptr, "blue", {0, 0, 100, 100}, kBlueF)->node()->setDrawOrder(3);
  Image* red = image(nullptr, "red", {50, 0, 100, 100}, kRedF);
  Image* green = image(nullptr, "green", {60, 0, 10, 10}, {0, 1, 0, 1});
  red->node()->setDrawOrder(3);
  // Green lies wholly inside both others and was created last, so (65, 5) would be green if tree
  // order alone decided.
  green->node()->setDrawOrder(1);  // below both
  draw();
  EXPECT_EQ(pixel(75, 50), kRed);  // tie at 3: tree order
  EXPECT_EQ(pixel(65, 5), kRed);
  // Order 2 puts red under blue but still over green. At x = 120, past blue's right edge at 100,
  // red still shows.
  red->node()->setDrawOrder(2);
  draw();
  EXPECT_EQ(pixel(75, 50), kBlue);
  EXPECT_EQ(pixel(120, 50), kRed);
}

// Blue comes later in the tree, so it would win the overlap if the red child counted with an order
// of its own instead of the layer's 5.
TEST_F(SceneTest, ChildrenInheritTheirParentsDrawOrder) {
  Node* layer = engine.createRoot("layer");
  layer->setDrawOrder(5);
  image(layer, "red", {50, 0, 100, 100}, kRedF);
  image(nullptr, "blue", {0, 0, 100, 100}, kBlueF);  // later in the tree, order 0
  draw();
  EXPECT_EQ(pixel(75, 50), kRed);
}

TEST_F(SceneTest, OpacityGroupFadesItsSubtree) {
  image(nullptr, "blue", {0, 0, 100, 100}, kBlueF);
  Node* group = engine.createRoot("group");
  group->add<OpacityGroup>()->alpha = 0.5f;
  image(group, "red", {50, 0, 100, 100}, kRedF);
  draw();
  // Half of red over blue leaves about 128 red and 127 blue. Over the black background only the
  // red half remains. The tolerance of 3 absorbs rounding in the blend.
  EXPECT_TRUE(near(pixel(75, 50), {128, 0, 127, 255}, 3)) << int(pixel(75, 50).r) << "," << int(pixel(75, 50).b);
  EXPECT_TRUE(near(pixel(125, 50), {128, 0, 0, 255}, 3));
}

TEST_F(SceneTest, RectMaskClipsChildrenToItsRectangle) {
  Image* frame = image(nullptr, "frame", {20, 10, 50, 50}, Color::clear());
  frame->node()->add<RectMask>();
  // The offset cancels the frame's position, so unclipped red would fill the whole 200×100 screen
  // and each black probe is due to the mask. The frame spans x 20 to 70 and y 10 to 60, which
  // makes (69, 59) its last pixel.
  image(frame->node(), "red", {-20, -10, 200, 100}, kRedF);
  draw();
  EXPECT_EQ(pixel(25, 15), kRed);
  EXPECT_EQ(pixel(69, 59), kRed);
  EXPECT_EQ(pixel(10, 50), kBlack);
  EXPECT_EQ(pixel(75, 50), kBlack);
  EXPECT_EQ(pixel(30, 65), kBlack);
}

TEST_F(SceneTest, RectMaskWithAnAreaClipsToThatFrameWhileTheMaskedNodeMoves) {
  Image* frame = image(nullptr, "frame", {20, 10, 50, 50}, Color::clear());
  Image* moving = image(nullptr, "moving", {0, 0, 10, 10}, Color::clear());
  // The mask sits on the moving node but takes its rectangle from the frame. Even at scale 3 the
  // node's own 10-unit square is just 30 units wide and could not reach (69, 59).
  moving->node()->add<RectMask>()->area = frame->node();
  image(moving->node(), "red", {-20, -10, 200, 100}, kRedF);
  moving->node()->setLocalScale({3, 3, 1});  // a zoomed picture still shows only in its frame
  draw();
  EXPECT_EQ(pixel(25, 15), kRed);
  EXPECT_EQ(pixel(69, 59), kRed);
  EXPECT_EQ(pixel(10, 50), kBlack);
  EXPECT_EQ(pixel(75, 50), kBlack);
  EXPECT_EQ(pixel(30, 65), kBlack);
}

TEST_F(SceneTest, RotationAndScaleOfTheNodeShow) {
  Image* img = image(nullptr, "diamond", {0, 0, 40, 40}, kRedF);
  RectTransform& t = img->node()->rect();
  // With the pivot in the middle, the turn and the stretch both happen around (100, 50), which the
  // probes below use as their centre.
  t.pivot = {0.5f, 0.5f};
  t.anchoredPosition = {100, 50};
  img->node()->setLocalEulerAngles({0, 0, 45});
  draw();
  EXPECT_EQ(pixel(100 + 25, 50), kRed);       // the tip of the diamond reaches 28 px out
  // The rotated square covers points where |dx| + |dy| is below about 28.3 (20 × √2). Here the sum
  // is 34, so the pixel is outside, though 17 is within the unrotated half side of 20.
  EXPECT_EQ(pixel(100 + 17, 50 + 17), kBlack);  // a corner of the unrotated square
  img->node()->setLocalEulerAngles({});
  // The rotation is reset first, so the shape is 80×40: x offset 35 is inside the half width of 40
  // and 45 is outside, while y offset 25 passes the unchanged half height of 20.
  img->node()->setLocalScale({2, 1, 1});
  draw();
  EXPECT_EQ(pixel(100 + 35, 50), kRed);
  EXPECT_EQ(pixel(100 + 45, 50), kBlack);
  EXPECT_EQ(pixel(100, 50 + 25), kBlack);
}

TEST_F(SceneTest, HiddenNodesAndDisabledGraphicsDrawNothing) {
  Image* red = image(nullptr, "red", {0, 0, 100, 100}, kRedF);
  red->node()->setActive(false);
  Image* blue = image(nullptr, "blue", {100, 0, 100, 100}, kBlueF);
  blue->enabled = false;
  draw();
  EXPECT_EQ(pixel(50, 50), kBlack);
  EXPECT_EQ(pixel(150, 50), kBlack);
  // The count shows that both were skipped, which black pixels alone could not tell from something
  // drawn invisibly.
  EXPECT_EQ(renderer->stats().drawables, 0);
}

// A picture panned or zoomed billions of pixels away once crashed the software renderer (its
// rectangle fill overflowed ints); one reaching that far still covers the screen it spans.
TEST_F(SceneTest, RectanglesFarOffTheScreenDrawWithoutHarm) {
  image(nullptr, "gone", {4.6e10f, -4.6e10f, 0, 0}, kBlueF);
  // -3e20 is beyond even a 64-bit integer, and a float that large cannot resolve a width of 100.
  // The black probe at y = 25 lies in this rectangle's rows, so it must not be pulled back onto
  // the screen.
  image(nullptr, "far", {-3e20f, 20, 100, 10}, kBlueF);
  // This one runs from -1e12 to 1e12, so both screen edges must be red in rows 40 to 59.
  image(nullptr, "across", {-1e12f, 40, 2e12f, 20}, kRedF);
  draw();
  EXPECT_EQ(pixel(100, 50), kRed);
  EXPECT_EQ(pixel(0, 45), kRed);
  EXPECT_EQ(pixel(199, 59), kRed);
  EXPECT_EQ(pixel(100, 25), kBlack);
  EXPECT_EQ(pixel(100, 65), kBlack);
}

TEST_F(SceneTest, SpriteTexelsLandBottomRowFirst) {
  // A 2×2 texture: bottom row red, green; top row blue, white.
  auto tex = std::make_shared<Texture>(2, 2, std::vector<Color32>{kRed, kGreen, kBlue, {255, 255, 255, 255}});
  tex->filterMode = FilterMode::Point;
  Node* n = engine.createRoot("sprite");
  n->setLocalPosition({100, 50, 0});
  auto* sr = n->add<SpriteRenderer>();
  // 2 texels / 0.02 per unit = 100 units, centred on (100, 50): x 50 to 150, y 0 to 100, each
  // texel a 50-unit block. Point filtering keeps the blocks solid, and flipX swaps the columns
  // without moving the sprite.
  sr->sprite = Sprite::of(tex, 0.02f);  // 2 px → 100 units
  draw();
  EXPECT_EQ(pixel(75, 25), kRed);
  EXPECT_EQ(pixel(125, 25), kGreen);
  EXPECT_EQ(pixel(75, 75), kBlue);
  sr->flipX = true;
  draw();
  EXPECT_EQ(pixel(75, 25), kGreen);
  EXPECT_EQ(pixel(175, 25), kBlack);
}

TEST_F(SceneTest, SnapshotRendersACamerasViewIntoATarget) {
  image(nullptr, "blue", {0, 0, 100, 100}, kBlueF);
  image(nullptr, "red", {100, 0, 100, 100}, kRedF);
  Node* camNode = engine.createRoot("Snap Camera");
  camNode->setLocalPosition({100, 50, 0});
  Camera* snap = camNode->add<Camera>();
  // 200 units over 20 target pixels is 10 units a pixel, and the camera at (100, 50) sees exactly
  // the two images. Their border at x = 100 falls between columns 9 and 10, so reading columns 8
  // to 11 gives two blue and two red.
  snap->worldWidth = 200;
  snap->background = {0, 1, 0, 1};
  RenderTarget target(20, 10);
  ASSERT_TRUE(renderer->snapshot(*snap, target));
  EXPECT_EQ(target.pixels()[0], kBlue);        // bottom left
  EXPECT_EQ(target.pixels()[19], kRed);        // bottom right
  auto part = renderer->readPixels(target, {8, 0, 4, 1});
  EXPECT_THAT(part, testing::ElementsAre(kBlue, kBlue, kRed, kRed));
  // A rectangle wholly outside the target gives an empty result, and a target without pixels makes
  // the snapshot report failure.
  EXPECT_TRUE(renderer->readPixels(target, {30, 30, 5, 5}).empty());
  EXPECT_FALSE(renderer->snapshot(*snap, *std::make_unique<RenderTarget>(0, 0)));
}

TEST_F(SceneTest, SnapshotLeavesOutWhatLiesFromTheCeilingUp) {
  image(nullptr, "blue", {0, 0, 200, 100}, kBlueF);
  Node* controls = image(nullptr, "red", {0, 0, 100, 100}, kRedF)->node();
  controls->setDrawOrder(50);
  RenderTarget target(kW, kH);
  // The ceiling is exclusive: order 50 is left out at 50 and drawn at 51. Index 10 is in the
  // bottom row, where both images lie.
  ASSERT_TRUE(renderer->snapshot(*camera, target, 50));
  EXPECT_EQ(target.pixels()[10], kBlue);
  ASSERT_TRUE(renderer->snapshot(*camera, target, 51));
  EXPECT_EQ(target.pixels()[10], kRed);
}

TEST(CameraMapping, ScreenAndWorldAt1080x1920WithWorldWidth540) {
  Engine engine;
  auto renderer = Renderer::createOffscreen(1080, 1920, &engine.log());
  ASSERT_TRUE(renderer);
  renderer->install(engine);
  Node* camNode = engine.createRoot("Main Camera");
  Camera* cam = camNode->add<Camera>();
  cam->worldWidth = 540;
  EXPECT_FLOAT_EQ(cam->unitsPerPixel(), 0.5f);
  EXPECT_FLOAT_EQ(cam->viewSize().y, 960);
  // Screen points count from the bottom left and the camera looks at the centre: (100, 300) gives
  // (100 - 540) × 0.5 = -220 and (300 - 960) × 0.5 = -330. Both directions are checked with the
  // same pairs.
  struct Case { Vector2 screen, world; } cases[] = {
      {{540, 960}, {0, 0}}, {{0, 0}, {-270, -480}}, {{1080, 1920}, {270, 480}}, {{100, 300}, {-220, -330}}};
  for (auto& c : cases) {
    EXPECT_EQ(cam->screenToWorld(c.screen), c.world);
    EXPECT_EQ(cam->worldToScreen(c.world), c.screen);
  }
  camNode->setLocalPosition({100, 50, 0});
  EXPECT_EQ(cam->screenToWorld({0, 0}), (Vector2{-170, -430}));

  // A 10-unit square at world (100, 50) covers 20 screen pixels around the centre.
  Node* sq = engine.createRoot("square");
  sq->rect().sizeDelta = {10, 10};
  sq->rect().anchoredPosition = {100, 50};
  sq->add<Image>()->color = kRedF;
  renderer->drawFrame(engine);
  auto shot = renderer->screenshot();
  // The screenshot stores its top row first, so y is flipped to count from the bottom.
  auto at = [&](int x, int y) { return shot[size_t(1919 - y) * 1080 + size_t(x)]; };
  EXPECT_EQ(at(540, 960), kRed);
  EXPECT_EQ(at(549, 969), kRed);
  // The square spans x 530 to 550 on the screen, so 552 shows the background.
  EXPECT_EQ(at(552, 960), (Color32{255, 255, 255, 255}));
}

}  // namespace
}  // namespace engine::test
