// A small offscreen scene where one world unit is one pixel and (0, 0) is the bottom-left corner.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/image.h"
#include "platform/render/renderer.h"

namespace engine::test {

class RenderFixture : public ::testing::Test {
 protected:
  static constexpr int kW = 200, kH = 100;
  Engine engine;
  std::unique_ptr<Renderer> renderer = Renderer::createOffscreen(kW, kH, &engine.log());
  Camera* camera = nullptr;
  std::vector<Color32> shot;

  void SetUp() override {
    ASSERT_TRUE(renderer);
    renderer->install(engine);
    Node* cam = engine.createRoot("Main Camera");
    cam->setLocalPosition({kW / 2.0f, kH / 2.0f, 0});
    camera = cam->add<Camera>();
    camera->worldWidth = kW;
    camera->background = Color::black();
  }

  // A UI rectangle at (x, y) of size (w, h) in its parent's rectangle (or the world), pivot bottom left.
  Image* image(Node* parent, const char* name, Rect r, Color c) {
    Node* n = parent ? parent->createChild(name) : engine.createRoot(name);
    RectTransform& t = n->rect();
    t.anchorMin = t.anchorMax = t.pivot = {0, 0};
    t.anchoredPosition = {r.x, r.y};
    t.sizeDelta = {r.width, r.height};
    Image* img = n->add<Image>();
    img->color = c;
    return img;
  }

  void draw() {
    renderer->drawFrame(engine);
    shot = renderer->screenshot();
  }
  // Origin bottom left.
  Color32 pixel(int x, int y) const { return shot[size_t(kH - 1 - y) * kW + size_t(x)]; }
};

inline bool near(Color32 a, Color32 b, int tol = 2) {
  return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol &&
         std::abs(a.a - b.a) <= tol;
}

constexpr Color32 kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kBlack{0, 0, 0, 255}, kGreen{0, 255, 0, 255};
constexpr Color kRedF{1, 0, 0, 1}, kBlueF{0, 0, 1, 1};

}  // namespace engine::test
