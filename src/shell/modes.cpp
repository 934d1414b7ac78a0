/*
 * Gives the tool, brush and pen values their enumerator names as text, which dumpConfig writes
 * out. The switches have no default case, so a compiler that warns about unhandled enumerators can
 * point out a newly added one.
 */
#include "shell/modes.h"

namespace Pelanor {

const char* toString(GameMode mode) {
  switch (mode) {
    case GameMode::Free: return "Free";
    case GameMode::Fill: return "Fill";
    case GameMode::Assisted: return "Assisted";
    case GameMode::Magic: return "Magic";
    case GameMode::Sticker: return "Sticker";
  }
  return "?";  // a value cast from a stored integer outside the enumeration
}

const char* toString(BrushType brush) {
  switch (brush) {
    case BrushType::solid: return "solid";
    case BrushType::crayon: return "crayon";
    case BrushType::waterColor: return "waterColor";
    case BrushType::paint: return "paint";
  }
  return "?";
}

}  // namespace Pelanor

// Global like FreeDrawMode itself: argument-dependent lookup then finds it from inside Pelanor,
// where the other overloads would otherwise hide it.
const char* toString(FreeDrawMode mode) {
  switch (mode) {
    case FreeDrawMode::Color: return "Color";
    case FreeDrawMode::Magic: return "Magic";
    case FreeDrawMode::Eraser: return "Eraser";
    case FreeDrawMode::Sticker: return "Sticker";
    case FreeDrawMode::WaterColor: return "WaterColor";
  }
  return "?";
}
