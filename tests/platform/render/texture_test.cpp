// Texture edits: bounds, the changed rectangle, and that only it is uploaded.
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

}  // namespace
}  // namespace engine::test
