// The regions of a colour map as the colouring page sees them: a region is every pixel of one
// colour, wherever it lies; pixels of red, green and blue 0 are outline and fill nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace catalogue_tool {

// A pixel grid with the top row first, as image editors count (x right, y down).
struct KeyGrid {
  int width = 0, height = 0;
  std::vector<uint32_t> keys;  // 0xRRGGBB; 0 is outline
  bool outline(int x, int y) const { return keys[size_t(y) * size_t(width) + size_t(x)] == 0; }
};

struct Region {
  uint32_t colour = 0;
  size_t pixels = 0;
  int parts = 0;             // 4-connected pieces
  size_t smallestPart = 0;
  double across = 0;         // the widest round spot that fits inside one piece, in pixels
  int x = 0, y = 0;          // its first pixel, reading the rows from the top
};

// Two regions side by side with no outline between them: an outline left open.
struct Contact {
  uint32_t a = 0, b = 0;  // a < b
  size_t pixels = 0;
  int x = 0, y = 0;       // the first place, reading the rows from the top
};

struct RegionScan {
  std::vector<Region> regions;    // in order of first appearance
  std::vector<Contact> contacts;  // likewise
  size_t outlinePixels = 0;
};

// Regions are measured only when there are at most maxColours; more gives the count alone.
RegionScan scanRegions(const KeyGrid& grid, size_t maxColours);
size_t countColours(const KeyGrid& grid);

}  // namespace catalogue_tool
