// Where a shape in fractional target pixels lands on whole pixels. One rule for clips, filled and
// copied rectangles and triangle corners alike, so a bake and the screen it stands in for cover
// the same pixels: a pixel belongs to a shape when its centre lies inside, a centre on the left or
// top edge counting in (as GPU rasterisers decide). Coordinates: target pixels, origin top left.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

// The pixel boundary an edge at e falls on: pixels left of (above) it have their centres before e.
inline int pixelEdge(float e) {
  constexpr float kFar = float(1 << 30);  // past any target: keeps the cast defined for wild input
  if (!(e > -kFar)) return -(1 << 30);    // NaN included
  if (!(e < kFar)) return 1 << 30;
  return int(std::ceil(e - 0.5f));
}

// The pixels whose centres lie in [x0, x1) × [y0, y1).
inline SDL_Rect pixelsWithin(float x0, float y0, float x1, float y1) {
  const int left = pixelEdge(x0), top = pixelEdge(y0);
  return {left, top, std::max(0, pixelEdge(x1) - left), std::max(0, pixelEdge(y1) - top)};
}

inline SDL_Rect pixelsWithin(const SDL_FRect& r) { return pixelsWithin(r.x, r.y, r.x + r.w, r.y + r.h); }

}  // namespace engine
