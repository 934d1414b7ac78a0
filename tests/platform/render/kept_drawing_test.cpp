// Line art kept as a picture: drawn once, pasted while only whole pixels move it or a pan goes on,
// drawn again for a new zoom, a pan held still or a change, and then always the same pixels as
// drawing it every frame.
#include <functional>

#include "platform/render/mesh_renderer.h"
#include "render_fixture.h"

namespace engine::test {
namespace {

class KeptDrawing : public RenderFixture {
 protected:
  Node* art = nullptr;
  MeshRenderer* mesh = nullptr;
  static constexpr int kTriangles = 3;

  void SetUp() override {
    RenderFixture::SetUp();
    image(nullptr, "paper", {0, 0, kW, kH}, {1, 1, 1, 1});
    art = engine.createRoot("art");
    art->setDrawOrder(5);
    art->setLocalPosition({40, 20, 0});
    mesh = art->add<MeshRenderer>();
    mesh->mesh = std::make_shared<Mesh>();
    Mesh& m = *mesh->mesh;
    // An opaque black band, a red triangle over it and a translucent blue one across both.
    m.vertices = {{0, 0, 0}, {80, 10, 0}, {0, 12, 0}, {10, 5, 0}, {50, 50, 0}, {30, 60, 0}, {20, 30, 0}, {90, 40, 0}, {60, 5, 0}};
    m.colors = {kBlack, kBlack, kBlack, kRed, kRed, kRed, {0, 0, 255, 128}, {0, 0, 255, 128}, {0, 0, 255, 128}};
    m.triangles = {0, 1, 2, 3, 4, 5, 6, 7, 8};
  }

  std::vector<Color32> everythingDrawn() {
    renderer->setCachesEnabled(false);
    renderer->drawFrame(engine);
    auto out = renderer->screenshot();
    renderer->setCachesEnabled(true);  // which drops the pictures: this frame keeps them again
    renderer->drawFrame(engine);
    return out;
  }

  void expectSameAsDrawn() {
    const auto drawn = everythingDrawn();
    ASSERT_EQ(drawn.size(), shot.size());
    int worst = 0;
    for (size_t i = 0; i < shot.size(); ++i)
      worst = std::max({worst, std::abs(shot[i].r - drawn[i].r), std::abs(shot[i].g - drawn[i].g),
                        std::abs(shot[i].b - drawn[i].b)});
    EXPECT_LE(worst, 3);  // translucent pixels turned to straight alpha round by a level or so
  }
};

TEST_F(KeptDrawing, PastedWhileWholePixelsOrAPanMoveItAndDrawnAgainForAnythingElse) {
  draw();
  EXPECT_GE(renderer->stats().triangles, kTriangles);  // drawn once into its picture
  expectSameAsDrawn();
  draw();
  EXPECT_LT(renderer->stats().triangles, kTriangles) << "a still frame pastes the picture";
  EXPECT_EQ(pixel(45, 22), kBlack);
  struct Step {
    const char* what;
    std::function<void()> act;
    bool drawsAgain;
    bool exact = true;  // the same pixels as drawing it (a zoom's first frame is a soft one)
  } steps[] = {
      {"a move by whole pixels", [&] { art->setLocalPosition(art->localPosition() + Vector3{7, -3, 0}); }, false},
      // A pan pastes it at the nearest whole pixel, frame after frame; held still, it is drawn again.
      {"a move by half a pixel", [&] { art->setLocalPosition(art->localPosition() + Vector3{0.5f, 0, 0}); }, false, false},
      {"a move by a quarter of a pixel", [&] { art->setLocalPosition(art->localPosition() + Vector3{0, 0.25f, 0}); }, false, false},
      {"the move held", [] {}, true},
      {"a zoom", [&] { art->setLocalScale({1.5f, 1.5f, 1}); }, false, false},  // scaled for a frame
      {"the zoom held", [] {}, true},
      {"a changed mesh", [&] {
         mesh->mesh->colors[0] = kGreen;
         mesh->mesh->markChanged();
       }, true},
      {"another colour", [&] { mesh->color = {1, 1, 1, 0.5f}; }, true},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.act();
    draw();
    EXPECT_EQ(renderer->stats().triangles >= kTriangles, s.drawsAgain);
    if (s.exact) expectSameAsDrawn();
  }
}

TEST_F(KeptDrawing, ANewDrawableIsNeverShownAnOldOnesPicture) {
  draw();
  draw();
  art->removeComponent(mesh);  // its memory may well hold the next one
  auto* next = art->add<MeshRenderer>();
  next->mesh = std::make_shared<Mesh>();
  next->mesh->vertices = {{0, 0, 0}, {30, 0, 0}, {0, 30, 0}};
  next->mesh->colors = {kGreen, kGreen, kGreen};
  next->mesh->triangles = {0, 1, 2};
  draw();
  EXPECT_EQ(pixel(45, 22), kGreen);
  EXPECT_EQ(pixel(100, 28), (Color32{255, 255, 255, 255}));  // where only the old band was
}

}  // namespace
}  // namespace engine::test
