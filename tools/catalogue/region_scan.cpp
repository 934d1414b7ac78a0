/*
 * Measures a colour map in two passes. scanRegions first joins neighbouring pixels of one colour
 * into pieces and notes where two colours meet; then it gathers the pieces of a colour into one
 * region and takes its widest spot from the distances roomToEdge gives. Regions and contacts are
 * stored in reading order, and side maps find their index by colour or colour pair.
 */
#include "region_scan.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numeric>
#include <unordered_map>
#include <unordered_set>

namespace catalogue_tool {

namespace {

// A disjoint-set forest over pixel indices, where a root is its own parent. The smaller index
// becomes the root, so a piece's root is its first pixel in reading order.
class Components {
 public:
  explicit Components(size_t n) : parent_(n) { std::iota(parent_.begin(), parent_.end(), uint32_t{0}); }
  uint32_t find(uint32_t a) {
    while (parent_[a] != a) a = parent_[a] = parent_[parent_[a]];
    return a;
  }
  void join(uint32_t a, uint32_t b) {
    a = find(a), b = find(b);
    if (a != b) parent_[std::max(a, b)] = std::min(a, b);
  }

 private:
  std::vector<uint32_t> parent_;
};

// Squared distance along one line to the nearest zero of f (f holds 0 or "far"): the lower envelope
// of parabolas, linear in the line's length.
void distance1d(const std::vector<double>& f, std::vector<double>& d, std::vector<int>& v, std::vector<double>& z) {
  const int n = int(f.size());
  constexpr double kInf = std::numeric_limits<double>::infinity();
  // From z[k] to z[k + 1] the parabola at v[k] is the lowest, so z needs one entry more than the
  // line has.
  int k = 0;
  v[0] = 0;
  z[0] = -kInf;
  z[1] = kInf;
  for (int q = 1; q < n; ++q) {
    double s;
    while (true) {
      const int p = v[size_t(k)];
      // Where the parabolas at p and q cross. For f = 0, far, far, 0, q = 3 drops the one at 2,
      // then meets p = 0 at (9 - 0) / 6 = 1.5, giving d = 0, 1, 1, 0.
      s = ((f[size_t(q)] + double(q) * q) - (f[size_t(p)] + double(p) * p)) / (2.0 * (q - p));
      if (s > z[size_t(k)] || k == 0) break;
      --k;
    }
    if (s <= z[size_t(k)]) s = z[size_t(k)];
    ++k;
    v[size_t(k)] = q;
    z[size_t(k)] = s;
    z[size_t(k) + 1] = kInf;
  }
  k = 0;
  for (int q = 0; q < n; ++q) {
    while (z[size_t(k) + 1] < q) ++k;
    const int p = v[size_t(k)];
    d[size_t(q)] = double(q - p) * (q - p) + f[size_t(p)];
  }
}

// Squared distance of every pixel to the nearest pixel that touches (8 ways) another colour or
// the edge of the picture. Within a region that is, to a pixel, the room a round spot has there.
std::vector<double> roomToEdge(const KeyGrid& g) {
  const int w = g.width, h = g.height;
  // Above any squared distance in the picture yet finite: infinities would subtract to NaN in
  // distance1d.
  const double far = double(w) * w + double(h) * h + 1;
  std::vector<double> dist(size_t(w) * size_t(h), far);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint32_t k = g.keys[size_t(y) * size_t(w) + size_t(x)];
      bool edge = x == 0 || y == 0 || x == w - 1 || y == h - 1;
      for (int dy = -1; dy <= 1 && !edge; ++dy)
        for (int dx = -1; dx <= 1 && !edge; ++dx) edge = g.keys[size_t(y + dy) * size_t(w) + size_t(x + dx)] != k;
      if (edge) dist[size_t(y) * size_t(w) + size_t(x)] = 0;
    }
  const int n = std::max(w, h);
  std::vector<double> f(static_cast<size_t>(n)), d(static_cast<size_t>(n)), z(static_cast<size_t>(n) + 1);
  std::vector<int> v(static_cast<size_t>(n));
  // Columns first, then rows over those results, since squared distances add as dx² + dy². v and z
  // keep the longer side's size and serve both.
  f.resize(size_t(h)), d.resize(size_t(h));
  for (int x = 0; x < w; ++x) {
    for (int y = 0; y < h; ++y) f[size_t(y)] = dist[size_t(y) * size_t(w) + size_t(x)];
    distance1d(f, d, v, z);
    for (int y = 0; y < h; ++y) dist[size_t(y) * size_t(w) + size_t(x)] = d[size_t(y)];
  }
  f.resize(size_t(w)), d.resize(size_t(w));
  for (int y = 0; y < h; ++y) {
    std::copy_n(dist.begin() + ptrdiff_t(y) * w, w, f.begin());
    distance1d(f, d, v, z);
    std::copy_n(d.begin(), w, dist.begin() + ptrdiff_t(y) * w);
  }
  return dist;
}

}  // namespace

