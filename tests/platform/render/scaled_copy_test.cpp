// A picture drawn scaled shows the same pixels whichever part of it is drawn: cut by a mask, by
// the screen's edge or by a kept picture's edge, each pixel samples the texels the whole copy does.
#include <cstdlib>
#include <functional>

#include "platform/render/rect_mask.h"
#include "platform/render/sprite.h"
#include "render_fixture.h"

namespace engine::test {
namespace {

// Texels of every colour and alpha (soft edges blend them; a fault shifts them a pixel or more).
std::shared_ptr<Texture> pattern(int w, int h, FilterMode filter) {
  std::vector<Color32> px(size_t(w) * size_t(h));
  uint32_t v = 12345;
  for (Color32& p : px) {
    v = v * 1664525u + 1013904223u;
    p = {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t((v >> 3) % 5 == 0 ? 0 : 64 + (v & 191))};
  }
  auto t = std::make_shared<Texture>(w, h, std::move(px));
  t->filterMode = filter;
  return t;
}

struct Case {
  const char* what;
  FilterMode filter;
  Rect at;  // where the 37 × 23 texels land, world units (pixels)
};
const Case kCases[] = {
    {"magnified, linear", FilterMode::Bilinear, {11.3f, 9.6f, 37 * 3.37f, 23 * 3.37f}},
    {"magnified, nearest", FilterMode::Point, {11.3f, 9.6f, 37 * 3.37f, 23 * 3.37f}},
    {"reduced, linear", FilterMode::Bilinear, {30.7f, 20.2f, 37 * 0.77f, 23 * 0.77f}},
    {"reduced, nearest", FilterMode::Point, {30.7f, 20.2f, 37 * 0.77f, 23 * 0.77f}},
    {"stretched one way, linear", FilterMode::Bilinear, {5.5f, 3.25f, 37 * 4.9f, 23 * 1.3f}},
};

class ScaledCopyTest : public RenderFixture {
 protected:
  Node* frame = nullptr;
  Node* holder = nullptr;
  Image* picture = nullptr;

  // The picture in a holder masked by a frame (the whole screen until maskTo moves it).
  void place(const Case& c) {
    if (holder) holder->setActive(false);
    frame = image(nullptr, "frame", {0, 0, kW, kH}, Color::clear())->node();
    holder = image(nullptr, "holder", {0, 0, kW, kH}, Color::clear())->node();
    holder->add<RectMask>()->area = frame;
    picture = image(holder, "picture", c.at, Color::white());
    picture->sprite = Sprite::of(pattern(37, 23, c.filter));
  }
  void maskTo(RectInt r) {
    frame->rect().anchoredPosition = {float(r.x), float(r.y)};
    frame->rect().sizeDelta = {float(r.width), float(r.height)};
  }
  // The largest channel difference between a's pixels in r and b's moved by (dx, dy).
  static int worstInside(const std::vector<Color32>& a, const std::vector<Color32>& b, RectInt r, int dx = 0, int dy = 0) {
    int worst = 0;
    for (int y = std::max(r.y, 0); y < std::min(r.y + r.height, kH); ++y)
      for (int x = std::max(r.x, 0); x < std::min(r.x + r.width, kW); ++x) {
        const Color32 p = a[size_t(kH - 1 - y) * kW + size_t(x)], q = b[size_t(kH - 1 - y - dy) * kW + size_t(x + dx)];
        worst = std::max({worst, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
      }
    return worst;
  }
};

TEST_F(ScaledCopyTest, APartCutByAMaskShowsWhatTheWholeShowsThere) {
  const RectInt masks[] = {{30, 15, 60, 50}, {70, 40, 130, 60}, {0, 0, 23, 100}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    place(c);
    draw();
    const auto whole = shot;
    for (RectInt m : masks) {
      SCOPED_TRACE(testing::Message() << "mask at " << m.x << "," << m.y);
      maskTo(m);
      draw();
      EXPECT_EQ(worstInside(shot, whole, m), 0);
    }
  }
}

TEST_F(ScaledCopyTest, APartPastTheScreensEdgeShowsWhatTheWholeShowsThere) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    place(c);
    draw();
    const auto whole = shot;
    // Moved by whole pixels past the left and bottom edges: what stays on screen is the same.
    constexpr int dx = 27, dy = 13;
    picture->node()->rect().anchoredPosition = {c.at.x - dx, c.at.y - dy};
    draw();
    EXPECT_EQ(worstInside(shot, whole, {0, 0, kW - dx, kH - dy}, dx, dy), 0);
  }
}

TEST_F(ScaledCopyTest, AKeptPictureShowsWhatDrawingItEveryFrameShows) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    place(c);
    picture->kept = true;
    maskTo({30, 15, 60, 50});
    // Zoomed about the screen's middle, so it reaches past the screen too.
    holder->setLocalScale({2.3f, 2.3f, 1});
    holder->setLocalPosition({-kW * 0.65f, -kH * 0.65f, 0});
    renderer->setCachesEnabled(false);
    draw();
    const auto drawn = shot;
    renderer->setCachesEnabled(true);
    draw();
    draw();  // pasted
    EXPECT_LE(worstInside(shot, drawn, {0, 0, kW, kH}), 3);  // straight alpha rounds by a level or so
  }
}

}  // namespace
}  // namespace engine::test
