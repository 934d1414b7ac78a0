#include "region_map.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <unordered_set>

namespace picture_import {

namespace {

constexpr engine::Color32 kOutline{0, 0, 0, 255};
constexpr engine::Color32 kBackground{255, 255, 255, 255};
// Bright, kind colours for regions the art leaves unfilled; what a magic stroke shows.
constexpr std::array<engine::Color32, 12> kPalette = {{{255, 214, 79, 255},  {125, 200, 255, 255},
                                                       {140, 214, 110, 255}, {255, 160, 190, 255},
                                                       {255, 170, 90, 255},  {190, 160, 240, 255},
                                                       {120, 225, 200, 255}, {255, 130, 120, 255},
                                                       {240, 240, 130, 255}, {255, 200, 160, 255},
                                                       {100, 190, 210, 255}, {240, 120, 170, 255}}};

// The colour map must hold no near-black colour: it would read as outline to a checker and a child.
engine::Color32 awayFromBlack(engine::Color32 c) {
  c.a = 255;
  while (int(c.r) + c.g + c.b < 120) {
    c.r = uint8_t(std::min(255, c.r + 24));
    c.g = uint8_t(std::min(255, c.g + 24));
    c.b = uint8_t(std::min(255, c.b + 24));
  }
  return c;
}

// The nearest colour not yet taken: small steps on one channel at a time, up where there is room.
engine::Color32 distinct(engine::Color32 c, std::unordered_set<uint32_t>& taken) {
  for (int k = 0; k < 3 * 255 * 2; ++k) {
    engine::Color32 t = c;
    const int step = 3 * (k / 3 + 1) * (k == 0 ? 0 : 1);
    uint8_t* ch = k % 3 == 0 ? &t.r : k % 3 == 1 ? &t.g : &t.b;
    if (k > 0) *ch = uint8_t(*ch + step <= 255 ? *ch + step : std::max(0, *ch - step));
    t = awayFromBlack(t);
    if (taken.insert(t.packed()).second) return t;
  }
  // A picture with more regions than nudges (tens of thousands) takes any free colour.
  for (uint32_t v = 0x404040;; ++v) {
    engine::Color32 t{uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v), 255};
    if (taken.insert(t.packed()).second) return t;
  }
}

// Chamfer distance (3-4) to the nearest outline pixel or the picture's edge, in thirds of a pixel.
std::vector<int> depthMap(const std::vector<int>& label, int w, int h) {
  constexpr int kFar = 1 << 28;
  std::vector<int> d(label.size());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const size_t i = size_t(y) * w + x;
      const bool edge = x == 0 || y == 0 || x == w - 1 || y == h - 1;
      d[i] = label[i] < 0 ? 0 : edge ? 3 : kFar;
    }
  auto relax = [&](int x, int y, int dx, int dy, int cost) {
    const int nx = x + dx, ny = y + dy;
    if (nx < 0 || ny < 0 || nx >= w || ny >= h) return;
    int& here = d[size_t(y) * w + x];
    here = std::min(here, d[size_t(ny) * w + nx] + cost);
  };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      relax(x, y, -1, 0, 3), relax(x, y, 0, -1, 3), relax(x, y, -1, -1, 4), relax(x, y, 1, -1, 4);
    }
  for (int y = h - 1; y >= 0; --y)
    for (int x = w - 1; x >= 0; --x) {
      relax(x, y, 1, 0, 3), relax(x, y, 0, 1, 3), relax(x, y, 1, 1, 4), relax(x, y, -1, 1, 4);
    }
  return d;
}

}  // namespace

