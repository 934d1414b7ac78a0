// Where the parts of the screen "PaintGamePage" lie, in canvas units: a column 540 wide holding,
// from the top, the tool row, the wheel, the picture, the row of zoom, line width and save, and the
// mode carousel. No control lies over the picture. A taller screen spreads the spare height above
// the wheel and below the row; a lower one widens the camera so the column always fits.
#pragma once

namespace Pelanor {

// The side of a child's control: at least 1 cm on a phone 1080 pixels wide, where the camera shows
// the column at its narrowest (the lowest screen, 9:16, is about 595 units wide there).
constexpr float kPaintControl = 92;
constexpr float kPaintGap = 6;
constexpr float kPaintColumnWidth = 540;

// The heights of the rows, gaps included.
constexpr float kPaintTopBarHeight = kPaintControl + 2 * 4;
constexpr float kPaintWheelLow = 80, kPaintWheelHigh = 222;  // the wheel in its panel: band to marker
constexpr float kPaintWheelTop = 170;                        // the top button's centre in the panel
constexpr float kPaintRowHeight = kPaintControl + 10;
constexpr float kPaintCarouselHeight = 200;

struct PaintLayout {
  float viewHeight = 0;    // world units shown from top to bottom
  float pictureY = 0;      // the picture's centre (its home position)
  float pictureSide = 0;   // its side at the starting zoom
  float topBarY = 0;       // centre of the tool row
  float wheelPanelY = 0;   // the wheel panel's origin
  float wheelScale = 1;    // the wheel panel's scale (the wide layout's 0.9)
  float rowY = 0;          // centre of the zoom, line width and save row
  float carouselBottom = 0;  // the carousel's band lies on this line
};

// The screen-shape test the page's wide layout uses (height ÷ width at most 1.6, single precision).
bool paintIsWide(float screenWidth, float screenHeight);
// The least height the column needs on this shape.
float paintMinViewHeight(bool wide);
// The camera's width in world units: 540, or wider on a screen lower than the column.
float paintWorldWidth(float screenWidth, float screenHeight);
PaintLayout paintLayout(float screenWidth, float screenHeight);

}  // namespace Pelanor
