// PNG decoding: pre-checks, a capped allocator and libpng behind setjmp.
//
// libpng reports errors by longjmp, so every function that sets a jump point below holds only
// plain values; the C++ objects (the pixel buffer, the row table) live in decodePng, whose frame
// libpng never jumps across.
#include <png.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/io/image_codec.h"

namespace engine {

namespace {

static_assert(sizeof(Color32) == 4, "decoding writes RGBA8 rows straight into Color32 pixels");

constexpr size_t kAllocHeader = 16;  // keeps the block's alignment and remembers its size

struct DecodeContext {
  const uint8_t* data = nullptr;
  size_t size = 0, pos = 0;
  std::chrono::steady_clock::time_point deadline;
  png_uint_32 width = 0, height = 0;
  png_bytepp rows = nullptr;  // bottom row first: rows[0] is the file's top row
  bool interlaced = false, rowsDone = false, ended = false;
  size_t cap = 0, used = 0, peak = 0;
  char message[256] = {};
};

DecodeContext& contextOf(png_const_structrp png) { return *static_cast<DecodeContext*>(png_get_mem_ptr(png)); }

png_voidp cappedMalloc(png_structp png, png_alloc_size_t n) {
  DecodeContext& c = contextOf(png);
  if (n > c.cap || c.used + n > c.cap) return nullptr;  // libpng turns this into an error
  void* block = std::malloc(n + kAllocHeader);
  if (!block) return nullptr;
  std::memcpy(block, &n, sizeof n);
  c.used += n;
  c.peak = std::max(c.peak, c.used);
  return static_cast<char*>(block) + kAllocHeader;
}

void cappedFree(png_structp png, png_voidp p) {
  if (!p) return;
  char* block = static_cast<char*>(p) - kAllocHeader;
  size_t n = 0;
  std::memcpy(&n, block, sizeof n);
  contextOf(png).used -= n;
  std::free(block);
}

[[noreturn]] void onError(png_structp png, png_const_charp message) {
  auto* c = static_cast<DecodeContext*>(png_get_error_ptr(png));
  std::snprintf(c->message, sizeof c->message, "%s", message ? message : "unknown libpng error");
  png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

uint32_t bigEndian32(const uint8_t* p) {
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

// The progressive reader is used because it stops inflating at the end of the last row (extra
// data only draws a warning), where the sequential one inflates the rest of the stream first.

// Sets every transform that yields RGBA8, once the header is in.
void onInfo(png_structp png, png_infop info) {
  DecodeContext& c = contextOf(png);
  const int colorType = png_get_color_type(png, info);
  const int depth = png_get_bit_depth(png, info);
  const bool hasTrns = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if ((colorType & PNG_COLOR_MASK_COLOR) == 0 && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (hasTrns) png_set_tRNS_to_alpha(png);
  if (depth == 16) png_set_strip_16(png);
  if ((colorType & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(png);
  if ((colorType & PNG_COLOR_MASK_ALPHA) == 0 && !hasTrns) png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  c.interlaced = png_set_interlace_handling(png) > 1;
  png_read_update_info(png, info);
  if (png_get_image_width(png, info) != c.width || png_get_image_height(png, info) != c.height)
    png_error(png, "header changed while reading");
  if (png_get_rowbytes(png, info) != size_t(c.width) * 4) png_error(png, "unexpected row layout");
}

void onRow(png_structp png, png_bytep row, png_uint_32 rowNumber, int pass) {
  DecodeContext& c = contextOf(png);
  if (rowNumber >= c.height) return;
  png_progressive_combine_row(png, c.rows[rowNumber], row);
  // With interlace handling every pass reports every row, so the last row of the last pass ends it.
  if (rowNumber == c.height - 1 && (!c.interlaced || pass == 6)) c.rowsDone = true;
  if (std::chrono::steady_clock::now() > c.deadline) png_error(png, "decoding took too long");
}

void onEnd(png_structp png, png_infop) { contextOf(png).ended = true; }

// Feeds the file in slices until every row is in; nothing after the rows is read.
bool readImage(png_structp png, png_infop info) {
  DecodeContext& c = contextOf(png);
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_progressive_read_fn(png, &c, onInfo, onRow, onEnd);
  constexpr size_t kSlice = 64 * 1024;
  while (!c.rowsDone && !c.ended && c.pos < c.size) {
    const size_t n = std::min(kSlice, c.size - c.pos);
    png_process_data(png, info, const_cast<png_bytep>(c.data + c.pos), n);
    c.pos += n;
    if (std::chrono::steady_clock::now() > c.deadline) png_error(png, "decoding took too long");
  }
  if (!c.rowsDone && !c.ended) png_error(png, "file ends early");
  return true;
}

class PngReader {
 public:
  explicit PngReader(DecodeContext& c) {
    png_ = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, &c, onError, onWarning, &c, cappedMalloc, cappedFree);
    if (png_) info_ = png_create_info_struct(png_);
  }
  ~PngReader() {
    if (png_) png_destroy_read_struct(&png_, info_ ? &info_ : nullptr, nullptr);
  }
  PngReader(const PngReader&) = delete;
  PngReader& operator=(const PngReader&) = delete;
  png_structp png() const { return png_; }
  png_infop info() const { return info_; }

 private:
  png_structp png_ = nullptr;
  png_infop info_ = nullptr;
};

PngDecoded fail(std::string text) {
  PngDecoded r;
  r.error = std::move(text);
  return r;
}

// Refuses what libpng should never be asked to read.
std::string precheck(std::span<const uint8_t> bytes, const PngLimits& limits) {
  constexpr size_t kSignatureAndHeader = 8 + 4 + 4 + 13 + 4;
  if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) return "not a PNG file (bad signature)";
  if (bytes.size() < kSignatureAndHeader) return "PNG file too short for its header";
  if (bigEndian32(bytes.data() + 8) != 13 || std::memcmp(bytes.data() + 12, "IHDR", 4) != 0)
    return "PNG file does not start with an IHDR header";
  const uint32_t w = bigEndian32(bytes.data() + 16), h = bigEndian32(bytes.data() + 20);
  char text[160];
  if (w == 0 || h == 0) {
    std::snprintf(text, sizeof text, "PNG size %ux%u is empty", w, h);
    return text;
  }
  if (w > uint32_t(limits.maxWidth) || h > uint32_t(limits.maxHeight)) {
    std::snprintf(text, sizeof text, "PNG size %ux%u is over the %dx%d limit", w, h, limits.maxWidth, limits.maxHeight);
    return text;
  }
  if (uint64_t(w) * h > limits.maxPixels) {
    std::snprintf(text, sizeof text, "PNG size %ux%u is over the limit of %llu pixels", w, h,
                  static_cast<unsigned long long>(limits.maxPixels));
    return text;
  }
  return {};
}

}  // namespace

PngDecoded decodePng(std::span<const uint8_t> bytes, const PngLimits& limits) {
  if (std::string why = precheck(bytes, limits); !why.empty()) return fail(std::move(why));

  DecodeContext c;
  c.data = bytes.data();
  c.size = bytes.size();
  c.cap = limits.maxLibpngBytes;
  c.deadline = std::chrono::steady_clock::now() +
               std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(limits.maxSeconds));
  PngDecoded result;
  {
    PngReader reader(c);
    if (!reader.png() || !reader.info()) return fail("PNG decoder could not start");
    png_structp png = reader.png();
    png_set_benign_errors(png, 0);
    png_set_user_limits(png, png_uint_32(limits.maxWidth), png_uint_32(limits.maxHeight));
    png_set_chunk_malloc_max(png, limits.maxChunkBytes);
    png_set_chunk_cache_max(png, 256);
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
    // The header was checked above, so the pixels can be made before libpng runs.
    const uint8_t* ihdr = bytes.data() + 16;
    c.width = bigEndian32(ihdr);
    c.height = bigEndian32(ihdr + 4);
    result.image.width = int(c.width);
    result.image.height = int(c.height);
    result.image.pixels.resize(size_t(c.width) * c.height);
    std::vector<png_bytep> rows(c.height);
    auto* base = reinterpret_cast<png_bytep>(result.image.pixels.data());
    for (png_uint_32 y = 0; y < c.height; ++y) rows[y] = base + size_t(c.height - 1 - y) * c.width * 4;
    c.rows = rows.data();
    result.ok = readImage(png, reader.info());
  }
  result.libpngPeakBytes = c.peak;
  result.bytesRead = c.pos;
  if (!result.ok) {
    result.image = {};
    result.error = std::string("PNG decode failed: ") + (c.message[0] ? c.message : "unknown error");
  }
  return result;
}

}  // namespace engine
