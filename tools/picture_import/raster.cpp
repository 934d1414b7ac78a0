/*
 * Marks the cells that triangles cover in a mask, and averages blocks of a fine mask into shares
 * of coverage.
 */
#include "raster.h"

namespace picture_import {

void rasterise(std::span<const engine::Vector2> triangles, float cellsPerPixel, Mask& into, uint8_t value) {
  coverCells(triangles, cellsPerPixel, into.width, into.height,
             [&](int x, int y) { into.cells[size_t(y) * size_t(into.width) + size_t(x)] = value; });
}

Mask boxReduce(const Mask& fine, int factor) {
  Mask out;
  out.width = fine.width / factor;
  out.height = fine.height / factor;
  out.cells.assign(size_t(out.width) * size_t(out.height), 0);
  const int total = factor * factor;
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) {
      int covered = 0;
      for (int j = 0; j < factor; ++j)
        for (int i = 0; i < factor; ++i) covered += fine.at(x * factor + i, y * factor + j) != 0;
      // Adding half of total rounds to the nearest value: with factor 4, 8 covered cells of 16
      // give (2040 + 8) / 16 = 128, and all 16 give 255.
      out.cells[size_t(y) * size_t(out.width) + size_t(x)] = uint8_t((covered * 255 + total / 2) / total);
    }
  return out;
}

}  // namespace picture_import
