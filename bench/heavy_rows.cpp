// Frames of the colouring page whose line art is as heavy as the importer lets through: 300,000
// filled paths, and one stroke of 900,000 segments. The line art is drawn once into a kept
// picture and pasted; the peer is the same frame drawn directly (caches off), every triangle.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "page.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/renderer.h"
#include "platform/svg/svg_importer.h"
#include "rows.h"
#include "table.h"

namespace bench {
namespace {

using namespace engine;

// Small black triangles on a grid over the whole picture, one path each.
std::string manyPaths(int count) {
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1024\" height=\"1024\" viewBox=\"0 0 1024 1024\">\n";
  const int side = int(std::ceil(std::sqrt(double(count))));
  const double cell = 1024.0 / side;
  char path[128];
  for (int i = 0; i < count; ++i) {
    const double x = (i % side) * cell, y = (i / side) * cell;
    std::snprintf(path, sizeof path, "<path fill=\"#000000\" d=\"M%.2f %.2fl%.2f 0l%.2f %.2fZ\"/>\n", x, y, cell * 0.6,
                  -cell * 0.3, cell * 0.6);
    svg += path;
  }
  return svg + "</svg>\n";
}

// One stroke in `segments` straight pieces, back and forth along rows down the picture (pieces in
// line with each other need no join, so it stays within the importer's triangle cap).
std::string longStroke(int segments) {
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1024\" height=\"1024\" viewBox=\"0 0 1024 1024\">\n"
                    "<path fill=\"none\" stroke=\"#000000\" stroke-width=\"1.5\" d=\"M8 8";
  svg.reserve(svg.size() + size_t(segments) * 16);
  const int across = 3000;  // pieces a row
  const int rows = (segments + across - 1) / across;
  char point[48];
  for (int i = 1; i <= segments; ++i) {
    const int row = (i - 1) / across, along = (i - 1) % across + 1;
    const double x = 8 + (row % 2 ? across - along : along) * (1008.0 / across);
    const double y = 8 + row * (1008.0 / rows) + (along == across ? 1008.0 / rows : 0);  // the last piece steps down
    std::snprintf(point, sizeof point, "L%.2f %.2f", x, y);
    svg += point;
  }
  return svg + "\"/>\n</svg>\n";
}

struct Heavy {
  std::string what;
  std::unique_ptr<Page> page;
};

// One heavy page at a time: each holds millions of vertices.
Heavy& current() {
  static Heavy h;
  return h;
}

Page* heavyPage(const std::string& what) {
  Heavy& h = current();
  if (h.what == what) return h.page && h.page->ok() ? h.page.get() : nullptr;  // refused once: for good
  h.page.reset();
  h.what = what;
  const std::string svg = what == "paths" ? manyPaths(300'000) : longStroke(900'000);
  if (const auto imported = importSvg(svg); !imported.ok()) {
    std::fprintf(stderr, "heavy line art (%s) refused: %s\n", what.c_str(), imported.error.c_str());
    return nullptr;
  }
  const auto file = std::filesystem::temp_directory_path() / ("glimmerby-bench-heavy-" + what + ".svg");
  std::ofstream(file, std::ios::binary) << svg;
  h.page = std::make_unique<Page>("sea", "whale", 1080, 1920, file.string());
  auto lineArtIn = [&] {
    const MeshRenderer* mr = h.page->pc().meshFilter.get();
    return mr && mr->mesh && !mr->mesh->triangles.empty();
  };
  for (int i = 0; h.page->ok() && !lineArtIn() && i < 600; ++i) h.page->frame();
  std::filesystem::remove(file);
  if (!h.page->ok() || !lineArtIn()) return nullptr;
  h.page->paint(20, 20);
  h.page->game().runFor(3);
  return h.page.get();
}

template <class Step>
void heavyPair(const std::string& work, const std::string& what, Step step) {
  auto side = [=](bool on) -> Timed {
    return [=]() {
      Page* p = heavyPage(what);
      if (!p) return 0.0;
      p->setCaches(on);
      return step(*p);
    };
  };
  timedRow({work, "ms", Goal::OursAtMost, 16.7, "drawn directly, caches off"}, side(true), side(false),
           [=](std::string& why) {
             Page* p = heavyPage(what);
             if (!p) return why = "the picture did not load", false;
             return p->cachedMatchesUncached(why);
           });
}

}  // namespace

void addHeavyRows() {
  for (const std::string what : {"paths", "stroke"}) {
    const std::string art = what == "paths" ? "line art of 300,000 filled paths" : "line art of one 900,000-segment stroke";
    heavyPair("frame: nothing changes, " + art, what, [](Page& p) { return p.timedFrame(); });
    heavyPair("frame: zoom step, " + art, what, zoomStepFrame);
    heavyPair("frame: pan at 2x, " + art, what, panStepFrame);
  }
}

}  // namespace bench
