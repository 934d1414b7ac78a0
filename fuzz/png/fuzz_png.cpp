// The PNG decoder wrapper on arbitrary bytes: it must answer an image within the limits or an error.
#include <cstdlib>

#include "platform/io/image_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const engine::PngLimits limits;
  engine::PngDecoded d = engine::decodePng(std::span(data, size), limits);
  if (d.ok) {
    const auto& im = d.image;
    if (im.width <= 0 || im.height <= 0 || im.width > limits.maxWidth || im.height > limits.maxHeight ||
        im.pixels.size() != size_t(im.width) * size_t(im.height))
      std::abort();
  } else if (d.error.empty() || !d.image.pixels.empty()) {
    std::abort();
  }
  if (d.libpngPeakBytes > limits.maxLibpngBytes) std::abort();
  return 0;
}
