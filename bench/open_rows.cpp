// Opening a real picture as the page does (colour map decoded and indexed, SVG line art imported,
// tessellated and built into a mesh) against librsvg in this same process rendering the same SVG
// to a cairo surface of the picture's size (no file written). The check rasterises our line-art
// triangles and asks that the dark pixels of the two agree within a pixel.
//
// Most of the opening is the colour map's decoding, which the peer does not do, so its two parts
// have rows of their own beside a peer doing the same: the line art against the same librsvg
// render, the colour map against OpenCV's imdecode (both decoded pixels compared).
#include <chrono>
#include <cmath>
#include <cstdio>

#include "colouring/region_index.h"
#include "pictures.h"
#include "platform/io/image_codec.h"
#include "platform/svg/mesh_data.h"
#include "platform/svg/svg_importer.h"
#include "rows.h"
#include "table.h"

#ifdef GB_HAVE_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>
#endif
#ifdef GB_HAVE_RSVG
#include <cairo.h>
#include <librsvg/rsvg.h>
#endif

namespace bench {
namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

double since(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

// What the page keeps of the line art: strokes and opaque black fills.
std::vector<Geometry> lineArt(const Picture& p) {
  auto imported = importSvg(p.svg);
  std::vector<Geometry> kept;
  const Color black{0, 0, 0, 1};
  for (auto& g : imported.value)
    if (!g.fill || g.color == black) kept.push_back(std::move(g));
  return kept;
}

double oursOpen(const Picture& p) {
  const auto t0 = Clock::now();
  auto decoded = decodePng(p.colourPng);
  Pelanor::RegionIndex index(decoded.image.pixels, decoded.image.width, decoded.image.height);
  const auto art = lineArt(p);
  MeshData mesh = buildMeshData(art, {1, false});
  const double s = since(t0);
  if (index.regionCount() == 0 || mesh.indices.empty()) return s * 1e6;  // shows as an absurd figure
  return s;
}

double oursLineArt(const Picture& p) {
  const auto t0 = Clock::now();
  MeshData mesh = buildMeshData(lineArt(p), {1, false});
  const double s = since(t0);
  return mesh.indices.empty() ? s * 1e6 : s;
}

double oursDecode(const Picture& p) {
  const auto t0 = Clock::now();
  auto decoded = decodePng(p.colourPng);
  const double s = since(t0);
  return decoded.ok ? s : s * 1e6;
}

#ifdef GB_HAVE_OPENCV
// OpenCV's decoder, as it stands (four channels in its B, G, R, A order, top row first).
cv::Mat opencvDecode(const Picture& p, double* seconds = nullptr) {
  const cv::Mat bytes(1, int(p.colourPng.size()), CV_8UC1, const_cast<uint8_t*>(p.colourPng.data()));
  const auto t0 = Clock::now();
  cv::Mat image = cv::imdecode(bytes, cv::IMREAD_UNCHANGED);
  if (seconds) *seconds = since(t0);
  return image;
}

double peerDecode(const Picture& p) {
  double s = 0;
  opencvDecode(p, &s);
  return s;
}

bool sameDecode(const Picture& p, std::string& why) {
  const auto ours = decodePng(p.colourPng);
  const cv::Mat theirs = opencvDecode(p);
  const int w = ours.image.width, h = ours.image.height;
  bool same = ours.ok && theirs.cols == w && theirs.rows == h && theirs.type() == CV_8UC4;
  for (int y = 0; same && y < h; ++y)
    for (int x = 0; same && x < w; ++x) {
      const cv::Vec4b bgra = theirs.at<cv::Vec4b>(h - 1 - y, x);
      same = ours.image.pixels[size_t(y) * size_t(w) + size_t(x)] == Color32{bgra[2], bgra[1], bgra[0], bgra[3]};
    }
  if (!same) why = "the decoded pixels differ";
  return same;
}
#endif

#ifdef GB_HAVE_RSVG
struct Raster {
  int width = 0, height = 0;
  std::vector<uint8_t> dark;  // top row first
};

Raster rsvgRender(const Picture& p, double* seconds = nullptr) {
  Raster r{p.width, p.height, {}};
  const auto t0 = Clock::now();
  GError* error = nullptr;
  RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(p.svg.data()), p.svg.size(), &error);
  if (!handle) {
    if (error) g_error_free(error);
    return r;
  }
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, p.width, p.height);
  cairo_t* cr = cairo_create(surface);
  const RsvgRectangle viewport{0, 0, double(p.width), double(p.height)};
  rsvg_handle_render_document(handle, cr, &viewport, nullptr);
  cairo_surface_flush(surface);
  if (seconds) *seconds = since(t0);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  r.dark.assign(size_t(p.width) * size_t(p.height), 0);
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      const uint32_t px = *reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride) + size_t(x) * 4);
      const uint32_t a = px >> 24, lum = ((px >> 16 & 255) + (px >> 8 & 255) + (px & 255)) / 3;
      r.dark[size_t(y) * size_t(p.width) + size_t(x)] = a > 128 && lum * 255 < 100 * a;  // premultiplied
    }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  g_object_unref(handle);
  return r;
}

