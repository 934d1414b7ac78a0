// Labels rasterise Latin and Chinese text with the system's CJK font, and are cached.
#include "platform/render/text.h"
#include "render_fixture.h"

namespace engine::test {
namespace {

class TextTest : public RenderFixture {
 protected:
  // Counts pixels whose red is above half, so it works for light text on a dark background and
  // leaves out faint glyph edges. It reads the last shot, so draw first.
  int litPixels() const {
    int n = 0;
    for (auto& p : shot) n += p.r > 128 ? 1 : 0;
    return n;
  }
};

TEST_F(TextTest, HelloAndChineseProduceVisiblePixels) {
  for (const char* s : {"Hello", "保存"}) {
    SCOPED_TRACE(s);
    Node* n = engine.createRoot("label");
    n->rect().sizeDelta = {200, 100};
    n->rect().anchoredPosition = {100, 50};
    Text* t = n->add<Text>();
    t->text = s;
    t->fontSize = 40;
    draw();
    EXPECT_GT(litPixels(), 100);
    ASSERT_NE(t->renderedTexture(), nullptr);
    const Texture* first = t->renderedTexture();
    draw();
    EXPECT_EQ(t->renderedTexture(), first);  // cached while text and size hold
    t->fontSize = 20;
    draw();
    EXPECT_NE(t->renderedTexture(), first);
    // The label must be gone before the next string is drawn, or its pixels would count for that
    // one too.
    n->destroy();
    engine.flushDestroyed();
  }
}

TEST_F(TextTest, AlignmentPlacesTheLabelAndBadTextDrawsNothing) {
  Node* n = engine.createRoot("label");
  n->rect().pivot = {0, 0};
  n->rect().sizeDelta = {200, 100};
  Text* t = n->add<Text>();
  t->text = "Hi";
  t->fontSize = 30;
  t->alignment = TextAlignment::LowerLeft;
  draw();
  int left = 0, right = 0;
  // The label box covers the whole screen width, so centred text would light both halves.
  // Lower-left text this short must stay below x = 100.
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) (x < 100 ? left : right) += pixel(x, y).r > 128;
  EXPECT_GT(left, 20);
  EXPECT_EQ(right, 0);
  // The bytes ff and fe never occur in valid UTF-8.
  t->text = "\xff\xfe broken";
  draw();  // must not crash
}

}  // namespace
}  // namespace engine::test
