// A tap fill of a real picture's region of about 1 %, 5 % and 50 % of it, cold (caches flushed
// between fills), with the texture update, as the page does it (the region's runs written
// straight into the fill layer's device-only texture) against OpenCV painting the same region
// into a texture's pixels and uploading its rectangle: a compare (cv::inRange) + setTo, and a
// cv::floodFill + setTo. Both textures are read back from the renderer and compared.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <unordered_map>

#include "colouring/region_index.h"
#include "pictures.h"
#include "platform/core/engine.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "rows.h"
#include "table.h"

#ifdef GB_HAVE_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

namespace bench {
namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

double since(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

// Evicts the caches between fills: a child's taps are seconds apart.
void flushCaches() {
  static std::vector<uint8_t> junk(size_t(48) << 20);
  static uint8_t v = 0;
  std::memset(junk.data(), ++v, junk.size());
}

struct FillCase {
  const Picture* picture = nullptr;
  Color32 colour{};
  const Pelanor::RegionIndex::Region* region = nullptr;
  double share = 0;
};

struct FillSetup {
  std::unique_ptr<Engine> engine = std::make_unique<Engine>();
  std::unique_ptr<Renderer> renderer = Renderer::createOffscreen(64, 64, &engine->log());
  std::vector<std::unique_ptr<Pelanor::RegionIndex>> indexes;
  std::shared_ptr<Texture> layer;  // ours: device-only
  std::shared_ptr<Texture> peer;   // OpenCV's: pixels on the CPU, uploaded
  uint8_t shade = 0;

  FillSetup() {
    for (const Picture& p : pictures()) indexes.push_back(std::make_unique<Pelanor::RegionIndex>(p.map, p.width, p.height));
  }
  void fresh(const Picture& p) {
    if (!layer || layer->width() != p.width || layer->height() != p.height) {
      layer = Texture::deviceOnly(p.width, p.height);
      peer = std::make_shared<Texture>(p.width, p.height);
      peer->markDirty({0, 0, p.width, p.height});
      peer->apply();
      if (renderer) renderer->prepare(*layer), renderer->prepare(*peer);
    }
  }
  Color32 nextColour() { return {uint8_t(++shade), 100, 200, 255}; }
};

FillSetup& setup() {
  static FillSetup s;
  return s;
}

// The region nearest in size to `share` of its picture (neither outline nor a sliver of many parts).
FillCase pick(double share) {
  FillCase best;
  auto& s = setup();
  for (size_t i = 0; i < pictures().size(); ++i) {
    const Picture& p = pictures()[i];
    std::unordered_map<uint32_t, std::pair<size_t, Color32>> count;
    for (const Color32& c : p.map) {
      auto& e = count[c.packed()];
      ++e.first;
      e.second = c;
    }
    for (auto& [packed, e] : count) {
      const Color32 key = e.second;
      if (key.r == 0 && key.g == 0 && key.b == 0) continue;
      const double f = double(e.first) / double(p.map.size());
      if (!best.picture || std::fabs(std::log(f / share)) < std::fabs(std::log(best.share / share)))
        best = {&p, key, s.indexes[i]->find(key), f};
    }
  }
  return best;
}

double oursFill(const FillCase& c) {
  auto& s = setup();
  s.fresh(*c.picture);
  const Color32 colour = s.nextColour();
  flushCaches();
  const auto t0 = Clock::now();
  s.layer->fillRuns(c.region->runs, c.region->bounds, colour, nullptr);
  s.renderer->prepare(*s.layer);
  return since(t0);
}

#ifdef GB_HAVE_OPENCV
cv::Mat mapMat(const Picture& p) { return cv::Mat(p.height, p.width, CV_8UC4, const_cast<Color32*>(p.map.data())); }

const cv::Mat& map3(const Picture& p) {
  static std::map<const Picture*, cv::Mat> cache;
  auto& m = cache[&p];
  if (m.empty()) cv::cvtColor(mapMat(p), m, cv::COLOR_RGBA2RGB);
  return m;
}

void upload(const FillCase& c) {
  auto& s = setup();
  s.peer->markDirty(c.region->bounds);
  s.peer->apply();
  s.renderer->prepare(*s.peer);
}

double peerCompare(const FillCase& c) {
  auto& s = setup();
  s.fresh(*c.picture);
  const Color32 colour = s.nextColour();
  const cv::Mat map = mapMat(*c.picture);
  cv::Mat layer(c.picture->height, c.picture->width, CV_8UC4, s.peer->pixels().data());
  flushCaches();
  const auto t0 = Clock::now();
  cv::Mat mask;
  const cv::Scalar key(c.colour.r, c.colour.g, c.colour.b, c.colour.a);
  cv::inRange(map, key, key, mask);
  layer.setTo(cv::Scalar(colour.r, colour.g, colour.b, colour.a), mask);
  upload(c);
  return since(t0);
}

double peerFlood(const FillCase& c) {
  auto& s = setup();
  s.fresh(*c.picture);
  const Color32 colour = s.nextColour();
  const cv::Mat& map = map3(*c.picture);
  cv::Mat layer(c.picture->height, c.picture->width, CV_8UC4, s.peer->pixels().data());
  const auto& run = c.region->runs.front();
  flushCaches();
  const auto t0 = Clock::now();
  cv::Mat mask = cv::Mat::zeros(map.rows + 2, map.cols + 2, CV_8UC1);
  cv::floodFill(map, mask, cv::Point(run.x0, run.y), cv::Scalar(), nullptr, cv::Scalar::all(0), cv::Scalar::all(0),
                4 | cv::FLOODFILL_MASK_ONLY | (255 << 8));
  layer.setTo(cv::Scalar(colour.r, colour.g, colour.b, colour.a), mask(cv::Rect(1, 1, map.cols, map.rows)));
  upload(c);
  return since(t0);
}

// One fill each from a clear layer, compared pixel for pixel as the renderer holds them.
bool sameAsOurs(const FillCase& c, double (*peer)(const FillCase&), std::string& why) {
  auto& s = setup();
  s.fresh(*c.picture);
  const int w = c.picture->width, h = c.picture->height;
  s.layer->clearRect({0, 0, w, h});
  s.peer->fill(Color32{0, 0, 0, 0});
  s.peer->apply();
  s.shade = 0;
  oursFill(c);
  s.shade = 0;
  peer(c);
  const auto ours = s.renderer->readBack(*s.layer), theirs = s.renderer->readBack(*s.peer);
  const size_t painted = size_t(std::count(ours.begin(), ours.end(), Color32{1, 100, 200, 255}));
  if (ours.empty() || ours != theirs) why = "the layers differ";
  else if (painted == 0) why = "nothing was painted";
  return why.empty();
}
#endif

}  // namespace

void addFillRows() {
  if (!setup().renderer) return skippedRow({"fill"}, "no offscreen renderer");
  for (double share : {0.01, 0.05, 0.5}) {
    const FillCase c = pick(share);
    if (!c.region) continue;
    char label[160];
    std::snprintf(label, sizeof label, "fill %.1f %% region (%s/%s), cold, with upload", c.share * 100,
                  c.picture->album.c_str(), c.picture->name.c_str());
    // Each iteration flushes 48 MB first: a fixed count keeps a 20 µs fill from taking minutes.
    auto spec = [&](Goal goal, double limit, const char* peer) {
      RowSpec r{std::string(label), "us", goal, limit, peer};
      r.iterations = 200;
      return r;
    };
#ifdef GB_HAVE_OPENCV
    timedRow(spec(Goal::RatioAtMost, share == 0.05 ? 0.1 : 1, "OpenCV inRange + setTo"), [c] { return oursFill(c); },
             [c] { return peerCompare(c); }, [c](std::string& why) { return sameAsOurs(c, peerCompare, why); });
    timedRow(spec(Goal::RatioAtMost, 1, "cv::floodFill + setTo"), [c] { return oursFill(c); },
             [c] { return peerFlood(c); }, [c](std::string& why) { return sameAsOurs(c, peerFlood, why); });
    if (share == 0.05) timedRow(spec(Goal::OursAtMost, 50, ""), [c] { return oursFill(c); }, {});
#else
    timedRow(spec(Goal::Shown, 0, "OpenCV not installed"), [c] { return oursFill(c); }, {});
#endif
  }
}

}  // namespace bench
