// The colouring side's tools, pens and brushes; values are stored as 32-bit integers.
#pragma once

#include <cstdint>

namespace Pelanor {

// Current tool of the colouring page.
enum class GameMode : int32_t { Free = 0, Fill = 1, Assisted = 2, Magic = 3, Sticker = 4 };

// Brush texture of the colouring page's free strokes.
enum class BrushType : int32_t { solid = 0, crayon = 1, waterColor = 2, paint = 3 };

const char* toString(GameMode mode);
const char* toString(BrushType brush);

}  // namespace Pelanor

// Current pen of the free-drawing screen.
enum class FreeDrawMode : int32_t { Color = 0, Magic = 1, Eraser = 2, Sticker = 3, WaterColor = 4 };

const char* toString(FreeDrawMode mode);
