// Texture edits: bounds, the changed rectangle, and that only it is uploaded; device-only textures.
#include "platform/render/raw_image.h"
#include "render_fixture.h"

namespace engine::test {
namespace {

TEST(Texture, PixelsOutsideAreIgnoredAndDirtyRectGrows) {
  Texture t(8, 4);
  EXPECT_EQ(t.getPixel(-1, 0), (Color32{0, 0, 0, 0}));
  t.setPixel(8, 0, kRed);
  EXPECT_TRUE(t.dirtyRect().empty());
  t.setPixel(1, 2, kRed);
  t.setPixel(5, 0, kRed);
  EXPECT_EQ(t.dirtyRect(), (RectInt{1, 0, 5, 3}));
  t.markDirty({6, -3, 10, 10});
  EXPECT_EQ(t.dirtyRect(), (RectInt{1, 0, 7, 4}));
  const auto v = t.version();
  t.apply();
  EXPECT_EQ(t.version(), v + 1);
  EXPECT_TRUE(t.dirtyRect().empty());
  t.apply();
  EXPECT_EQ(t.version(), v + 1);
  EXPECT_EQ(Texture(3, 3, std::vector<Color32>(2)).pixels().size(), 9u);  // wrong size: blank
}

using TextureUpload = RenderFixture;

TEST_F(TextureUpload, OnlyTheAppliedRectangleIsUploaded) {
  auto tex = std::make_shared<Texture>(kW, kH);
  tex->filterMode = FilterMode::Point;
  tex->fill(kBlue);
  tex->apply();
  Node* n = engine.createRoot("raw");
  n->rect().pivot = {0, 0};
  n->rect().sizeDelta = {kW, kH};
  n->add<RawImage>()->texture = tex;
  draw();
  EXPECT_EQ(renderer->stats().texelsUploaded, kW * kH);
  EXPECT_EQ(pixel(10, 5), kBlue);

  tex->setPixel(10, 5, kRed);  // bottom-left origin, as the screen
  tex->setPixel(17, 13, kRed);
  draw();
  EXPECT_EQ(renderer->stats().texelsUploaded, 0);  // not applied yet
  EXPECT_EQ(pixel(10, 5), kBlue);
  tex->apply();
  draw();
  EXPECT_EQ(renderer->stats().texelsUploaded, 8 * 9);
  EXPECT_EQ(pixel(10, 5), kRed);
  EXPECT_EQ(pixel(17, 13), kRed);
  EXPECT_EQ(pixel(11, 5), kBlue);
  draw();
  EXPECT_EQ(renderer->stats().texelsUploaded, 0);

  // Two applies between draws: the renderer cannot know both rectangles, so it sends it all.
  tex->setPixel(0, 0, kRed);
  tex->apply();
  tex->setPixel(1, 1, kRed);
  tex->apply();
  draw();
  EXPECT_EQ(renderer->stats().texelsUploaded, kW * kH);
}

TEST_F(TextureUpload, TexturesOutliveARendererAndARendererOutlivesThem) {
  auto tex = std::make_shared<Texture>(4, 4);
  tex->fill(kRed);
  Node* n = engine.createRoot("raw");
  n->rect().sizeDelta = {10, 10};
  n->add<RawImage>()->texture = tex;
  draw();
  ASSERT_TRUE(renderer->resize(120, 60));  // a new device: the texture uploads again
  draw();
  EXPECT_EQ(renderer->stats().texelsUploaded, 16);
  EXPECT_EQ(engine.settings().screenWidth, 120);
  n->get<RawImage>()->texture.reset();
  tex.reset();  // frees its device copy while the renderer lives
  draw();
  renderer.reset();
}

// A device-only texture: runs written straight into the device copy, clipped to their bounds,
// later runs over earlier ones, a clear dropping what was queued inside it; no CPU pixels.
TEST_F(TextureUpload, DeviceOnlyRunsGoStraightToTheDeviceCopy) {
  constexpr int w = 8, h = 6;
  auto tex = Texture::deviceOnly(w, h);
  EXPECT_TRUE(tex->pixels().empty());
  tex->setPixel(1, 1, kRed);  // no CPU pixels to write
  EXPECT_EQ(tex->getPixel(1, 1), (Color32{0, 0, 0, 0}));
  std::vector<Color32> want(size_t(w * h), Color32{0, 0, 0, 0});
  auto paint = [&](int y, int x0, int x1, Color32 c) { std::fill_n(want.begin() + y * w + x0, x1 - x0, c); };

  const std::vector<PixelRun> red{{1, 2, 5}, {2, 0, 8}, {5, 6, 12}, {0, 0, 8}};  // the last two reach out
  tex->fillRuns(red, {0, 1, 8, 5}, kRed, nullptr);
  paint(1, 2, 5, kRed), paint(2, 0, 8, kRed), paint(5, 6, 8, kRed);
  EXPECT_EQ(renderer->readBack(*tex), want);

  const int64_t before = renderer->stats().texelsUploaded;
  const std::vector<PixelRun> blue{{2, 3, 4}};
  tex->fillRuns(blue, {3, 2, 1, 1}, kBlue, nullptr);
  paint(2, 3, 4, kBlue);
  EXPECT_EQ(renderer->readBack(*tex), want);
  EXPECT_EQ(renderer->stats().texelsUploaded - before, 1);  // the run alone, not its rectangle

  tex->fillRuns(red, {0, 0, 8, 2}, kGreen, nullptr);  // queued, then cleared before any upload
  tex->clearRect({0, 0, 8, 2});
  EXPECT_EQ(tex->pendingWrites().size(), 1u);
  paint(0, 0, 8, Color32{0, 0, 0, 0}), paint(1, 0, 8, Color32{0, 0, 0, 0});
  EXPECT_EQ(renderer->readBack(*tex), want);

  Node* n = engine.createRoot("raw");  // and it draws as any texture
  n->rect().pivot = {0, 0};
  n->rect().sizeDelta = {w, h};
  n->add<RawImage>()->texture = tex;
  tex->filterMode = FilterMode::Point;
  draw();
  EXPECT_EQ(pixel(3, 2), kBlue);
  EXPECT_EQ(pixel(0, 2), kRed);
  EXPECT_EQ(pixel(2, 1), (Color32{0, 0, 0, 255}));  // cleared: the black background shows
}

}  // namespace
}  // namespace engine::test
