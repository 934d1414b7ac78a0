#include "platform/render/stroke_surface.h"

#include <algorithm>
#include <cmath>

namespace engine {

Affine2 Affine2::inverse() const {
  const float det = a * d - b * c;
  if (std::fabs(det) < 1e-20f) return {};
  const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
  return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

namespace {

// Straight RGBA, channels 0..1.
struct Rgba {
  float r, g, b, a;
};

struct ShadeInput {
  Rgba texel;           // the brush image's texel (white, opaque without an image)
  Color colour;         // the stroke's colour at this point of its length
  Vector2 world;        // the pixel's centre in world units
  const Material* material;
  const Texture* mask;  // assisted: the region mask
};

float overlay(float base, float light) {
  return base < 0.5f ? 2 * base * light : 1 - 2 * (1 - base) * (1 - light);
}

// A texel of a world-mapped texture ("_TexRect", default one unit a texel from the origin).
Color32 worldTexel(const Texture& t, const Material& m, Vector2 w) {
  const Rect r = m.getRect("_TexRect", {0, 0, float(t.width()), float(t.height())});
  if (r.width == 0 || r.height == 0) return {0, 0, 0, 0};
  const int x = std::clamp(int(std::floor((w.x - r.x) / r.width * float(t.width()))), 0, t.width() - 1);
  const int y = std::clamp(int(std::floor((w.y - r.y) / r.height * float(t.height()))), 0, t.height() - 1);
  return t.pixels()[size_t(y) * size_t(t.width()) + size_t(x)];
}

Rgba shadePlain(const ShadeInput& in) {
  const Color tint = in.material->getColor("_Color");
  return {in.colour.r * tint.r * in.texel.r, in.colour.g * tint.g * in.texel.g, in.colour.b * tint.b * in.texel.b,
          in.colour.a * tint.a * in.texel.a};
}

Rgba shadeBrush(const ShadeInput& in) {
  const Color tint = in.material->getColor("_Color");
  const Color c{in.colour.r * tint.r, in.colour.g * tint.g, in.colour.b * tint.b, in.colour.a * tint.a};
  // A white texel is a brush without light: keep the colour as it is.
  auto light = [&](float base, float l) { return l >= 0.999f ? base : overlay(base, l); };
  return {light(c.r, in.texel.r), light(c.g, in.texel.g), light(c.b, in.texel.b), c.a * in.texel.a};
}

Rgba shadeMagic(const ShadeInput& in) {
  const auto map = in.material->getTexture("_MainTex");
  if (!map || map->width() <= 0) return {0, 0, 0, 0};
  const Color32 c = worldTexel(*map, *in.material, in.world);
  return {float(c.r) / 255, float(c.g) / 255, float(c.b) / 255, float(c.a) / 255 * in.colour.a};
}

Rgba shadeAssisted(const ShadeInput& in) {
  if (!in.mask || in.mask->width() <= 0) return {0, 0, 0, 0};
  const Color paint = in.material->getColor("_NewColor");
  const float inside = float(worldTexel(*in.mask, *in.material, in.world).a) / 255;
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

// Bilinear alpha and colour of a brush image; x wraps (the image tiles along), y is clamped.
Rgba brushTexel(const Texture& t, float u, float v) {
  const int w = t.width(), h = t.height();
  const float fx = (u - std::floor(u)) * float(w) - 0.5f;
  const float fy = std::clamp(v, 0.0f, 1.0f) * float(h - 1);
  const int x0 = int(std::floor(fx)), y0 = std::min(int(fy), h - 1);
  const float ax = fx - float(x0), ay = fy - float(y0);
  const int xa = (x0 % w + w) % w, xb = (xa + 1) % w, y1 = std::min(y0 + 1, h - 1);
  const Color32* p = t.pixels().data();
  auto at = [&](int x, int y) { return p[size_t(y) * size_t(w) + size_t(x)]; };
  const Color32 c00 = at(xa, y0), c10 = at(xb, y0), c01 = at(xa, y1), c11 = at(xb, y1);
  auto mix = [&](uint8_t q00, uint8_t q10, uint8_t q01, uint8_t q11) {
    const float top = float(q00) + (float(q10) - float(q00)) * ax;
    const float bottom = float(q01) + (float(q11) - float(q01)) * ax;
    return (top + (bottom - top) * ay) / 255.0f;
  };
  return {mix(c00.r, c10.r, c01.r, c11.r), mix(c00.g, c10.g, c01.g, c11.g), mix(c00.b, c10.b, c01.b, c11.b),
          mix(c00.a, c10.a, c01.a, c11.a)};
}

uint8_t toByte(float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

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

constexpr int kSlack = 96;
constexpr float kFar = 1e30f;  // pixels a growing stroke can move before its surface is enlarged
}  // namespace

bool rastersOnSurface(MaterialKind kind) { return shadeOf(kind) != nullptr; }

SurfaceBlend surfaceBlend(MaterialKind kind) {
  const Shade* s = shadeOf(kind);
  return s ? s->blend : SurfaceBlend::Blend;
}

StrokeSurface::StrokeSurface(uint64_t key, Affine2 toTarget, const StrokeLook& look)
    : key_(key), toTarget_(toTarget), rasterTranslation_{toTarget.tx, toTarget.ty},
      look_(look) {
  const Shade* s = look.material ? shadeOf(look.material->kind) : nullptr;
  if (s && s->brushFromMainTex)
    if (auto t = look.material->getTexture("_MainTex"); t && t->width() > 0 && t->height() > 0) {
      brush_.image = t.get();
      const float width = 2 * std::max(look.startRadius, look.endRadius);
      brush_.tile = std::max(1.0f, width * float(t->width()) / float(t->height()));
    }
  if (look.material && look.material->kind == MaterialKind::Assisted) {
    if (auto m = look.material->getTexture("_MaskTex")) mask_ = m;
    else if (auto map = look.material->getTexture("_MainTex"))
      mask_ = Texture::regionMask(*map, look.material->getColor("_Color").to32());
  }
}

void StrokeSurface::resize(RectInt r) {
  auto next = std::make_unique<Texture>(r.width, r.height);
  next->filterMode = FilterMode::Point;
  std::vector<float> nearest(size_t(r.width) * size_t(r.height), kFar);
  if (texture_) {
    const RectInt keep = intersect(rect_, r);
    for (int y = keep.y; y < keep.y + keep.height; ++y) {
      const size_t from = size_t(y - rect_.y) * size_t(rect_.width) + size_t(keep.x - rect_.x);
      const size_t to = size_t(y - r.y) * size_t(r.width) + size_t(keep.x - r.x);
      std::copy_n(texture_->pixels().data() + from, keep.width, next->pixels().data() + to);
      std::copy_n(nearest_.data() + from, keep.width, nearest.data() + to);
    }
  }
  nearest_ = std::move(nearest);
  next->markDirty({0, 0, r.width, r.height});
  texture_ = std::move(next);
  rect_ = r;
}

bool StrokeSurface::extend(std::span<const Vector3> points, std::span<const float> lengths, RectInt window) {
  const size_t n = points.size();
  if (n < done_) return false;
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
  const RectInt old = texture_ ? rect_ : RectInt{};
  if (need.empty() && !texture_) {  // nothing of it shows yet
    done_ = n;
    return true;
  }
  if (!contains(old, need)) {
    if (!contains(window, old)) return false;  // panned away from what was drawn
    resize(intersect(unite(old, grown(need, kSlack)), window));
    raster(1, done_, rect_, old);  // the finished segments, where the surface is new
    if (done_ == 1) raster(0, 1, rect_, old);
  }
  raster(done_, n, rect_, {});
  done_ = n;
  texture_->apply();
  return true;
}

// Segments ending at points [from, to): segment k joins k-1 and k; the first point alone is a dot.
void StrokeSurface::raster(size_t from, size_t to, RectInt clip, RectInt skip) {
  for (size_t k = from; k < to; ++k) {
    if (k == 0) {
      if (pts_.size() == 1 || to == 1) segment(0, 0, clip, skip);
      continue;
    }
    segment(k - 1, k, clip, skip);
  }
}

void StrokeSurface::segment(size_t i, size_t j, RectInt clip, RectInt skip) {
  const Vector2 a = pts_[i], b = pts_[j];
  const float ra = lerp(look_.startRadius, look_.endRadius, share_[i]);
  const float rb = lerp(look_.startRadius, look_.endRadius, share_[j]);
  const float reach = std::max(ra, rb) + 1;
  RectInt box{int(std::floor(std::min(a.x, b.x) - reach)), int(std::floor(std::min(a.y, b.y) - reach)), 0, 0};
  box.width = int(std::ceil(std::max(a.x, b.x) + reach)) - box.x + 1;
  box.height = int(std::ceil(std::max(a.y, b.y) + reach)) - box.y + 1;
  box = intersect(box, clip);
  if (box.empty() || contains(skip, box)) return;
  const Shade* shade = shadeOf(look_.material->kind);
  const Vector2 ab = b - a;
  const float len2 = ab.dot(ab);
  const Color ca = lerp(look_.startColor, look_.endColor, share_[i]);
  const Color cb = lerp(look_.startColor, look_.endColor, share_[j]);
  const bool oneColour = ca == cb;
  std::span<Color32> px = texture_->pixels();
  for (int y = box.y; y < box.y + box.height; ++y) {
    const bool rowSkipped = y >= skip.y && y < skip.y + skip.height;
    const size_t rowStart = size_t(y - rect_.y) * size_t(rect_.width);
    Color32* row = px.data() + rowStart - size_t(rect_.x);
    float* nearest = nearest_.data() + rowStart - size_t(rect_.x);
    for (int x = box.x; x < box.x + box.width; ++x) {
      if (rowSkipped && x >= skip.x && x < skip.x + skip.width) {
        x = skip.x + skip.width - 1;
        continue;
      }
      const Vector2 p{float(x) + 0.5f, float(y) + 0.5f};
      const Vector2 ap = p - a;
      const float t = len2 > 0 ? std::clamp(ap.dot(ab) / len2, 0.0f, 1.0f) : 0.0f;
      const Vector2 off = ap - ab * t;
      const float dist = off.length();
      const float r = ra + (rb - ra) * t;
      // One coverage per pixel: the nearest segment decides it, as if the whole stroke were one shape.
      const float outside = dist - r;
      float& best = nearest[x];
      if (outside >= 0.5f || outside >= best) continue;
      best = outside;
      const float edge = std::clamp(0.5f - outside, 0.0f, 1.0f);
      Color32& out = row[x];
      Rgba texel{1, 1, 1, 1};
      if (brush_.image) {
        // Over a cap the band's own coordinates run on (the image is cut round, not bent into rings).
        const float len = std::sqrt(len2);
        const float ahead = len > 0 ? ap.dot(ab) / len : ap.x;  // along, from a
        const float across = len > 0 ? (ab.x * ap.y - ab.y * ap.x) / len : ap.y;
        const float v = 0.5f + 0.5f * std::clamp(r > 0 ? across / r : 0.0f, -1.0f, 1.0f);
        const float u = (along_[i] + ahead) / brush_.tile;
        texel = brushTexel(*brush_.image, u, v);
      }
      const ShadeInput in{texel, oneColour ? ca : lerp(ca, cb, t), look_.targetToWorld.apply(p), look_.material, mask_.get()};
      const Rgba c = shade->shade(in);
      out = {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a * edge)};
    }
  }
  texture_->markDirty({box.x - rect_.x, box.y - rect_.y, box.width, box.height});
}

StrokeSurface* StrokeSurfaces::find(uint64_t id) {
  auto it = map_.find(id);
  return it == map_.end() ? nullptr : it->second.surface.get();
}

StrokeSurface& StrokeSurfaces::replace(uint64_t id, std::unique_ptr<StrokeSurface> surface) {
  auto it = map_.find(id);
  if (it != map_.end()) {
    it->second.surface = std::move(surface);
    return *it->second.surface;
  }
  order_.push_front(id);
  auto& e = map_[id];
  e.surface = std::move(surface);
  e.at = order_.begin();
  return *e.surface;
}

void StrokeSurfaces::touch(uint64_t id) {
  auto it = map_.find(id);
  if (it == map_.end()) return;
  order_.splice(order_.begin(), order_, it->second.at);
  size_t total = bytes();
  while (total > budget_ && order_.size() > 1) {
    const uint64_t last = order_.back();
    total -= map_[last].surface->bytes();
    map_.erase(last);
    order_.pop_back();
  }
}

size_t StrokeSurfaces::bytes() const {
  size_t total = 0;
  for (auto& [id, e] : map_) total += e.surface->bytes();
  return total;
}

}  // namespace engine
