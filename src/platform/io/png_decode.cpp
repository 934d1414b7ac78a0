// PNG decoding: pre-checks, a capped allocator and libpng behind setjmp.
//
// libpng reports errors by longjmp, so every function that sets a jump point below holds only
// plain values; the C++ objects (the pixel buffer, the row table) live in decodePng, whose frame
// libpng never jumps across.
#include <png.h>

#include <algorithm>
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

void readBytes(png_structp png, png_bytep out, size_t n) {
  auto* c = static_cast<DecodeContext*>(png_get_io_ptr(png));
  if (n > c->size - c->pos) png_error(png, "file ends early");
  std::memcpy(out, c->data + c->pos, n);
  c->pos += n;
}

uint32_t bigEndian32(const uint8_t* p) {
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

// Reads up to the image data and sets every transform that yields RGBA8.
bool readHeader(png_structp png, png_infop info, png_uint_32* width, png_uint_32* height) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_info(png, info);
  const int colorType = png_get_color_type(png, info);
  const int depth = png_get_bit_depth(png, info);
  const bool hasTrns = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if ((colorType & PNG_COLOR_MASK_COLOR) == 0 && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (hasTrns) png_set_tRNS_to_alpha(png);
  if (depth == 16) png_set_strip_16(png);
  if ((colorType & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(png);
  if ((colorType & PNG_COLOR_MASK_ALPHA) == 0 && !hasTrns) png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  *width = png_get_image_width(png, info);
  *height = png_get_image_height(png, info);
  if (png_get_rowbytes(png, info) != size_t(*width) * 4) {
    std::snprintf(contextOf(png).message, sizeof contextOf(png).message, "unexpected row layout");
    return false;
  }
  return true;
}

bool readPixels(png_structp png, png_infop info, png_bytepp rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_image(png, rows);
  png_read_end(png, info);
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
  PngDecoded result;
  {
    PngReader reader(c);
    if (!reader.png() || !reader.info()) return fail("PNG decoder could not start");
    png_structp png = reader.png();
    png_set_benign_errors(png, 0);
    png_set_user_limits(png, png_uint_32(limits.maxWidth), png_uint_32(limits.maxHeight));
    png_set_chunk_malloc_max(png, limits.maxChunkBytes);
    png_set_chunk_cache_max(png, 256);
    png_set_read_fn(png, &c, readBytes);

    png_uint_32 width = 0, height = 0;
    if (readHeader(png, reader.info(), &width, &height)) {
      result.image.width = int(width);
      result.image.height = int(height);
      result.image.pixels.resize(size_t(width) * height);
      std::vector<png_bytep> rows(height);
      auto* base = reinterpret_cast<png_bytep>(result.image.pixels.data());
      for (png_uint_32 y = 0; y < height; ++y) rows[y] = base + size_t(height - 1 - y) * width * 4;
      result.ok = readPixels(png, reader.info(), rows.data());
    }
  }
  result.libpngPeakBytes = c.peak;
  if (!result.ok) {
    result.image = {};
    result.error = std::string("PNG decode failed: ") + (c.message[0] ? c.message : "unknown error");
  }
  return result;
}

}  // namespace engine
