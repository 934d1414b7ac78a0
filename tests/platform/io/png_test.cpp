/*
 * Tests the PNG encoder and decoder against each other, against small sample files and against
 * damaged or hand-assembled input. Decoded pixels are stored bottom row first, so index 0 is the
 * bottom left corner, and the encoder assumes the same order unless told otherwise. Bad input must
 * come back as a result with ok false and an error text. Where cost matters, the tests also read
 * the decoder's own counters, libpng's peak memory and the bytes consumed, to show that it stopped
 * early.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/io/image_codec.h"
#include "png_bytes.h"
#include "support/png_bomb.h"

using namespace engine;

namespace {

// Each colour channel follows a different formula in x and y, so flipped rows or swapped channels
// change the result. Pixel (2, 1) is red 15, green 3, blue 3 and, with alpha on, alpha 4. Values
// wrap at 256: at (36, 4) red is 252 + 4, stored as 0.
std::vector<Color32> pattern(int w, int h, bool alpha) {
  std::vector<Color32> px(size_t(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      px[size_t(y) * w + x] = {uint8_t(x * 7 + y), uint8_t(y * 3), uint8_t(x ^ y), uint8_t(alpha ? (x + 2 * y) : 255)};
  return px;
}

// A separate, plain conversion that serves as the expected value for rgbOf.
std::vector<uint8_t> toRgb(const std::vector<Color32>& px) {
  std::vector<uint8_t> out;
  for (auto c : px) out.insert(out.end(), {c.r, c.g, c.b});
  return out;
}

TEST(Png, RoundTripsRgbaAndRgbBottomRowFirst) {
  // One wide and one tall size make a mix-up of width and height visible, which a square would
  // hide.
  for (auto [w, h] : {std::pair{1, 1}, {37, 5}, {5, 37}}) {
    const auto px = pattern(w, h, true);
    PngEncoded rgba = encodePngRgba(px, w, h);
    ASSERT_TRUE(rgba.ok) << rgba.error;
    PngDecoded back = decodePng(rgba.bytes);
    ASSERT_TRUE(back.ok) << back.error;
    EXPECT_EQ(back.image.width, w);
    EXPECT_EQ(back.image.height, h);
    EXPECT_EQ(back.image.pixels, px) << w << "x" << h;

    const auto opaque = pattern(w, h, false);
    EXPECT_EQ(rgbOf(opaque), toRgb(opaque));
    PngEncoded rgb = encodePngRgb(rgbOf(opaque), w, h);
    ASSERT_TRUE(rgb.ok) << rgb.error;
    // Offset 25 is the 8-byte signature, 4 of length, 4 of type, 4 each of width and height, and 1
    // of bit depth.
    EXPECT_EQ(rgb.bytes[25], 2) << "colour type RGB: no alpha channel in the file";
    EXPECT_EQ(decodePng(rgb.bytes).image.pixels, opaque);
  }
}

TEST(Png, EveryFilterAndStrategyRoundTrips) {
  const auto px = pattern(33, 17, true);
  // Level -1 is zlib's default. Compression settings may change the file's size but never its
  // pixels, since PNG is lossless.
  for (int level : {-1, 1, 9})
    for (PngFilter f : {PngFilter::Adaptive, PngFilter::None, PngFilter::Sub, PngFilter::Up, PngFilter::Paeth})
      for (ZlibStrategy s : {ZlibStrategy::Default, ZlibStrategy::Filtered, ZlibStrategy::Rle}) {
        PngEncoded e = encodePngRgba(px, 33, 17, RowOrder::BottomFirst, {level, f, s});
        ASSERT_TRUE(e.ok) << e.error;
        EXPECT_EQ(decodePng(e.bytes).image.pixels, px) << level << " " << int(f) << " " << int(s);
      }
}

TEST(Png, RowOrderTopFirstFlipsTheFile) {
  // Bottom row red, top row blue, given top row first.
  const std::vector<Color32> topFirst = {{0, 0, 255, 255}, {255, 0, 0, 255}};
  PngDecoded d = decodePng(encodePngRgba(topFirst, 1, 2, RowOrder::TopFirst).bytes);
  ASSERT_TRUE(d.ok);
  EXPECT_EQ(d.image.pixels[0], (Color32{255, 0, 0, 255})) << "stored bottom row first";
  EXPECT_EQ(d.image.pixels[1], (Color32{0, 0, 255, 255}));
}

TEST(Png, EncodeRefusesBadSizes) {
  std::vector<Color32> px(4);
  EXPECT_FALSE(encodePngRgba(px, 0, 4).ok);
  EXPECT_FALSE(encodePngRgba(px, 3, 1).ok) << "fewer pixels than the size needs";
  // A 2x2 RGB image needs 2 * 2 * 3 = 12 bytes, so 11 is one short.
  EXPECT_FALSE(encodePngRgb(std::vector<uint8_t>(11), 2, 2).ok);
}

TEST(Png, SizeLimitsAtTheirEdge) {
  // The widest allowed image at the pixel cap decodes; one more column or any 8192² is refused.
  const int w = 8192, h = 2048;
  std::vector<Color32> px(size_t(w) * h, Color32{10, 20, 30, 255});
  PngEncoded big = encodePngRgba(px, w, h);
  ASSERT_TRUE(big.ok);
  PngDecoded d = decodePng(big.bytes);
  ASSERT_TRUE(d.ok) << d.error;
  EXPECT_EQ(d.image.pixels.back(), (Color32{10, 20, 30, 255}));
  // The decoded picture takes 8192 * 2048 * 4 bytes, 64 MiB, while one row is 32 KiB; staying
  // under 1 MiB shows that libpng never held the whole image.
  EXPECT_LT(d.libpngPeakBytes, size_t(1) << 20) << "libpng itself only ever holds rows";

  // The first two exceed the side limit by one in each direction. 8192x8192 keeps to the side
  // limit but has four times the pixels decoded above. 100000x100000 is ten billion pixels, a
  // product that does not fit in 32 bits.
  for (auto [cw, ch] : {std::pair{8193u, 1u}, {1u, 8193u}, {8192u, 8192u}, {100000u, 100000u}}) {
    auto file = iotest::pngHeader(cw, ch);
    iotest::chunk(file, "IEND", {});
    PngDecoded r = decodePng(file);
    EXPECT_FALSE(r.ok) << cw << "x" << ch;
    EXPECT_NE(r.error.find("limit"), std::string::npos) << r.error;
    EXPECT_EQ(r.libpngPeakBytes, 0u) << "refused before libpng saw it";
  }
}

TEST(Png, HugeDeclaredTextChunkIsRefusedWithoutAllocatingIt) {
  // 261 bytes: a valid header, then a text chunk whose length field claims 2 GB.
  auto file = iotest::pngHeader(1, 1);
  // The 12 bytes are the chunk's own length, type and CRC fields. The header takes 33 bytes, which
  // leaves 216 for the text.
  std::vector<uint8_t> text(261 - file.size() - 12, 'a');
  // A one-letter keyword and its NUL separator make the text itself well formed.
  text[0] = 'k';
  text[1] = 0;
  iotest::chunk(file, "tEXt", text, 0x7FFFFFF0u);
  ASSERT_EQ(file.size(), 261u);
  PngDecoded r = decodePng(file);
  EXPECT_FALSE(r.ok);
  EXPECT_LT(r.libpngPeakBytes, size_t(1) << 20) << r.error;
}

TEST(Png, HostileOrBrokenBytesAreErrors) {
  PngEncoded good = encodePngRgba(pattern(16, 16, true), 16, 16);
  ASSERT_TRUE(good.ok);
  // Half the file keeps a valid start, so the decoder has to notice the missing end by itself.
  std::vector<uint8_t> truncated(good.bytes.begin(), good.bytes.begin() + good.bytes.size() / 2);
  std::vector<uint8_t> badCrc = good.bytes;
  badCrc[good.bytes.size() / 2] ^= 0x55;  // inside the image data
  auto zeroSize = iotest::pngHeader(0, 4);
  auto noHeader = iotest::pngHeader(4, 4);
  // Offset 12 is the first chunk's type, after the 8-byte signature and the 4-byte length.
  // Overwriting it leaves no IHDR in the file.
  std::copy_n("IDAT", 4, noHeader.begin() + 12);
  const std::string gif = "GIF89a\x01\x00\x01\x00";

  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  const Case cases[] = {
      {"empty", {}},
      {"not a PNG", std::vector<uint8_t>(gif.begin(), gif.end())},
      {"signature only", std::vector<uint8_t>(good.bytes.begin(), good.bytes.begin() + 8)},
      {"truncated", truncated},
      {"corrupt data", badCrc},
      {"zero width", zeroSize},
      {"first chunk not IHDR", noHeader},
  };
  for (const Case& c : cases) {
    PngDecoded r = decodePng(c.bytes);
    EXPECT_FALSE(r.ok) << c.name;
    EXPECT_FALSE(r.error.empty()) << c.name;
    // A failed decode must not hand out the rows it had finished before the error.
    EXPECT_TRUE(r.image.pixels.empty()) << c.name;
  }
}

}  // namespace

namespace {

// The fuzz corpus holds small files of every colour type; each must come out as RGBA8.
std::vector<uint8_t> corpusFile(const std::string& name) {
  // Without the variable the path is relative to the working directory, so the test then has to
  // run from the source root.
  const char* root = std::getenv("GLIMMERBY_SOURCE");
  std::ifstream in(std::string(root ? root : ".") + "/fuzz/png/corpus/" + name, std::ios::binary);
  // A file that cannot be opened gives an empty vector, which the caller checks before decoding.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Png, EveryColourTypeBecomesRgbaBottomRowFirst) {
  struct Row {
    const char* file;
    int width, height;
    Color32 bottomLeft, topLeft;
  };
  const Row rows[] = {
      {"gray1_3x3.png", 3, 3, {255, 255, 255, 255}, {255, 255, 255, 255}},  // rows 101, 010, 111
      {"palette_trns_2x2.png", 2, 2, {0, 255, 0, 255}, {255, 0, 0, 128}},    // tRNS gives index 0 alpha
      {"rgb16_adam7_3x3.png", 3, 3, {0, 156, 255, 255}, {0, 0, 255, 255}},   // 16 bits cut to 8, interlaced
  };
  for (const Row& r : rows) {
    const auto bytes = corpusFile(r.file);
    ASSERT_FALSE(bytes.empty()) << r.file;
    PngDecoded d = decodePng(bytes);
    ASSERT_TRUE(d.ok) << r.file << ": " << d.error;
    EXPECT_EQ(d.image.width, r.width);
    EXPECT_EQ(d.image.height, r.height);
    EXPECT_EQ(d.image.pixels.front(), r.bottomLeft) << r.file;
    // The top row is the last one stored: in a 3x3 image its left pixel is index 2 * 3 = 6.
    EXPECT_EQ(d.image.pixels[size_t(r.height - 1) * r.width], r.topLeft) << r.file;
  }
  PngDecoded gray = decodePng(corpusFile("gray1_3x3.png"));
  // Indices 3 to 5 are the middle row of three; a 0 bit becomes opaque black and a 1 bit opaque
  // white.
  EXPECT_EQ(gray.image.pixels[3], (Color32{0, 0, 0, 255})) << "the middle row is 010";
  EXPECT_EQ(gray.image.pixels[4], (Color32{255, 255, 255, 255}));
}

// The rows are all a picture needs: a stream that goes on inflating after them is not followed.
TEST(Png, ABombIsDecodedFromItsRowsAloneAndTheRestIsNeverInflated) {
  const testbomb::Bomb bomb = testbomb::pngBomb(256, 256, 10, 200, 30, 64);  // 4 GiB past the rows
  const auto start = std::chrono::steady_clock::now();
  const PngDecoded d = decodePng(std::span(reinterpret_cast<const uint8_t*>(bomb.bytes.data()), bomb.bytes.size()));
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  ASSERT_TRUE(d.ok) << d.error;
  EXPECT_EQ(d.image.width, 256);
  EXPECT_EQ(d.image.pixels.back(), (Color32{10, 200, 30, 255}));
  // Fed at most one 64 KiB slice past the rows' chunk, of the file's 4 MiB of bomb.
  EXPECT_LE(d.bytesRead, bomb.rowsEnd + 64 * 1024) << bomb.bytes.size();
  // The time is printed and not checked because it depends on the machine; the count of bytes read
  // is the stable measure.
  std::printf("bomb of %zu bytes decoded in %.4f s\n", bomb.bytes.size(), seconds);

  // A bomb that runs out of time is refused with a clear error, however it is built.
  PngLimits quick;
  // A budget of zero is used up at once, so the time check is reached without a slow test.
  quick.maxSeconds = 0;
  const PngDecoded late = decodePng(std::span(reinterpret_cast<const uint8_t*>(bomb.bytes.data()), bomb.bytes.size()), quick);
  EXPECT_FALSE(late.ok);
  EXPECT_NE(late.error.find("took too long"), std::string::npos) << late.error;
}

}  // namespace
