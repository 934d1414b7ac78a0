#include "colouring/paint_layout.h"

#include <algorithm>

#include "shell/screen_shape.h"

namespace Pelanor {

namespace {

constexpr float kUprightPicture = 512;
// The wide layout keeps the picture at 0.9 of its size, raised 100 units, and the wheel panel at 0.9.
constexpr float kWidePicture = 512 * 0.9f, kWidePictureY = 100, kWideWheelScale = 0.9f;
constexpr float kPictureGapAbove = 4, kPictureGapBelow = 6;

float wheelHeight(float scale) { return (kPaintWheelHigh - kPaintWheelLow) * scale; }

}  // namespace

bool paintIsWide(float screenWidth, float screenHeight) {
  return screenShape::heightPerWidthAtMostSingle(int(screenWidth), int(screenHeight), 1.6f);
}

float paintMinViewHeight(bool wide) {
  if (!wide)
    return kPaintTopBarHeight + wheelHeight(1) + kPictureGapAbove + kUprightPicture + kPaintRowHeight +
           kPaintCarouselHeight;
  // The picture's place is fixed there: the taller of the two halves decides.
  const float above = kWidePictureY + kWidePicture / 2 + kPictureGapAbove + wheelHeight(kWideWheelScale) +
                      kPaintTopBarHeight;
  const float below = kWidePicture / 2 - kWidePictureY + kPaintRowHeight + kPaintCarouselHeight;
  return 2 * std::max(above, below);
}

float paintWorldWidth(float screenWidth, float screenHeight) {
  if (screenWidth <= 0 || screenHeight <= 0) return kPaintColumnWidth;
  return std::max(kPaintColumnWidth, paintMinViewHeight(paintIsWide(screenWidth, screenHeight)) * screenWidth / screenHeight);
}

PaintLayout paintLayout(float screenWidth, float screenHeight) {
  PaintLayout l;
  const bool wide = paintIsWide(screenWidth, screenHeight);
  const float width = paintWorldWidth(screenWidth, screenHeight);
  l.viewHeight = screenWidth > 0 && screenHeight > 0 ? width * screenHeight / screenWidth : paintMinViewHeight(wide);
  const float top = l.viewHeight / 2;
  l.topBarY = top - kPaintTopBarHeight / 2;
  l.carouselBottom = -top;
  if (wide) {
    l.pictureSide = kWidePicture;
    l.pictureY = kWidePictureY;
    l.wheelScale = kWideWheelScale;
  } else {
    // The spare height goes half above the wheel and half below the row, so the picture stays
    // between its controls.
    const float spare = std::max(0.0f, l.viewHeight - paintMinViewHeight(false));
    const float wheelTop = top - kPaintTopBarHeight - spare / 2;
    l.pictureSide = kUprightPicture;
    l.pictureY = wheelTop - wheelHeight(1) - kPictureGapAbove - kUprightPicture / 2;
  }
  l.wheelPanelY = l.pictureY + l.pictureSide / 2 + kPictureGapAbove - kPaintWheelLow * l.wheelScale;
  l.rowY = l.pictureY - l.pictureSide / 2 - kPictureGapBelow - kPaintControl / 2;
  return l;
}

}  // namespace Pelanor
