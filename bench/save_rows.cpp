// Saving real works: the page coloured (fills and brush strokes over a catalogue picture), its
// snapshot taken as the save button does, and the RGB image encoded with the game's settings
// against libpng's defaults, time and size. A sweep of zlib levels, filters and strategies over
// the same works prints how the game's settings were chosen.
#include <chrono>
#include <cstdio>

#include "page.h"
#include "platform/io/image_codec.h"
#include "platform/render/texture.h"
#include "rows.h"
#include "table.h"

namespace bench {
namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

struct Work {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
};

// Three pictures coloured as a child would: many fills, strokes in every brush.
const std::vector<Work>& works() {
  static const std::vector<Work> all = [] {
    std::vector<Work> out;
    for (auto [album, name] : {std::pair{"sea", "whale"}, {"animals", "owl"}, {"zwfolder", "zw01"}}) {
      Page page(album, name);
      if (!page.ok()) continue;
      const auto taps = page.regionTaps(40);
      for (size_t i = 0; i < taps.size(); ++i) page.fill(taps[i], paletteColour(i));
      for (int s = 0; s < 12; ++s) {
        if (s % 3 == 0) page.pc().UpdateBrush();
        page.stroke({250, 600 + 60 * float(s)}, 40, paletteColour(size_t(s) + 3));
      }
      page.frame();
      page.pc().ShowSavePicturePop();
      for (int f = 0; f < 10 && !page.pc().screenShot; ++f) page.frame();
      if (!page.pc().screenShot) continue;
      const Texture& shot = *page.pc().screenShot;
      out.push_back({shot.width(), shot.height(), rgbOf(shot.pixels())});
    }
    return out;
  }();
  return all;
}

struct Encoded {
  double seconds = 0;
  size_t bytes = 0;
};

Encoded encodeAll(const PngEncodeOptions& options) {
  Encoded e;
  for (const Work& w : works()) {
    const auto t0 = Clock::now();
    const auto png = encodePngRgb(w.rgb, w.width, w.height, RowOrder::BottomFirst, options);
    e.seconds += std::chrono::duration<double>(Clock::now() - t0).count();
    e.bytes += png.bytes.size();
  }
  return e;
}

// Every candidate once against the defaults (three passes each, the best kept): the evidence for
// the settings the game uses.
void sweep() {
  const char* filters[] = {"adaptive", "none", "sub", "up", "paeth"};
  const char* strategies[] = {"default", "filtered", "rle"};
  auto best = [](const PngEncodeOptions& o) {
    Encoded b{1e9, 0};
    for (int i = 0; i < 3; ++i) {
      const Encoded e = encodeAll(o);
      if (e.seconds < b.seconds) b = e;
    }
    return b;
  };
  const Encoded base = best(kLibpngDefaults);
  std::printf("save settings sweep over %zu works: libpng defaults %.1f ms, %zu bytes\n", works().size(),
              base.seconds * 1000, base.bytes);
  for (int level : {1, 2, 3, 6})
    for (int f = 1; f < 5; ++f)
      for (int s = 0; s < 3; ++s) {
        const PngEncodeOptions o{level, PngFilter(f), ZlibStrategy(s)};
        const Encoded e = best(o);
        std::printf("  level %d %-6s %-8s  time %.3f  size %.3f\n", level, filters[f], strategies[s],
                    e.seconds / base.seconds, double(e.bytes) / double(base.bytes));
      }
}

}  // namespace

void addSaveRows(bool withSweep) {
  if (works().empty()) return skippedRow({"save"}, "the page did not load");
  if (withSweep) sweep();
  size_t pixels = 0;
  for (const Work& w : works()) pixels += w.rgb.size() / 3;
  char label[96];
  std::snprintf(label, sizeof label, "save %zu real works (%zu px in all): encoding", works().size(), pixels);
  timedRow({label, "ms", Goal::RatioAtMost, 0.25, "libpng defaults"}, [] { return encodeAll({}).seconds; },
           [] { return encodeAll(kLibpngDefaults).seconds; }, [](std::string& why) {
             for (const Work& w : works()) {
               const auto png = encodePngRgb(w.rgb, w.width, w.height);
               const auto back = decodePng(png.bytes);
               if (!back.ok || back.image.width != w.width || back.image.height != w.height) return why = "bad file", false;
               for (size_t i = 0; i < back.image.pixels.size(); ++i) {
                 const Color32 c = back.image.pixels[i];
                 if (c.r != w.rgb[3 * i] || c.g != w.rgb[3 * i + 1] || c.b != w.rgb[3 * i + 2])
                   return why = "pixels differ after decoding", false;
               }
             }
             return true;
           });
  const Encoded ours = encodeAll({}), peer = encodeAll(kLibpngDefaults);
  std::snprintf(label, sizeof label, "save %zu real works: file size", works().size());
  valueRow({label, "KB", Goal::RatioAtMost, 1.3, "libpng defaults"}, double(ours.bytes) / 1024, double(peer.bytes) / 1024);
}

}  // namespace bench
