#include "drawing/drawing_screens.h"

#include "drawing/free_draw_screen.h"
#include "drawing/glow_screen.h"
#include "drawing/sketch_screen.h"
#include "platform/core/screens.h"

namespace Pelanor {

void addDrawingScreens(engine::ScreenRegistry& screens) {
  // Free drawing stacks its pens, wheel and bars for a portrait phone: a wider window shows it
  // centred between borders, as the colouring page. The glow and sketch canvases take any shape.
  screens.add(kFreeDrawScreen, buildFreeDraw, 9.0f / 16.0f);
  screens.add(kGlowScreen, buildGlowDraw);
  screens.add(kSketchScreen, buildSketchDraw);
}

}  // namespace Pelanor
