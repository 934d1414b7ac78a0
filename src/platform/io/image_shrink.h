// Shrinking an image for a small view (thumbnails of saved works): a box filter over whole
// source pixels, so every source pixel counts and the result is sharp at its size.
#pragma once

#include "platform/io/image_codec.h"

namespace engine {

// The image scaled down so that neither side exceeds maxSide (aspect kept, at least 1 px);
// an image already that small comes back as it is.
DecodedImage shrinkImage(const DecodedImage& image, int maxSide);

}  // namespace engine
