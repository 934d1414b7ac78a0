// Opening a picture's line art: import + tessellate a 1024² line-art SVG of a few hundred paths,
// and the same file rendered by rsvg-convert (librsvg2-bin) in a subprocess as a peer. The peer
// rasterises to PNG and pays a process start, so it bounds the cost of a whole other pipeline
// rather than matching ours step for step; it is skipped when rsvg-convert is not installed.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/svg/mesh_data.h"
#include "platform/svg/svg_importer.h"

namespace {

// Deterministic scatter so every run measures the same file.
double scatter(unsigned i, unsigned salt) {
  unsigned h = (i + 1) * 2654435761u ^ (salt + 1) * 40503u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return (h % 10000) / 10000.0;
}

std::string num(double v) { return std::to_string(static_cast<int>(v * 10) / 10.0).substr(0, 7); }

// Colouring-book style: coloured regions (fills), black outlines (strokes), black details (fills).
const std::string& lineArt() {
  static const std::string text = [] {
    std::string s = "<svg xmlns='http://www.w3.org/2000/svg' width='1024' height='1024' viewBox='0 0 1024 1024'>\n";
    for (unsigned i = 0; i < 400; ++i) {
      double cx = 60 + scatter(i, 1) * 900, cy = 60 + scatter(i, 2) * 900, r = 20 + scatter(i, 3) * 60;
      std::string d = "M" + num(cx + r) + " " + num(cy);
      for (int k = 1; k <= 6; ++k) {
        double a0 = (k - 1) * 1.0471975, a1 = k * 1.0471975, w = r * (0.8 + 0.4 * scatter(i * 7 + k, 4));
        d += " C" + num(cx + w * std::cos(a0 + 0.35)) + " " + num(cy + w * std::sin(a0 + 0.35)) + " " +
             num(cx + w * std::cos(a1 - 0.35)) + " " + num(cy + w * std::sin(a1 - 0.35)) + " " +
             num(cx + r * std::cos(a1)) + " " + num(cy + r * std::sin(a1));
      }
      d += "Z";
      switch (i % 4) {
        case 0: s += "<path d='" + d + "' fill='#e8a0" + std::to_string(10 + i % 89) + "'/>\n"; break;
        case 1: s += "<path d='" + d + "' fill='none' stroke='#000' stroke-width='3' stroke-linejoin='round'/>\n"; break;
        case 2: s += "<path d='" + d + "' fill='#fff' stroke='#000' stroke-width='4'/>\n"; break;
        default:
          s += "<g transform='rotate(" + num(scatter(i, 5) * 90) + " " + num(cx) + " " + num(cy) + ")'>"
               "<ellipse cx='" + num(cx) + "' cy='" + num(cy) + "' rx='" + num(r / 3) + "' ry='" + num(r / 5) +
               "' fill='#000'/><polyline points='" + num(cx - r) + "," + num(cy + r) + " " + num(cx) + "," +
               num(cy + r / 2) + " " + num(cx + r) + "," + num(cy + r) + "' fill='none' stroke='black' "
               "stroke-width='2' stroke-linecap='round'/></g>\n";
      }
    }
    return s + "</svg>\n";
  }();
  return text;
}

void BM_Parse(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(engine::SvgImporter::parse(lineArt()));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * lineArt().size()));
}
BENCHMARK(BM_Parse)->Unit(benchmark::kMillisecond);

void BM_ImportAndTessellate(benchmark::State& state) {
  size_t triangles = 0;
  for (auto _ : state) {
    auto r = engine::importSvg(lineArt());
    if (!r.ok()) state.SkipWithError(r.error.c_str());
    triangles = 0;
    for (const auto& g : r.value) triangles += g.triangles.size() / 3;
    benchmark::DoNotOptimize(r);
  }
  state.counters["triangles"] = static_cast<double>(triangles);
}
BENCHMARK(BM_ImportAndTessellate)->Unit(benchmark::kMillisecond);

void BM_ImportToMeshData(benchmark::State& state) {
  for (auto _ : state) {
    auto r = engine::importSvg(lineArt());
    benchmark::DoNotOptimize(engine::buildMeshData(r.value));
  }
}
BENCHMARK(BM_ImportToMeshData)->Unit(benchmark::kMillisecond);

void BM_PeerRsvgConvert(benchmark::State& state) {
  if (std::system("command -v rsvg-convert > /dev/null 2>&1") != 0) {
    state.SkipWithError("rsvg-convert not installed (librsvg2-bin)");
    return;
  }
  auto path = std::filesystem::temp_directory_path() / "glimmerby_svg_bench.svg";
  std::ofstream(path) << lineArt();
  auto png = std::filesystem::temp_directory_path() / "glimmerby_svg_bench.png";
  std::string command = "rsvg-convert -o '" + png.string() + "' '" + path.string() + "'";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) state.SkipWithError("rsvg-convert failed");
  }
  std::filesystem::remove(path);
  std::filesystem::remove(png);
}
BENCHMARK(BM_PeerRsvgConvert)->Unit(benchmark::kMillisecond)->UseRealTime();

// The process start alone, to read the peer's figure net of it.
void BM_PeerProcessStart(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(std::system("true"));
}
BENCHMARK(BM_PeerProcessStart)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
