/*
 * Tests the colour and transform parsers directly on strings, with no document around them.
 * SvgColor returns an optional that is empty for refused text, while SvgTransform::parse returns a
 * bool and writes the matrix or the error through its reference arguments. Colours are compared
 * after conversion to 8 bits, and points within a tolerance.
 */
#include <gtest/gtest.h>

#include "platform/svg/svg_color.h"
#include "platform/svg/svg_transform.h"

namespace engine {
namespace {

TEST(SvgColor, ParsesEveryNotation) {
  struct Case { const char* text; Color32 want; };
  // Short hex digits are doubled, so the 8 in #0f08 is 0x88 = 136. Half of 255 is 127.5 and comes
  // out as 127. Channels outside the range are clamped, as 300 and -5 show, and names ignore case
  // and surrounding spaces.
  const Case cases[] = {
      {"#f00", {255, 0, 0, 255}},        {"#FF8000", {255, 128, 0, 255}},   {"#0f08", {0, 255, 0, 136}},
      {"rgb(10, 20, 30)", {10, 20, 30, 255}}, {"rgb(100%, 0%, 50%)", {255, 0, 127, 255}},
      {"rgb(300,-5,0)", {255, 0, 0, 255}}, {"rgba(0,0,255,0.5)", {0, 0, 255, 127}},
      {"black", {0, 0, 0, 255}},        {"LightGoldenRodYellow", {250, 250, 210, 255}},
      {"grey", {128, 128, 128, 255}},   {"yellowgreen", {154, 205, 50, 255}}, {" navy ", {0, 0, 128, 255}},
  };
  for (const Case& c : cases) {
    auto got = SvgColor::parse(c.text);
    ASSERT_TRUE(got.has_value()) << c.text;
    EXPECT_EQ(got->to32(), c.want) << c.text;
  }
  for (const char* bad : {"#12", "#ggg", "rgb(1,2)", "rgb(1 2 3", "blak", "", "rgb(nan,0,0)"})
    EXPECT_FALSE(SvgColor::parse(bad).has_value()) << bad;
}

TEST(SvgColor, PaintKeywordsAndReferences) {
  EXPECT_EQ(SvgColor::parsePaint("none")->kind, SvgPaint::Kind::None);
  EXPECT_EQ(SvgColor::parsePaint("currentColor")->kind, SvgPaint::Kind::CurrentColor);
  // A reference without a fallback paints nothing; with one, the fallback colour is used.
  EXPECT_EQ(SvgColor::parsePaint("url(#grad)")->kind, SvgPaint::Kind::None);
  auto fallback = SvgColor::parsePaint("url(#grad) red");
  ASSERT_EQ(fallback->kind, SvgPaint::Kind::Color);
  EXPECT_EQ(fallback->color.to32(), (Color32{255, 0, 0, 255}));
}

TEST(SvgTransform, ComposesListsLeftToRight) {
  struct Case { const char* text; DPoint in, want; };
  // The rightmost entry acts on the point first: scale(2) takes {1, 1} to {2, 2}, then
  // translate(10, 20) gives {12, 22}. The matrix case gives x = 1 + 3 + 5 = 9 and y = 2 + 4 + 6 =
  // 12.
  const Case cases[] = {
      {"translate(10)", {1, 1}, {11, 1}},
      {"translate(10, 20) scale(2)", {1, 1}, {12, 22}},
      {"scale(2,3)", {1, 1}, {2, 3}},
      {"rotate(90)", {1, 0}, {0, 1}},
      {"rotate(90 10 10)", {20, 10}, {10, 20}},
      {"skewX(45)", {0, 10}, {10, 10}},
      {"skewY(45)", {10, 0}, {10, 10}},
      {"matrix(1 2 3 4 5 6)", {1, 1}, {9, 12}},
      {" scale(2),translate(1 1) ", {0, 0}, {2, 2}},
  };
  for (const Case& c : cases) {
    Affine2 t;
    std::string error;
    ASSERT_TRUE(SvgTransform::parse(c.text, t, error)) << c.text << ": " << error;
    DPoint got = t.apply(c.in);
    // A tolerance is needed because the cosine of 90 degrees is not exactly zero in floating
    // point.
    EXPECT_NEAR(got.x, c.want.x, 1e-9) << c.text;
    EXPECT_NEAR(got.y, c.want.y, 1e-9) << c.text;
  }
  for (const char* bad : {"rotate(1,2)", "scale()", "shear(1)", "translate(1", "translate(NaN)", "scale(1e309)",
                          "matrix(1 2 3 4 5 6 7)", "translate(1)x"}) {
    Affine2 t;
    std::string error;
    EXPECT_FALSE(SvgTransform::parse(bad, t, error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

}  // namespace
}  // namespace engine
