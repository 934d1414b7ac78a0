// The looks of the drawing screens' pens: one material per pen, drawn the same on every renderer.
//
//   colour      a solid brush in the chosen colour
//   watercolour the watercolour brush, translucent, so crossing strokes build up
//   magic       shows a rainbow with sparkles that lies under the whole canvas, wherever it passes
//   eraser      paints the canvas's own colour back over earlier strokes
//   glow        additive: a bright core in a soft halo, so crossings and copies shine
//   sketch      a grainy crayon in the stroke's colour ("_Color")
// Each call makes its own textures; the strokes cloned from one template share them.
#pragma once

#include "platform/core/math.h"
#include "platform/render/material.h"

namespace engine {
class Resources;
}

namespace Pelanor::pens {

engine::Material colourPen(engine::Resources& resources);
engine::Material watercolourPen(engine::Resources& resources);
// `canvas`: the world rectangle the rainbow covers (at least the visible canvas).
engine::Material magicPen(engine::Rect canvas);
engine::Material eraserPen(engine::Color paper);
engine::Material glowPen();
engine::Material sketchPen(engine::Resources& resources);

// How translucent the watercolour pen is (its "_Color" alpha).
constexpr float kWatercolourAlpha = 0.5f;

}  // namespace Pelanor::pens