RegionMap findRegions(const Mask& outline, const std::vector<engine::Color32>& suggestion) {
  const int w = outline.width, h = outline.height;
  const size_t n = size_t(w) * size_t(h);
  RegionMap map;
  map.width = w;
  map.height = h;

  // 4-connected areas between outlines, as the game's fill sees them.
  std::vector<int> label(n, -1);
  std::vector<std::vector<size_t>> members;
  std::vector<size_t> stack;
  for (size_t start = 0; start < n; ++start) {
    if (outline.cells[start] || label[start] >= 0) continue;
    const int id = int(members.size());
    members.emplace_back();
    label[start] = id;
    stack.push_back(start);
    while (!stack.empty()) {
      const size_t i = stack.back();
      stack.pop_back();
      members[id].push_back(i);
      const int x = int(i % w), y = int(i / w);
      const size_t next[4] = {x > 0 ? i - 1 : n, x + 1 < w ? i + 1 : n, y > 0 ? i - w : n, y + 1 < h ? i + w : n};
      for (size_t j : next)
        if (j < n && !outline.cells[j] && label[j] < 0) label[j] = id, stack.push_back(j);
    }
  }

  // Slivers become outline; the area touching the picture's edge most is the background.
  std::vector<int> keep(members.size(), -1);
  int backgroundId = -1;
  size_t mostEdge = 0;
  for (size_t id = 0; id < members.size(); ++id) {
    if (members[id].size() < size_t(kSpeckPixels)) {
      for (size_t i : members[id]) label[i] = -1;
      ++map.specks;
      continue;
    }
    size_t edge = 0;
    for (size_t i : members[id]) {
      const int x = int(i % w), y = int(i / w);
      edge += x == 0 || y == 0 || x == w - 1 || y == h - 1;
    }
    if (edge > mostEdge) mostEdge = edge, backgroundId = int(id);
  }
  for (size_t id = 0; id < members.size(); ++id)
    if (members[id].size() >= size_t(kSpeckPixels)) {
      keep[id] = int(map.regions.size());
      map.regions.push_back({});
      map.regions.back().background = int(id) == backgroundId;
      map.regions.back().pixels = int(members[id].size());
    }
  for (int& l : label)
    if (l >= 0) l = keep[l];

  const std::vector<int> depth = depthMap(label, w, h);
  std::vector<std::optional<engine::Color32>> wanted(map.regions.size());
  for (size_t id = 0; id < members.size(); ++id) {
    if (keep[id] < 0) continue;
    Region& r = map.regions[keep[id]];
    std::map<uint32_t, int> counts;
    size_t deepest = members[id].front();
    for (size_t i : members[id]) {
      if (suggestion[i].a > 0) ++counts[suggestion[i].packed()];
      if (depth[i] > depth[deepest]) deepest = i;
    }
    r.centreX = int(deepest % w);
    r.centreY = int(deepest / w);
    r.depth = float(depth[deepest]) / 3.0f;
    auto best = std::max_element(counts.begin(), counts.end(),
                                 [](const auto& a, const auto& b) { return a.second < b.second; });
    if (best != counts.end() && best->second * 2 >= r.pixels) {
      const uint32_t v = best->first;
      wanted[keep[id]] = engine::Color32{uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), 255};
      r.suggested = true;
    } else if (r.background) {
      wanted[keep[id]] = kBackground;
    }
  }
  // The art's own colours first; then palette colours, each clearly apart from those taken, so a
  // child sees the regions differ when a magic stroke crosses them.
  std::unordered_set<uint32_t> taken{kOutline.packed()};
  std::vector<engine::Color32> used;
  for (size_t i = 0; i < map.regions.size(); ++i)
    if (wanted[i]) used.push_back(map.regions[i].color = distinct(*wanted[i], taken));
  auto apart = [&](engine::Color32 c) {
    for (const engine::Color32& u : used)
      if (std::abs(c.r - u.r) + std::abs(c.g - u.g) + std::abs(c.b - u.b) < 60) return false;
    return true;
  };
  size_t paletteNext = 0;
  for (size_t i = 0; i < map.regions.size(); ++i) {
    if (wanted[i]) continue;
    size_t pick = paletteNext;
    for (size_t k = 0; k < kPalette.size(); ++k)
      if (apart(kPalette[(paletteNext + k) % kPalette.size()])) {
        pick = paletteNext + k;
        break;
      }
    paletteNext = pick + 1;
    used.push_back(map.regions[i].color = distinct(kPalette[pick % kPalette.size()], taken));
  }

  map.pixels.resize(n);
  for (size_t i = 0; i < n; ++i) map.pixels[i] = label[i] < 0 ? kOutline : map.regions[label[i]].color;
  return map;
}

}  // namespace picture_import
