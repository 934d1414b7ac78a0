#include "platform/render/stroke_surface.h"

#include <algorithm>
#include <cmath>

#include "platform/render/drawable.h"
#include "platform/render/region_mask.h"

namespace engine {

Affine2 Affine2::inverse() const {
  const float det = a * d - b * c;
  if (std::fabs(det) < 1e-20f) return {};
  const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
  return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

namespace detail {

// What a kind may read, resolved once a surface (no property look-ups per pixel).
struct ShadeParams {
  Color tint = Color::white();      // "_Color"
  Color newColour = Color::white(); // "_NewColor"
  const Texture* map = nullptr;     // "_MainTex" of the colour-map kinds
  const Texture* mask = nullptr;    // assisted: the region mask
  Rect texRect{};                   // "_TexRect": the world rectangle the map and the mask cover
};

struct ShadeInput {
  Rgba texel;    // the brush image's texel (white, opaque without an image)
  Color colour;  // the stroke's colour at this point of its length
  Vector2 world; // the pixel's centre in world units
  const ShadeParams& params;
};

float overlay(float base, float light) {
  return base < 0.5f ? 2 * base * light : 1 - 2 * (1 - base) * (1 - light);
}

Color32 worldTexel(const Texture& t, Rect r, Vector2 w) {
  const int x = std::clamp(int(std::floor((w.x - r.x) / r.width * float(t.width()))), 0, t.width() - 1);
  const int y = std::clamp(int(std::floor((w.y - r.y) / r.height * float(t.height()))), 0, t.height() - 1);
  return t.pixels()[size_t(y) * size_t(t.width()) + size_t(x)];
}

Rgba shadePlain(const ShadeInput& in) {
  const Color& tint = in.params.tint;
  return {in.colour.r * tint.r * in.texel.r, in.colour.g * tint.g * in.texel.g, in.colour.b * tint.b * in.texel.b,
          in.colour.a * tint.a * in.texel.a};
}

Rgba shadeBrush(const ShadeInput& in) {
  const Color& tint = in.params.tint;
  const Color c{in.colour.r * tint.r, in.colour.g * tint.g, in.colour.b * tint.b, in.colour.a * tint.a};
  // A white texel is a brush without light: keep the colour as it is.
  auto light = [&](float base, float l) { return l >= 0.999f ? base : overlay(base, l); };
  return {light(c.r, in.texel.r), light(c.g, in.texel.g), light(c.b, in.texel.b), c.a * in.texel.a};
}

Rgba shadeMagic(const ShadeInput& in) {
  if (!in.params.map) return {0, 0, 0, 0};
  const Color32 c = worldTexel(*in.params.map, in.params.texRect, in.world);
  return {float(c.r) / 255, float(c.g) / 255, float(c.b) / 255, float(c.a) / 255 * in.colour.a};
}

Rgba shadeAssisted(const ShadeInput& in) {
  if (!in.params.mask) return {0, 0, 0, 0};
  const Color& paint = in.params.newColour;
  const float inside = float(worldTexel(*in.params.mask, in.params.texRect, in.world).a) / 255;
  return {paint.r, paint.g, paint.b, paint.a * inside * in.colour.a};
}

struct Shade {
  MaterialKind kind;
  bool brushFromMainTex;  // "_MainTex" is the brush image (for magic and assisted it is a map)
  Rgba (*shade)(const ShadeInput&);
  SurfaceBlend blend;
};

constexpr Shade kShades[] = {
    {MaterialKind::Plain, true, shadePlain, SurfaceBlend::Blend},
    {MaterialKind::Brush, true, shadeBrush, SurfaceBlend::Blend},
    {MaterialKind::Magic, false, shadeMagic, SurfaceBlend::Blend},
    {MaterialKind::Assisted, false, shadeAssisted, SurfaceBlend::Blend},
    {MaterialKind::Glow, true, shadePlain, SurfaceBlend::Add},
};

const Shade* shadeOf(MaterialKind k) {
  for (const Shade& s : kShades)
    if (s.kind == k) return &s;
  return nullptr;
}

}  // namespace detail

namespace {
using detail::Rgba;
using detail::Shade;
using detail::ShadeInput;
using detail::ShadeParams;
using detail::shadeOf;

uint8_t toByte(float v) { return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

RectInt intersect(RectInt a, RectInt b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

RectInt unite(RectInt a, RectInt b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const int x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
  return {x0, y0, x1 - x0, y1 - y0};
}

bool contains(RectInt outer, RectInt inner) {
  return inner.empty() || (inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
                           inner.y + inner.height <= outer.y + outer.height);
}

RectInt grown(RectInt r, int by) { return r.empty() ? r : RectInt{r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by}; }

// Swapped with an empty one: `v = {}` empties a vector but keeps its memory.
template <class V>
void drop(V& v) {
  V().swap(v);
}

constexpr int kSlack = 96;  // pixels a growing stroke can move before its surface is enlarged
constexpr size_t kColdAfter = 32;  // points since a segment reached a tile before its record goes
// One row of a segment's pixels: keeps, per pixel, the nearer of what it has and this segment
// (squared distances). Plain arrays and selects, so it vectorises.
void nearestSpan(float* __restrict metric, int32_t* __restrict seg, int n, float px0, float py, float abx, float aby,
                 float inv, float limit, int32_t id, float bias) {
  const float base = py * aby;
  for (int i = 0; i < n; ++i) {
    const float px = px0 + float(i);
    const float t = std::min(1.0f, std::max(0.0f, (px * abx + base) * inv));
    const float ox = px - abx * t, oy = py - aby * t;
    const float m = ox * ox + oy * oy + bias;
    const bool better = (m < limit) & (m < metric[i]);
    metric[i] = better ? m : metric[i];
    seg[i] = better ? id : seg[i];
  }
}

// The same where the width changes along the stroke: distance outside the band.
void taperedSpan(float* __restrict metric, int32_t* __restrict seg, int n, float px0, float py, float abx, float aby,
                 float inv, float ra, float dr, float limit, int32_t id, float bias) {
  const float base = py * aby;
  for (int i = 0; i < n; ++i) {
    const float px = px0 + float(i);
    const float t = std::min(1.0f, std::max(0.0f, (px * abx + base) * inv));
    const float ox = px - abx * t, oy = py - aby * t;
    const float m = std::sqrt(ox * ox + oy * oy) - (ra + dr * t) + bias;
    const bool better = (m < limit) & (m < metric[i]);
    metric[i] = better ? m : metric[i];
    seg[i] = better ? id : seg[i];
  }
}
}  // namespace

bool rastersOnSurface(MaterialKind kind) { return shadeOf(kind) != nullptr; }

SurfaceBlend surfaceBlend(MaterialKind kind) {
  const Shade* s = shadeOf(kind);
  return s ? s->blend : SurfaceBlend::Blend;
}

StrokeSurface::StrokeSurface(uint64_t key, Affine2 toTarget, const StrokeLook& look)
    : key_(key), toTarget_(toTarget), rasterTranslation_{toTarget.tx, toTarget.ty},
      look_(look) {
  const Material* m = look.material;
  shade_ = m ? shadeOf(m->kind) : nullptr;
  params_ = std::make_unique<ShadeParams>();
  if (!m) return;
  params_->tint = m->getColor("_Color");
  params_->newColour = m->getColor("_NewColor");
  if (shade_ && shade_->brushFromMainTex) {
    if (auto t = m->getTexture("_MainTex"); t && t->width() > 0 && t->height() > 0) {
      const float width = 2 * std::max(look.startRadius, look.endRadius);
      brush_.tile = std::max(1.0f, width * float(t->width()) / float(t->height()));
      makeBrushTile(*t, width);
    }
  } else if (auto map = m->getTexture("_MainTex"); map && map->width() > 0 && map->height() > 0) {
    mapRef_ = map;
    params_->map = map.get();
  }
  if (m->kind == MaterialKind::Assisted) {
    if (auto mask = m->getTexture("_MaskTex")) mask_ = mask;
    else if (mapRef_) mask_ = regionMask(*mapRef_, m->getColor("_Color").to32());
    if (mask_ && mask_->width() > 0 && mask_->height() > 0) params_->mask = mask_.get();
  }
  const Texture* mapped = params_->map ? params_->map : params_->mask;
  if (mapped) {
    params_->texRect = m->getRect("_TexRect", {0, 0, float(mapped->width()), float(mapped->height())});
    if (params_->texRect.width == 0 || params_->texRect.height == 0) params_->map = params_->mask = nullptr;
  }
}

StrokeSurface::~StrokeSurface() = default;

// The brush image box-filtered to the stroke's own size once: one texel per pixel afterwards,
// and no grain lost to sampling a 128-pixel image across a 30-pixel stroke.
void StrokeSurface::makeBrushTile(const Texture& image, float width) {
  const int tw = std::max(1, int(std::lround(brush_.tile))), th = std::max(2, int(std::lround(width)));
  brush_.width = tw;
  brush_.height = th;
  brush_.texels.assign(size_t(tw) * size_t(th), {});
  const int W = image.width(), H = image.height();
  for (int ty = 0; ty < th; ++ty) {
    const int y0 = ty * H / th, y1 = std::max(y0 + 1, (ty + 1) * H / th);
    for (int tx = 0; tx < tw; ++tx) {
      const int x0 = tx * W / tw, x1 = std::max(x0 + 1, (tx + 1) * W / tw);
      float r = 0, g = 0, b = 0, a = 0;
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
          const Color32 c = image.pixels()[size_t(y) * size_t(W) + size_t(x)];
          r += c.r, g += c.g, b += c.b, a += c.a;
        }
      const float n = float((y1 - y0) * (x1 - x0)) * 255;
      brush_.texels[size_t(ty) * size_t(tw) + size_t(tx)] = {r / n, g / n, b / n, a / n};
    }
  }
}

std::shared_ptr<Texture> StrokeSurface::deviceTile(RectInt area) {
  auto t = Texture::deviceOnly(area.width, area.height);
  t->filterMode = FilterMode::Point;
  return t;
}

// Tiles live on a fixed grid of kTile squares; the grid is laid over the surface's rectangle.
static int tileOf(int v) { return v >= 0 ? v / StrokeSurface::kTile : -((-v + StrokeSurface::kTile - 1) / StrokeSurface::kTile); }

StrokeSurface::Tile* StrokeSurface::findTile(int tx, int ty) {
  if (tx < grid_.x || ty < grid_.y || tx >= grid_.x + grid_.width || ty >= grid_.y + grid_.height) return nullptr;
  const int32_t at = cells_[size_t(ty - grid_.y) * size_t(grid_.width) + size_t(tx - grid_.x)];
  return at < 0 ? nullptr : &tiles_[size_t(at)];
}

StrokeSurface::Tile& StrokeSurface::tileAt(int tx, int ty) {
  if (Tile* t = findTile(tx, ty)) return *t;
  cells_[size_t(ty - grid_.y) * size_t(grid_.width) + size_t(tx - grid_.x)] = int32_t(tiles_.size());
  Tile& t = tiles_.emplace_back();
  t.area = intersect({tx * kTile, ty * kTile, kTile, kTile}, rect_);
  t.texture = deviceTile(t.area);
  t.metric.assign(size_t(t.area.width) * size_t(t.area.height), 1e30f);
  t.segment.assign(t.metric.size(), -1);
  return t;
}

void StrokeSurface::resize(RectInt r) {
  // A tile cut by the old edge keeps its record as it grows: one that had let it go takes it back.
  for (Tile& t : tiles_) {
    const RectInt area = intersect({tileOf(t.area.x) * kTile, tileOf(t.area.y) * kTile, kTile, kTile}, r);
    if (t.metric.empty() && (area.width != t.area.width || area.height != t.area.height)) warm(t, done_);
  }
  rect_ = r;
  grid_ = {tileOf(r.x), tileOf(r.y), 0, 0};
  grid_.width = tileOf(r.x + r.width - 1) - grid_.x + 1;
  grid_.height = tileOf(r.y + r.height - 1) - grid_.y + 1;
  cells_.assign(size_t(grid_.width) * size_t(grid_.height), -1);
  for (size_t i = 0; i < tiles_.size(); ++i) {
    Tile& t = tiles_[i];
    const int tx = tileOf(t.area.x), ty = tileOf(t.area.y);
    cells_[size_t(ty - grid_.y) * size_t(grid_.width) + size_t(tx - grid_.x)] = int32_t(i);
    // A tile cut by the old edge grows with the surface: the same image, larger.
    const RectInt area = intersect({tx * kTile, ty * kTile, kTile, kTile}, r);
    if (area.width == t.area.width && area.height == t.area.height) continue;
    auto next = deviceTile(area);
    std::vector<float> metric(size_t(area.width) * size_t(area.height), 1e30f);
    std::vector<int32_t> segment(metric.size(), -1);
    for (int y = 0; y < t.area.height; ++y) {
      const size_t from = size_t(y) * size_t(t.area.width);
      const size_t to = size_t(y + t.area.y - area.y) * size_t(area.width) + size_t(t.area.x - area.x);
      std::copy_n(t.metric.data() + from, t.area.width, metric.data() + to);
      std::copy_n(t.segment.data() + from, t.area.width, segment.data() + to);
    }
    next->continues(*t.texture, area.x - t.area.x, area.y - t.area.y);
    t.texture = std::move(next);
    t.metric = std::move(metric);
    t.segment = std::move(segment);
    t.area = area;
    shadeTile(t, area);  // its pixels live on the device alone: laid again from the record
  }
}

// The nearest-segment record of a tile the stroke comes back to: the segments before k, laid
// again over it alone (its pixels are as they were).
void StrokeSurface::warm(Tile& tile, size_t k) {
  tile.metric.assign(size_t(tile.area.width) * size_t(tile.area.height), 1e30f);
  tile.segment.assign(tile.metric.size(), -1);
  raster(0, k, tile.area, {});
}

void StrokeSurface::dropRecord(Tile& tile) {
  drop(tile.metric);
  drop(tile.segment);
}

void StrokeSurface::finish() {
  // Pasting needs only the pixels: the brush tile, the points and the colour map's mask go (a
  // thousand finished strokes kept 38 MB of brush tiles, and each assisted one a picture-sized mask).
  finished_ = true;
  for (Tile& t : tiles_) dropRecord(t);
  drop(brush_.texels);
  drop(pts_);
  drop(along_);
  drop(share_);
  mapRef_.reset();
  mask_.reset();
  if (params_) params_->map = params_->mask = nullptr;
}

bool StrokeSurface::extend(std::span<const Vector3> points, std::span<const float> lengths, RectInt window) {
  const size_t n = points.size();
  if (n < done_ || (finished_ && n > done_)) return false;
  if (finished_) return contains(rect_, intersect(bbox_, window));  // as drawn, if that covers the view
  // New points in target pixels, and what they add to the stroke's reach.
  const float reach = std::max(look_.startRadius, look_.endRadius) + 1.5f;
  pts_.resize(n);
  along_.resize(n);
  share_.resize(n);
  RectInt box = bbox_;
  for (size_t i = done_; i < n; ++i) {
    pts_[i] = toTarget_.apply(points[i].xy());
    along_[i] = i == 0 ? 0 : along_[i - 1] + Vector2::distance(pts_[i - 1], pts_[i]);
    share_[i] = look_.totalLength > 0 && i < lengths.size() ? lengths[i] / look_.totalLength : 0;
    const RectInt p{int(std::floor(pts_[i].x - reach)), int(std::floor(pts_[i].y - reach)),
                    int(std::ceil(2 * reach)) + 1, int(std::ceil(2 * reach)) + 1};
    box = unite(box, p);
  }
  bbox_ = box;
  const RectInt need = intersect(box, window);
  const RectInt old = rect_;
  if (need.empty() && old.empty()) {  // nothing of it shows yet
    done_ = n;
    return true;
  }
  RectInt changed{};
  if (!contains(old, need)) {
    if (!contains(window, old)) return false;  // panned away from what was drawn
    // Drawn whole at once (a finished stroke), the surface fits; a growing one gets room to grow.
    resize(intersect(unite(old, done_ == 0 ? need : grown(need, kSlack)), window));
    changed = raster(0, done_, rect_, old);  // the finished segments, where the surface is new
  }
  changed = unite(changed, raster(done_, n, rect_, {}));
  shadePixels(changed);
  done_ = n;
  for (Tile& t : tiles_) {
    // Far behind the tip, the record goes: a growing stroke then holds little more than its pixels.
    if (!t.metric.empty() && t.reached + kColdAfter < n) dropRecord(t);
  }
  return true;
}

// Segments ending at points [from, to): segment k joins k-1 and k; a stroke of one point is a dot.
RectInt StrokeSurface::raster(size_t from, size_t to, RectInt clip, RectInt skip) {
  RectInt changed{};
  for (size_t k = std::max<size_t>(from, pts_.size() == 1 ? 0 : 1); k < to; ++k) changed = unite(changed, segment(k, clip, skip));
  return changed;
}

StrokeSurface::Segment StrokeSurface::segmentAt(int32_t k) const {
  const size_t j = size_t(k), i = k == 0 ? 0 : j - 1;
  Segment s;
  s.a = pts_[i];
  s.ab = pts_[j] - pts_[i];
  s.len2 = s.ab.dot(s.ab);
  s.inv = s.len2 > 0 ? 1 / s.len2 : 0;
  s.ra = lerp(look_.startRadius, look_.endRadius, share_[i]);
  s.rb = lerp(look_.startRadius, look_.endRadius, share_[j]);
  s.i = i;
  s.j = j;
  return s;
}

// The nearest-segment pass: only distances here; colours are worked out once per pixel after.
RectInt StrokeSurface::segment(size_t k, RectInt clip, RectInt skip) {
  const Segment g = segmentAt(int32_t(k));
  const Vector2 b = g.a + g.ab;
  const float reach = std::max(g.ra, g.rb) + 1;
  RectInt box{int(std::floor(std::min(g.a.x, b.x) - reach)), int(std::floor(std::min(g.a.y, b.y) - reach)), 0, 0};
  box.width = int(std::ceil(std::max(g.a.x, b.x) + reach)) - box.x + 1;
  box.height = int(std::ceil(std::max(g.a.y, b.y) + reach)) - box.y + 1;
  box = intersect(box, clip);
  if (box.empty() || contains(skip, box)) return {};
  const bool tapered = g.ra != g.rb || look_.startRadius != look_.endRadius;
  const float limit = tapered ? 0.5f : (g.ra + 0.5f) * (g.ra + 0.5f);
  const int32_t id = int32_t(k);
  // The dot of a one-point stroke gives way to the first segment, whose cap lies just over it.
  const float bias = k == 0 ? 1e-3f : 0.0f;
  // One coverage per pixel: the nearest segment decides it, as if the whole stroke were one shape.
  // Branch-free over a row so the compiler can vectorise it.
  const float ax = g.a.x, abx = g.ab.x, aby = g.ab.y, inv = g.inv, ra = g.ra, dr = g.rb - g.ra;
  // Columns [x0, x1) of a tile's row that starts at column `left`.
  auto span = [&](float* metric, int32_t* seg, int left, int x0, int x1, float py) {
    if (x1 <= x0) return;
    const float px0 = float(x0) + 0.5f - ax;
    metric += x0 - left, seg += x0 - left;
    if (tapered) taperedSpan(metric, seg, x1 - x0, px0, py, abx, aby, inv, ra, dr, limit, id, bias);
    else nearestSpan(metric, seg, x1 - x0, px0, py, abx, aby, inv, limit, id, bias);
  };
  for (int ty = tileOf(box.y); ty * kTile < box.y + box.height; ++ty)
    for (int tx = tileOf(box.x); tx * kTile < box.x + box.width; ++tx) {
      const RectInt part = intersect(box, {tx * kTile, ty * kTile, kTile, kTile});
      if (part.empty() || contains(skip, part)) continue;
      // Nothing where the capsule does not reach (the corners of a slanted segment's box).
      const Vector2 mid = Vector2{float(tx * kTile), float(ty * kTile)} + Vector2{0.5f, 0.5f} * float(kTile) - g.a;
      const float t = std::clamp(mid.dot(g.ab) * g.inv, 0.0f, 1.0f);
      if ((mid - g.ab * t).length() > reach + 0.7072f * float(kTile)) continue;
      if (Tile* cold = findTile(tx, ty); cold && cold->metric.empty()) warm(*cold, k);
      Tile& tile = tileAt(tx, ty);
      tile.reached = k;
      const RectInt& at = tile.area;
      for (int y = part.y; y < part.y + part.height; ++y) {
        const int x0 = part.x, x1 = part.x + part.width;
        const size_t row = size_t(y - at.y) * size_t(at.width);
        float* metric = tile.metric.data() + row;
        int32_t* seg = tile.segment.data() + row;
        const float py = float(y) + 0.5f - g.a.y;
        if (y >= skip.y && y < skip.y + skip.height && skip.x < x1 && skip.x + skip.width > x0) {
          span(metric, seg, at.x, x0, std::max(x0, skip.x), py);
          span(metric, seg, at.x, std::min(x1, skip.x + skip.width), x1, py);
        } else {
          span(metric, seg, at.x, x0, x1, py);
        }
      }
    }
  return box;
}

// Colours of a rectangle of target pixels, tile by tile, from each pixel's nearest segment.
void StrokeSurface::shadePixels(RectInt area) {
  if (area.empty()) return;
  for (int ty = tileOf(area.y); ty * kTile < area.y + area.height; ++ty)
    for (int tx = tileOf(area.x); tx * kTile < area.x + area.width; ++tx)
      // A tile without its record was reached by none of the new segments (they warm what they reach).
      if (Tile* t = findTile(tx, ty); t && !t->segment.empty()) shadeTile(*t, intersect(area, t->area));
}

void StrokeSurface::shadeTile(Tile& tile, RectInt area) {
  if (area.empty()) return;
  const RectInt& box = tile.area;
  // Only the pixels a segment reached are written: the others keep what the device holds.
  struct Write {
    std::vector<Color32> pixels;
    std::vector<PixelRun> runs;  // tile texels
  };
  auto out = std::make_shared<Write>();
  out->pixels.resize(size_t(area.width) * size_t(area.height));
  int32_t cached = -1;
  Segment g;
  Color ca, cb;
  for (int y = area.y; y < area.y + area.height; ++y)
    for (int x = area.x; x < area.x + area.width; ++x) {
      const size_t at = size_t(y - box.y) * size_t(box.width) + size_t(x - box.x);
      const int32_t k = tile.segment[at];
      if (k < 0) continue;
      if (out->runs.empty() || out->runs.back().y != y - box.y || out->runs.back().x1 != x - box.x)
        out->runs.push_back({y - box.y, x - box.x, x - box.x});
      ++out->runs.back().x1;
      Color32& pixel = out->pixels[size_t(y - area.y) * size_t(area.width) + size_t(x - area.x)];
      if (k != cached) {
        cached = k;
        g = segmentAt(k);
        ca = lerp(look_.startColor, look_.endColor, share_[g.i]);
        cb = lerp(look_.startColor, look_.endColor, share_[g.j]);
      }
      const Vector2 p{float(x) + 0.5f, float(y) + 0.5f};
      const Vector2 ap = p - g.a;
      const float t = std::clamp(ap.dot(g.ab) * g.inv, 0.0f, 1.0f);
      const Vector2 off = ap - g.ab * t;
      const float r = g.ra + (g.rb - g.ra) * t;
      const float edge = std::clamp(r - off.length() + 0.5f, 0.0f, 1.0f);
      if (edge <= 0) continue;
      Rgba texel{1, 1, 1, 1};
      if (!brush_.texels.empty()) {
        // Over a cap the band's own coordinates run on (the image is cut round, not bent into rings).
        const float len = std::sqrt(g.len2);
        const float ahead = len > 0 ? ap.dot(g.ab) / len : ap.x;  // along, from a
        const float across = len > 0 ? (g.ab.x * ap.y - g.ab.y * ap.x) / len : ap.y;
        const float v = 0.5f + 0.5f * std::clamp(r > 0 ? across / r : 0.0f, -1.0f, 1.0f);
        const float u = (along_[g.i] + ahead) / brush_.tile;
        const int tx = std::min(brush_.width - 1, int((u - std::floor(u)) * float(brush_.width)));
        const int ty = std::min(brush_.height - 1, int(v * float(brush_.height)));
        texel = brush_.texels[size_t(ty) * size_t(brush_.width) + size_t(tx)];
      }
      const ShadeInput in{texel, ca == cb ? ca : lerp(ca, cb, t), look_.targetToWorld.apply(p), *params_};
      const Rgba c = shade_->shade(in);
      pixel = {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a * edge)};
    }
  if (out->runs.empty()) return;
  tile.texture->writePixels({area.x - box.x, area.y - box.y, area.width, area.height}, out->pixels, out->runs, out);
}

void StrokeSurface::blit(DrawContext& ctx, int dx, int dy, SurfaceBlend blend) const {
  const RectInt seen = ctx.visibleTarget();
  for (const Tile& t : tiles_) {
    const RectInt at{t.area.x + dx, t.area.y + dy, t.area.width, t.area.height};
    if (!intersect(at, seen).empty()) ctx.blit(*t.texture, at.x, at.y, blend);
  }
}

size_t StrokeSurface::bytes() const {
  // Capacities, not sizes: an emptied vector may still hold its memory.
  size_t total = brush_.texels.capacity() * sizeof(detail::Rgba) + pts_.capacity() * sizeof(Vector2) +
                 (along_.capacity() + share_.capacity() + cells_.capacity()) * 4;
  for (const Tile& t : tiles_)  // the pixels on the device, the device's texture, what growing needs
    total += sizeof(Tile) + sizeof(Texture) + kDeviceTexture + size_t(t.area.width) * size_t(t.area.height) * 4 +
             t.metric.capacity() * sizeof(float) + t.segment.capacity() * sizeof(int32_t);
  return total;
}

StrokeSurface* StrokeSurfaces::find(uint64_t id) {
  auto it = map_.find(id);
  return it == map_.end() ? nullptr : it->second.surface.get();
}

StrokeSurface& StrokeSurfaces::replace(uint64_t id, std::unique_ptr<StrokeSurface> surface) {
  auto it = map_.find(id);
  if (it == map_.end()) {
    order_.push_front(id);
    it = map_.emplace(id, Entry{}).first;
    it->second.at = order_.begin();
  }
  Entry& e = it->second;
  setHolder(e, nullptr);  // another raster (a zoom): not the one an undo would paste
  e.surface = std::move(surface);
  reweigh(e);
  return *e.surface;
}

void StrokeSurfaces::setHolder(Entry& e, const void* holder) {
  pool(e) -= e.weight;
  e.heldBy = holder;
  pool(e) += e.weight;
}

void StrokeSurfaces::reweigh(Entry& e) {
  pool(e) -= e.weight;
  e.weight = e.surface->bytes();
  pool(e) += e.weight;
}

void StrokeSurfaces::touch(uint64_t id, bool grew) {
  auto it = map_.find(id);
  if (it == map_.end()) return;
  Entry& e = it->second;
  order_.splice(order_.begin(), order_, e.at);
  if (e.frame != frame_) e.before = e.frame;
  e.frame = frame_;
  if (grew) e.grewIn = frame_;
  if (holder_) setHolder(e, holder_), e.mark = mark_;
  reweigh(e);
  trim(id);
}

void StrokeSurfaces::letGo(const void* holder, uint64_t from, uint64_t to) {
  for (auto& [id, e] : map_)
    if (e.heldBy == holder && (e.mark < from || e.mark > to)) setHolder(e, nullptr);
}

// Oldest first: finished surfaces past the budget, then held ones past theirs. The one just
// drawn and those still growing stay whatever they weigh; those on the screen within their allowance.
void StrokeSurfaces::trim(uint64_t drawn) {
  for (auto at = order_.end(); (loose_ > budget_ || held_ > heldBudget_) && at != order_.begin();) {
    --at;
    Entry& e = map_[*at];
    if (*at == drawn || (e.grewIn != 0 && e.grewIn + 1 >= frame_)) continue;
    if (onScreen(e) && pool(e) <= (e.heldBy ? heldBudget_ : budget_) + onScreen_) continue;
    if (pool(e) <= (e.heldBy ? heldBudget_ : budget_)) continue;
    pool(e) -= e.weight;
    map_.erase(*at);
    at = order_.erase(at);
  }
}

void StrokeSurfaces::nextFrame() {
  for (auto& [id, e] : map_)
    if (e.frame < frame_) e.surface->finish(), reweigh(e);
  ++frame_;
}

void StrokeSurfaces::clear() {
  map_.clear();
  order_.clear();
  loose_ = held_ = 0;
}

size_t StrokeSurfaces::bytes() const {
  size_t total = 0;
  for (auto& [id, e] : map_) total += e.surface->bytes();
  return total;
}

}  // namespace engine
