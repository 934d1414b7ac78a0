// The mask an assisted stroke paints through: a white texture, opaque where a region of a colour
// map lies and clear elsewhere. Built from the region's pixel runs where an index holds them (the
// page), else by scanning the map for the region's colour (a stroke that brings no mask).
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "platform/core/math.h"
#include "platform/render/texture.h"

namespace engine {

// width × height; runs outside the grid are clipped.
std::shared_ptr<Texture> regionMask(int width, int height, std::span<const PixelRun> runs);
// Opaque where the map holds exactly regionColour.
std::shared_ptr<Texture> regionMask(const Texture& colourMap, Color32 regionColour);

}  // namespace engine
