// PNG encoding.
#include <png.h>
#include <zlib.h>

#include <cstdio>
#include <new>

#include "platform/io/image_codec.h"

namespace engine {

namespace {

// Both sides are capped here, so the largest RGBA image is 65536 * 4 * 65536 = 2^34 bytes, which a
// 64-bit size_t holds without overflow.
constexpr int kMaxSide = 1 << 16;

// Serves as libpng's error pointer and its output pointer at once. It borrows the output vector,
// which must stay in place until writing ends.
struct EncodeContext {
  std::vector<uint8_t>* out = nullptr;
  char message[256] = {};
};

// The text is copied before the jump because it may lie in a stack frame the jump discards;
// anything past 255 characters is cut. Control resumes at the setjmp in writeImage.
[[noreturn]] void onError(png_structp png, png_const_charp message) {
  auto* c = static_cast<EncodeContext*>(png_get_error_ptr(png));
  std::snprintf(c->message, sizeof c->message, "%s", message ? message : "unknown libpng error");
  png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

// libpng calls this many times with pieces of the file, in order, so appending is enough to build
// it.
void writeBytes(png_structp png, png_bytep data, size_t n) {
  auto* c = static_cast<EncodeContext*>(png_get_io_ptr(png));
  bool grown = true;
  try {
    c->out->insert(c->out->end(), data, data + n);
  } catch (const std::bad_alloc&) {
    grown = false;
  }
  if (!grown) png_error(png, "out of memory");  // outside the handler: longjmp must not leave a catch
}

void flushBytes(png_structp) {}

// Only plain values in this frame: libpng may longjmp back into it.
bool writeImage(png_structp png, png_infop info, int width, int height, int colorType,
                const PngEncodeOptions* options, png_bytepp rows) {
  // The first pass gets 0 and goes on. An error in a later libpng call comes back here through
  // onError with 1, and the rest is skipped.
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, colorType, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // A negative level sets nothing and leaves the library's default in force.
  if (options->compressionLevel >= 0) png_set_compression_level(png, options->compressionLevel);
  switch (options->filter) {
    // Sets no filter, so libpng keeps its own default choice.
    case PngFilter::Adaptive: break;
    case PngFilter::None: png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE); break;
    case PngFilter::Sub: png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB); break;
    case PngFilter::Up: png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP); break;
    case PngFilter::Paeth: png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_PAETH); break;
  }
  switch (options->strategy) {
    case ZlibStrategy::Default: break;
    case ZlibStrategy::Filtered: png_set_compression_strategy(png, Z_FILTERED); break;
    case ZlibStrategy::Rle: png_set_compression_strategy(png, Z_RLE); break;
  }
  // The settings above must come first, since this call writes out the header they describe. The
  // rows and the end chunk follow in file order.
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, info);
  return true;
}

// Owns both libpng structs. It lives in encode's frame, below the jump point, so its destructor
// runs after a failed write as well.
class PngWriter {
 public:
  explicit PngWriter(EncodeContext& c) {
    png_ = png_create_write_struct(PNG_LIBPNG_VER_STRING, &c, onError, onWarning);
    if (png_) info_ = png_create_info_struct(png_);
  }
  ~PngWriter() {
    if (png_) png_destroy_write_struct(&png_, info_ ? &info_ : nullptr);
  }
  PngWriter(const PngWriter&) = delete;
  PngWriter& operator=(const PngWriter&) = delete;
  png_structp png() const { return png_; }
  png_infop info() const { return info_; }

 private:
  png_structp png_ = nullptr;
  png_infop info_ = nullptr;
};

PngEncoded fail(std::string text) {
  PngEncoded r;
  r.error = std::move(text);
  return r;
}

// Shared path of both public encoders: checks the size, builds a table of row pointers into the
// caller's pixels without copying them, then lets writeImage fill the result.
PngEncoded encode(const uint8_t* base, size_t available, int width, int height, int channels, RowOrder order,
                  const PngEncodeOptions& options) {
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
    char text[96];
    std::snprintf(text, sizeof text, "PNG encode: bad size %dx%d", width, height);
    return fail(text);
  }
  const size_t stride = size_t(width) * channels;
  // The match must be exact, because the row pointers below rely on it. A 2x3 RGBA image has a
  // stride of 8 and needs 24 bytes.
  if (available != stride * size_t(height)) return fail("PNG encode: pixel count does not match the size");

  std::vector<png_bytep> rows(static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    // PNG stores the top row first. With height 3 and BottomFirst, file rows 0, 1, 2 come from
    // source rows 2, 1, 0.
    const int source = order == RowOrder::BottomFirst ? height - 1 - y : y;
    rows[size_t(y)] = const_cast<png_bytep>(base + stride * size_t(source));  // libpng only reads rows
  }
  PngEncoded result;
  // A guess to save regrowth, not a limit: 100x100 RGBA reserves 40000 / 4 + 1024 = 11024 bytes,
  // and writeBytes can still grow past it.
  result.bytes.reserve(stride * size_t(height) / 4 + 1024);
  EncodeContext c;
  c.out = &result.bytes;
  PngWriter writer(c);
  if (!writer.png() || !writer.info()) return fail("PNG encoder could not start");
  png_set_write_fn(writer.png(), &c, writeBytes, flushBytes);
  const int colorType = channels == 4 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB;
  result.ok = writeImage(writer.png(), writer.info(), width, height, colorType, &options, rows.data());
  if (!result.ok) {
    // Drops what was written before the error, so a failed result never carries a truncated file.
    result.bytes.clear();
    result.error = std::string("PNG encode failed: ") + c.message;
  }
  return result;
}

}  // namespace

// Drops alpha without blending it in: two pixels become six bytes, r, g, b each. The result has no
// row padding, as encodePngRgb expects.
std::vector<uint8_t> rgbOf(std::span<const Color32> pixels) {
  std::vector<uint8_t> rgb(pixels.size() * 3);
  uint8_t* out = rgb.data();
  for (const Color32& p : pixels) {
    out[0] = p.r;
    out[1] = p.g;
    out[2] = p.b;
    out += 3;
  }
  return rgb;
}

PngEncoded encodePngRgba(std::span<const Color32> pixels, int width, int height, RowOrder order,
                         const PngEncodeOptions& options) {
  // Reads the pixels as raw bytes, so Color32 must stay four bytes in r, g, b, a order.
  return encode(reinterpret_cast<const uint8_t*>(pixels.data()), pixels.size() * 4, width, height, 4, order, options);
}

PngEncoded encodePngRgb(std::span<const uint8_t> rgb, int width, int height, RowOrder order,
                        const PngEncodeOptions& options) {
  return encode(rgb.data(), rgb.size(), width, height, 3, order, options);
}

}  // namespace engine
