#include "drawing/drawing_screens.h"

#include "drawing/free_draw_screen.h"
#include "drawing/glow_screen.h"
#include "drawing/sketch_screen.h"
#include "platform/core/screens.h"

namespace Pelanor {

void addDrawingScreens(engine::ScreenRegistry& screens) {
  screens.add(kFreeDrawScreen, buildFreeDraw);
  screens.add(kGlowScreen, buildGlowDraw);
  screens.add(kSketchScreen, buildSketchDraw);
}

}  // namespace Pelanor
