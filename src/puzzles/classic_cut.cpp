#include "puzzles/classic_cut.h"

#include <algorithm>
#include <unordered_map>

#include "platform/render/texture.h"

namespace Tessaro {

using engine::Color;
using engine::Color32;
using engine::Texture;
using engine::Vector2;

int pieceCountForMask(std::string_view name) {
  if (name == "Mask1") return 4;
  if (name == "Mask2") return 6;
  if (name == "Mask3") return 9;
  return 16;
}

bool sameColour(const Color& a, const Color& b) {
  const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
  return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

namespace {

constexpr int kNoPiece = -1, kWhite = -2;

// Index of the piece a mask pixel belongs to, −1 for none, through a cache of the colours seen
// (a mask holds a handful of colours, so each is compared with the list once).
class PieceOfColour {
 public:
  PieceOfColour(const std::array<Color, 16>& colours, int count) : colours_(colours), count_(count) {}
  int operator()(Color32 c) {
    // Neighbouring pixels mostly share a colour: the last answer first.
    if (c == last_) return lastPiece_;
    last_ = c;
    auto [it, fresh] = seen_.try_emplace(c.packed(), -1);
    if (fresh)
      for (int l = 0; l < count_; ++l)
        if (sameColour(c.toColor(), colours_[size_t(l)])) {
          it->second = l;
          break;
        }
    return lastPiece_ = it->second;
  }

 private:
  const std::array<Color, 16>& colours_;
  int count_;
  std::unordered_map<uint32_t, int> seen_;
  Color32 last_{0, 0, 0, 0};
  int lastPiece_ = -1;
};

}  // namespace

ClassicCut cutClassic(const Texture& picture, const Texture& mask, int pieceCount, const std::array<Color, 16>& colours,
                      Color backColour) {
  const int w = mask.width(), h = mask.height();
  const int n = std::clamp(pieceCount, 0, 16);
  ClassicCut cut;
  cut.pieces.resize(size_t(n));
  for (auto& p : cut.pieces) {
    p.minX = w;
    p.maxX = 0;
    p.minY = h;
    p.maxY = 0;
  }
  // Mask white must match the back colour as the pieces do: exactly, to a byte.
  const Color32 back = backColour.to32();
  PieceOfColour pieceOf(colours, n);
  std::vector<int> owner(size_t(w) * size_t(h), -1);
  for (int x = 0; x < w; ++x)
    for (int y = 0; y < h; ++y) {
      const Color32 m = mask.getPixel(x, y);
      const int l = pieceOf(m);
      owner[size_t(y) * size_t(w) + size_t(x)] = l >= 0 ? l : m == back ? kWhite : kNoPiece;
      if (l < 0) continue;
      auto& p = cut.pieces[size_t(l)];
      p.minX = std::min(p.minX, x);
      p.maxX = std::max(p.maxX, x);
      p.minY = std::min(p.minY, y);
      p.maxY = std::max(p.maxY, y);
    }
  for (auto& p : cut.pieces) {
    p.texture = std::make_shared<Texture>(std::max(1, p.width()), std::max(1, p.height()));
    p.texture->filterMode = engine::FilterMode::Point;
    p.texture->fill({0, 0, 0, 0});
  }
  cut.board = std::make_shared<Texture>(w, h);
  // The neighbour test reads the border pixel again past the last column and row.
  auto maskAt = [&](int x, int y) { return mask.getPixel(std::min(x, w - 1), std::min(y, h - 1)); };
  for (int x = 0; x < w; ++x)
    for (int y = 0; y < h; ++y) {
      const Color32 m = mask.getPixel(x, y);
      const Color32 c32 = picture.getPixel(x, y);
      const Color c = c32.toColor();
      const int l = owner[size_t(y) * size_t(w) + size_t(x)];
      if (l == kWhite) {
        cut.board->setPixel(x, y, c32);
      } else {
        const float v = (0.3f * c.r + 0.59f * c.g + 0.11f * c.b) * 0.8f + 0.099999994f;
        const bool edge = !(maskAt(x + 1, y) == m) || !(maskAt(x, y + 1) == m);
        const float e = v * 0.1f + 0.45f;
        cut.board->setPixel(x, y, edge ? Color{e, e, e, 1}.to32() : Color{v, v, v, 1}.to32());
      }
      if (l >= 0) {
        auto& p = cut.pieces[size_t(l)];
        p.texture->setPixel(x - p.minX, y - p.minY, c32);
      }
    }
  for (auto& p : cut.pieces) p.texture->apply();
  cut.board->apply();
  return cut;
}

std::vector<std::vector<Vector2>> opaqueOutlines(const Texture& t) {
  const int w = t.width(), h = t.height();
  auto solid = [&](int x, int y) { return x >= 0 && y >= 0 && x < w && y < h && t.getPixel(x, y).a > 0; };
  // Directed pixel edges with the opaque side on the left, keyed by their start corner.
  auto key = [w](int x, int y) { return int64_t(y) * int64_t(w + 1) + x; };
  std::unordered_multimap<int64_t, std::pair<int, int>> edges;  // start → end corner
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (!solid(x, y)) continue;
      if (!solid(x, y - 1)) edges.emplace(key(x, y), std::pair{x + 1, y});
      if (!solid(x + 1, y)) edges.emplace(key(x + 1, y), std::pair{x + 1, y + 1});
      if (!solid(x, y + 1)) edges.emplace(key(x + 1, y + 1), std::pair{x, y + 1});
      if (!solid(x - 1, y)) edges.emplace(key(x, y + 1), std::pair{x, y});
    }
  std::vector<std::vector<Vector2>> loops;
  while (!edges.empty()) {
    auto first = edges.begin();
    const int64_t startKey = first->first;
    int sx = int(startKey % (w + 1)), sy = int(startKey / (w + 1));
    std::vector<Vector2> loop{{float(sx), float(sy)}};
    auto [cx, cy] = first->second;
    edges.erase(first);
    while (!(cx == sx && cy == sy)) {
      loop.push_back({float(cx), float(cy)});
      auto it = edges.find(key(cx, cy));
      if (it == edges.end()) break;  // cannot happen for a closed edge set
      std::tie(cx, cy) = it->second;
      edges.erase(it);
    }
    // Corners on a straight run add nothing to the shape.
    std::vector<Vector2> corners;
    const size_t n = loop.size();
    for (size_t i = 0; i < n; ++i) {
      const Vector2 a = loop[(i + n - 1) % n], b = loop[i], c = loop[(i + 1) % n];
      if ((b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x) != 0) corners.push_back(b);
    }
    if (corners.size() >= 3) loops.push_back(std::move(corners));
  }
  return loops;
}

}  // namespace Tessaro
