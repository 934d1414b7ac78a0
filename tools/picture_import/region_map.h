// The colour map of a picture: the areas its outlines close off, each in one flat colour of its own,
// outlines pure opaque black.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "raster.h"

namespace picture_import {

struct Region {
  engine::Color32 color;
  int pixels = 0;
  // The pixel deepest inside the region (the best place for a finger) and how far it lies from the
  // nearest outline or edge, in pixels.
  int centreX = 0, centreY = 0;
  float depth = 0;
  bool background = false;  // the area around the drawing
  bool suggested = false;   // its colour came from a fill in the art
};

struct RegionMap {
  int width = 0, height = 0;
  std::vector<engine::Color32> pixels;  // rows top first
  std::vector<Region> regions;          // in reading order of their first pixel
  int specks = 0;                       // areas too small to tap, made outline
};

// Areas smaller than this many pixels are slivers where lines nearly meet: they become outline.
inline constexpr int kSpeckPixels = 40;

// outline: non-zero where a line is drawn. suggestion: per pixel the art's own fill colour (alpha 0
// where it has none); a region mostly under one fill colour takes it, the rest take a bright palette
// colour, the background white; any clash is nudged away so no two regions share a colour and no
// region is black.
RegionMap findRegions(const Mask& outline, const std::vector<engine::Color32>& suggestion);

}  // namespace picture_import