size_t countColours(const KeyGrid& grid) {
  std::unordered_set<uint32_t> seen;
  for (const uint32_t k : grid.keys)
    if (k != 0) seen.insert(k);
  return seen.size();
}

RegionScan scanRegions(const KeyGrid& g, size_t maxColours) {
  RegionScan scan;
  const int w = g.width, h = g.height;
  const size_t n = size_t(w) * size_t(h);
  if (n == 0 || countColours(g) > maxColours) return scan;

  Components parts(n);
  std::map<std::pair<uint32_t, uint32_t>, size_t> contactIndex;
  // Counts touching pixel pairs, so a pixel meeting the same colour to its right and below adds 2.
  // The two colours are ordered to give both directions one entry.
  auto touch = [&](uint32_t a, uint32_t b, int x, int y) {
    const auto key = std::minmax(a, b);
    auto [it, fresh] = contactIndex.try_emplace({key.first, key.second}, scan.contacts.size());
    if (fresh) scan.contacts.push_back({key.first, key.second, 0, x, y});
    ++scan.contacts[it->second].pixels;
  };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const size_t i = size_t(y) * size_t(w) + size_t(x);
      const uint32_t k = g.keys[i];
      if (k == 0) {
        ++scan.outlinePixels;
        continue;
      }
      // Looking only right and down visits each pair of side neighbours once; diagonal neighbours
      // neither join nor make a contact.
      if (x + 1 < w && g.keys[i + 1] != 0) {
        if (g.keys[i + 1] == k) parts.join(uint32_t(i), uint32_t(i + 1));
        else touch(k, g.keys[i + 1], x, y);
      }
      if (y + 1 < h && g.keys[i + size_t(w)] != 0) {
        if (g.keys[i + size_t(w)] == k) parts.join(uint32_t(i), uint32_t(i + size_t(w)));
        else touch(k, g.keys[i + size_t(w)], x, y);
      }
    }

  const std::vector<double> room = roomToEdge(g);
  std::unordered_map<uint32_t, size_t> regionOf;
  std::unordered_map<uint32_t, size_t> partSize;  // root pixel → pixels
  std::vector<double> widest(0);
  for (size_t i = 0; i < n; ++i) {
    const uint32_t k = g.keys[i];
    if (k == 0) continue;
    auto [it, fresh] = regionOf.try_emplace(k, scan.regions.size());
    if (fresh) {
      Region r;
      r.colour = k;
      r.x = int(i % size_t(w));
      r.y = int(i / size_t(w));
      scan.regions.push_back(r);
      widest.push_back(0);
    }
    Region& r = scan.regions[it->second];
    ++r.pixels;
    ++partSize[parts.find(uint32_t(i))];
    widest[it->second] = std::max(widest[it->second], room[i]);
  }
  for (const auto& [root, size] : partSize) {
    Region& r = scan.regions[regionOf[g.keys[root]]];
    ++r.parts;
    // The first piece sets the value, as the initial 0 would win the min.
    r.smallestPart = r.parts == 1 ? size : std::min(r.smallestPart, size);
  }
  // Room is measured between pixel centres, hence the + 1: a 5 × 5 square has its centre 2 from
  // its rim, so widest is 4 and across is 2 × 2 + 1 = 5.
  for (size_t j = 0; j < scan.regions.size(); ++j) scan.regions[j].across = 2 * std::sqrt(widest[j]) + 1;
  return scan;
}

}  // namespace catalogue_tool
