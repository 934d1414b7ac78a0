// Internal: a scaled copy of texels computed by us rather than by SDL's software renderer, which
// stretches each integer source rectangle onto each integer destination rectangle: cut by a clip,
// the target's edge or a kept picture's edge, the same picture sampled other texels. Here every
// destination pixel samples where the whole copy puts it (the same fixed-point steps, weights and
// edge rules SDL uses for the whole copy), whichever part is drawn.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace engine {

struct ScaledCopy {
  int srcWidth = 0, srcHeight = 0;  // the source rectangle
  int width = 0, height = 0;        // the whole copy's pixels
  bool flipX = false, flipY = false;
  bool linear = true;
};

// One destination pixel along one axis: ((128 - f) * texel i0 + f * texel i1) / 128.
struct AxisTap {
  int32_t i0, i1;
  uint32_t f;
};

// What scaleCopy reuses between calls.
struct ScaleScratch {
  std::vector<AxisTap> columns;
  std::vector<uint64_t> row;
};

// Writes pixels part (the whole copy's pixels, top left origin, inside its width × height) of the
// copy to out (ARGB8888, outPitch bytes a row). src points at the source rectangle's top left texel
// (ARGB8888, srcPitch bytes a row).
void scaleCopy(const ScaledCopy& copy, const uint32_t* src, int srcPitch, const SDL_Rect& part, uint32_t* out,
               int outPitch, ScaleScratch& scratch);

}  // namespace engine
