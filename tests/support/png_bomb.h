// A decompression bomb for decoder tests: a valid RGBA PNG whose zlib stream goes on after the
// image rows with segments that each inflate to 64 MiB of zeros from about 64 KiB. A decoder that
// inflates the whole stream before it looks at the rows spends seconds per GiB on it.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/io/png_bytes.h"

namespace testbomb {

struct Bomb {
  std::string bytes;
  size_t rowsEnd = 0;  // file offset where the chunk holding the rows ends
};

// Raw deflate blocks, byte-aligned and without history, so they can follow any other such blocks.
inline std::vector<uint8_t> rawDeflate(const std::vector<uint8_t>& head, size_t zeros) {
  z_stream z{};
  deflateInit2(&z, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
  std::vector<uint8_t> out;
  std::vector<uint8_t> buffer(1 << 20);
  const std::vector<uint8_t> zero(1 << 20, 0);
  auto pump = [&](const uint8_t* data, size_t n, int flush) {
    z.next_in = const_cast<uint8_t*>(data);
    z.avail_in = unsigned(n);
    do {
      z.next_out = buffer.data();
      z.avail_out = unsigned(buffer.size());
      deflate(&z, flush);
      out.insert(out.end(), buffer.data(), buffer.data() + (buffer.size() - z.avail_out));
    } while (z.avail_out == 0);
  };
  if (!head.empty()) pump(head.data(), head.size(), Z_NO_FLUSH);
  for (size_t left = zeros; left > 0;) {
    const size_t n = std::min(left, zero.size());
    pump(zero.data(), n, Z_NO_FLUSH);
    left -= n;
  }
  pump(nullptr, 0, Z_FULL_FLUSH);
  deflateEnd(&z);
  return out;
}

// width × height pixels of one colour, then `segments` × 64 MiB of extra inflated zeros.
inline Bomb pngBomb(uint32_t width, uint32_t height, uint8_t r, uint8_t g, uint8_t b, int segments) {
  std::vector<uint8_t> rows;
  rows.reserve(size_t(height) * (width * 4 + 1));
  for (uint32_t y = 0; y < height; ++y) {
    rows.push_back(0);  // filter: none
    for (uint32_t x = 0; x < width; ++x) rows.insert(rows.end(), {r, g, b, 255});
  }
  std::vector<uint8_t> first = {0x78, 0xDA};  // zlib header, best compression
  const auto deflated = rawDeflate(rows, 0);
  first.insert(first.end(), deflated.begin(), deflated.end());
  Bomb bomb;
  std::vector<uint8_t> file = iotest::pngHeader(width, height);
  iotest::chunk(file, "IDAT", first);
  bomb.rowsEnd = file.size();
  static const std::vector<uint8_t> segment = rawDeflate({}, size_t(64) << 20);
  for (int i = 0; i < segments; ++i) iotest::chunk(file, "IDAT", segment);
  iotest::chunk(file, "IEND", {});
  bomb.bytes.assign(file.begin(), file.end());
  return bomb;
}

}  // namespace testbomb
