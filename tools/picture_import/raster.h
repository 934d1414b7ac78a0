// Triangles (in picture pixels) → a coverage mask, without antialiasing or with a box filter over
// a finer grid. The colour map and the line image both come from here, so they agree with the
// line art the game draws from the same triangles.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "platform/core/math.h"

namespace picture_import {

// One byte a cell, rows top first (SVG's y down). A cell is covered when its centre lies inside or
// on the edge of a triangle.
struct Mask {
  int width = 0, height = 0;
  std::vector<uint8_t> cells;
  uint8_t at(int x, int y) const { return cells[size_t(y) * size_t(width) + size_t(x)]; }
};

// Calls cover(x, y) for every cell of a width × height grid whose centre, divided by cellsPerPixel,
// lies inside or on the edge of a triangle (three points each).
template <class Cover>
void coverCells(std::span<const engine::Vector2> triangles, float cellsPerPixel, int width, int height, Cover&& cover) {
  for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
    double px[3], py[3];
    for (int k = 0; k < 3; ++k) {
      px[k] = double(triangles[t + k].x) * double(cellsPerPixel);
      py[k] = double(triangles[t + k].y) * double(cellsPerPixel);
    }
    const double area = (px[1] - px[0]) * (py[2] - py[0]) - (px[2] - px[0]) * (py[1] - py[0]);
    if (!std::isfinite(area) || std::abs(area) < 1e-12) continue;
    // Row by row, the span where the row's centre line crosses the triangle: a long thin stroke
    // costs its length, not its bounding box. Cell (x, y) has its centre at (x + 0.5, y + 0.5).
    const double minY = std::min({py[0], py[1], py[2]}), maxY = std::max({py[0], py[1], py[2]});
    const int y0 = int(std::max(0.0, std::ceil(minY - 0.5))), y1 = int(std::min(height - 1.0, std::floor(maxY - 0.5)));
    for (int y = y0; y <= y1; ++y) {
      const double cy = y + 0.5;
      double left = std::numeric_limits<double>::infinity(), right = -left;
      for (int e = 0; e < 3; ++e) {
        const int f = (e + 1) % 3;
        if (cy < std::min(py[e], py[f]) || cy > std::max(py[e], py[f])) continue;
        if (py[e] == py[f]) {
          left = std::min({left, px[e], px[f]}), right = std::max({right, px[e], px[f]});
          continue;
        }
        const double x = px[e] + (cy - py[e]) / (py[f] - py[e]) * (px[f] - px[e]);
        left = std::min(left, x), right = std::max(right, x);
      }
      if (!(left <= right)) continue;
      const int x0 = int(std::max(0.0, std::ceil(left - 0.5)));
      const int x1 = int(std::min(width - 1.0, std::floor(right - 0.5)));
      for (int x = x0; x <= x1; ++x) cover(x, y);
    }
  }
}

// Sets to `value` every cell of a width × height grid whose centre, divided by cellsPerPixel, falls in
// a triangle (three points each).
void rasterise(std::span<const engine::Vector2> triangles, float cellsPerPixel, Mask& into, uint8_t value = 1);

// Each block of factor × factor cells becomes one cell holding the covered share, 0..255.
Mask boxReduce(const Mask& fine, int factor);

}  // namespace picture_import