double peerOpen(const Picture& p) {
  double s = 0;
  rsvgRender(p, &s);
  return s;
}

// Our line-art triangles rasterised at pixel centres (SVG y runs down, as the raster's rows do).
Raster ourRaster(const Picture& p) {
  Raster r{p.width, p.height, std::vector<uint8_t>(size_t(p.width) * size_t(p.height), 0)};
  for (const Geometry& g : lineArt(p))
    for (size_t t = 0; t + 2 < g.triangles.size(); t += 3) {
      const Vector2 a = g.triangles[t], b = g.triangles[t + 1], c = g.triangles[t + 2];
      const int x0 = std::max(0, int(std::floor(std::min({a.x, b.x, c.x})))), x1 = std::min(p.width - 1, int(std::ceil(std::max({a.x, b.x, c.x}))));
      const int y0 = std::max(0, int(std::floor(std::min({a.y, b.y, c.y})))), y1 = std::min(p.height - 1, int(std::ceil(std::max({a.y, b.y, c.y}))));
      auto edge = [](Vector2 u, Vector2 v, Vector2 q) { return (v.x - u.x) * (q.y - u.y) - (v.y - u.y) * (q.x - u.x); };
      for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
          const Vector2 q{float(x) + 0.5f, float(y) + 0.5f};
          const float e0 = edge(a, b, q), e1 = edge(b, c, q), e2 = edge(c, a, q);
          if ((e0 >= 0 && e1 >= 0 && e2 >= 0) || (e0 <= 0 && e1 <= 0 && e2 <= 0)) r.dark[size_t(y) * size_t(p.width) + size_t(x)] = 1;
        }
    }
  return r;
}

// Share of a's dark pixels with a dark pixel of b within one pixel.
double agreement(const Raster& a, const Raster& b) {
  size_t dark = 0, near = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      if (!a.dark[size_t(y) * size_t(a.width) + size_t(x)]) continue;
      ++dark;
      bool found = false;
      for (int dy = -1; dy <= 1 && !found; ++dy)
        for (int dx = -1; dx <= 1 && !found; ++dx) {
          const int u = x + dx, v = y + dy;
          found = u >= 0 && v >= 0 && u < b.width && v < b.height && b.dark[size_t(v) * size_t(b.width) + size_t(u)];
        }
      near += found;
    }
  return dark ? double(near) / double(dark) : 0;
}
#endif

}  // namespace

void addOpenRows() {
  const Picture* heaviest = nullptr;
  for (const Picture& p : pictures())
    if (!heaviest || p.svg.size() > heaviest->svg.size()) heaviest = &p;
  if (!heaviest) return skippedRow({"open a picture"}, "no pictures in the assets folder");
  const Picture& p = *heaviest;
  char label[128];
  std::snprintf(label, sizeof label, "open %s/%s (%d px, %zu KB SVG)", p.album.c_str(), p.name.c_str(), p.width,
                p.svg.size() / 1024);
#ifdef GB_HAVE_RSVG
  auto sameLineArt = [&p](std::string& why) {
    const Raster ours = ourRaster(p), theirs = rsvgRender(p);
    const double a = agreement(ours, theirs), b = agreement(theirs, ours);
    char text[96];
    std::snprintf(text, sizeof text, "dark pixels agree %.1f %% / %.1f %%", a * 100, b * 100);
    why = text;
    return a > 0.97 && b > 0.97;
  };
  timedRow({label, "ms", Goal::RatioAtMost, 1, "librsvg in-process to a cairo surface"}, [&p] { return oursOpen(p); },
           [&p] { return peerOpen(p); }, sameLineArt);
  timedRow({std::string(label) + ": line art alone (import, tessellate, mesh)", "ms", Goal::RatioAtMost, 1,
            "librsvg in-process to a cairo surface"},
           [&p] { return oursLineArt(p); }, [&p] { return peerOpen(p); }, sameLineArt);
#else
  timedRow({label, "ms", Goal::Shown, 0, "librsvg not installed"}, [&p] { return oursOpen(p); }, {});
#endif
#ifdef GB_HAVE_OPENCV
  timedRow({std::string(label) + ": colour map decoded alone", "ms", Goal::RatioAtMost, 1, "OpenCV imdecode"},
           [&p] { return oursDecode(p); }, [&p] { return peerDecode(p); },
           [&p](std::string& why) { return sameDecode(p, why); });
#else
  timedRow({std::string(label) + ": colour map decoded alone", "ms", Goal::Shown, 0, "OpenCV not installed"},
           [&p] { return oursDecode(p); }, {});
#endif
}

}  // namespace bench
