#include "platform/render/painter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/render/backend.h"
#include "platform/core/object.h"
#include "platform/render/device_copy.h"
#include "platform/render/font_library.h"
#include "platform/render/material.h"
#include "platform/render/pixel_grid.h"
#include "platform/render/region_mask.h"
#include "platform/render/scaled_copy.h"

namespace engine {

namespace {
Uint8 toByte(float c) { return Uint8(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f)); }

constexpr int kKeptMargin = 256;  // target pixels a kept picture reaches past the clip, for pans
constexpr size_t kKeptAtMost = 4;

bool nearInteger(float v) { return std::fabs(v - std::round(v)) < 1e-3f; }

SDL_ScaleMode scaleModeOf(FilterMode m) { return m == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear; }

// Our pixels are R,G,B,A bytes bottom row first; the SDL texture is ARGB8888 top row first.
uint32_t argbOf(Color32 c) { return uint32_t(c.a) << 24 | uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b; }

void toArgb(std::span<const Color32> from, uint32_t* to) {
  for (size_t x = 0; x < from.size(); ++x) to[x] = argbOf(from[x]);
}

// Columns [x0, x1) of row y of a pending write's own pixels.
std::span<const Color32> pixelsOf(const Texture::PendingWrite& w, int y, int x0, int x1) {
  return w.pixels.subspan(size_t(y - w.rect.y) * size_t(w.rect.width) + size_t(x0 - w.rect.x), size_t(x1 - x0));
}

void copyRows(const Texture& t, RectInt r, void* dst, int pitch) {
  auto* out = static_cast<uint8_t*>(dst);
  for (int row = 0; row < r.height; ++row) {
    const int y = r.y + r.height - 1 - row;  // the top row of the rectangle first
    toArgb(t.pixels().subspan(size_t(y) * size_t(t.width()) + size_t(r.x), size_t(r.width)),
           reinterpret_cast<uint32_t*>(out + size_t(row) * size_t(pitch)));
  }
}

// A rectangle of a texture (origin bottom left) in SDL's coordinates (origin top left).
SDL_Rect sdlRect(const Texture& t, RectInt r) { return {r.x, t.height() - r.y - r.height, r.width, r.height}; }

// Calls put(y, x0, x1) for every stretch a pending write sets, clipped to its rectangle, and
// soon(y, x0) for the stretch a few runs further on, so its memory can be asked for early.
template <class Put, class Soon>
void forEachStretch(const Texture::PendingWrite& w, Put put, Soon soon) {
  const int x0 = w.rect.x, x1 = w.rect.x + w.rect.width, y0 = w.rect.y, y1 = w.rect.y + w.rect.height;
  if (w.runs.empty()) {
    for (int y = y0; y < y1; ++y) put(y, x0, x1);
    return;
  }
  // A run is a row of its own, so a line (and a page) the memory has to fetch: asked for this far
  // ahead, those fetches overlap instead of stalling one run after another.
  constexpr size_t kAhead = 16;
  auto clipped = [&](const PixelRun& run, auto then) {
    const int a = std::max(run.x0, x0), b = std::min(run.x1, x1);
    if (run.y >= y0 && run.y < y1 && a < b) then(run.y, a, b);
  };
  const size_t n = w.runs.size();
  for (size_t i = 0; i < n && i < kAhead; ++i) clipped(w.runs[i], [&](int y, int a, int) { soon(y, a); });
  for (size_t i = 0; i < n; ++i) {
    if (i + kAhead < n) clipped(w.runs[i + kAhead], [&](int y, int a, int) { soon(y, a); });
    clipped(w.runs[i], put);
  }
}
}  // namespace

void Painter::bind(SDL_Renderer* renderer, std::weak_ptr<void> device) {
  // Stroke surfaces keep their pixels on the device alone: a new one starts them afresh.
  if (device.owner_before(device_) || device_.owner_before(device) || device_.expired()) surfaces_.clear();
  sdl_ = renderer;
  device_ = std::move(device);
  SDL_RendererInfo info{};
  lockKeepsPixels_ = false;
  software_ = false;
  if (renderer && SDL_GetRendererInfo(renderer, &info) == 0 && info.name) {
    for (const char* name : {"software", "opengl", "opengles2", "opengles"})
      if (std::strcmp(info.name, name) == 0) lockKeepsPixels_ = true;
    software_ = std::strcmp(info.name, "software") == 0;
  }
}

void Painter::setClip(const std::optional<Rect>& clip) {
  if (!clip) {
    clip_.reset();
    SDL_RenderSetClipRect(sdl_, nullptr);
    return;
  }
  // The pixels a rectangle with the same edges would fill: a bake pasted through the clip then
  // covers exactly what the items it stands for cover.
  const float h = float(view_.height);
  SDL_Rect r = pixelsWithin(clip->x, h - clip->y - clip->height, clip->x + clip->width, h - clip->y);
  if (r.w == 0 || r.h == 0) r = {-10, -10, 1, 1};  // SDL takes an empty rect as "no clip"
  clip_ = r;
  SDL_RenderSetClipRect(sdl_, &r);
}

SDL_Texture* Painter::upload(const Texture& t) {
  if (t.width() <= 0 || t.height() <= 0 || !sdl_) return nullptr;
  auto& copies = t.deviceCopies();
  std::erase_if(copies, [](auto& c) { return c->device.expired(); });
  Texture::DeviceCopy* copy = nullptr;
  auto me = device_.lock();
  for (auto& c : copies)
    if (c->device.lock() == me) copy = c.get();
  RectInt region{0, 0, t.width(), t.height()};
  if (!copy) {
    SDL_Texture* tex = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, t.width(), t.height());
    if (!tex) return nullptr;
    auto c = std::make_unique<Texture::DeviceCopy>();
    c->device = device_;
    c->texture = tex;
    c->version = 0;
    c->mode = t.filterMode;
    SDL_SetTextureScaleMode(tex, scaleModeOf(t.filterMode));
    copy = c.get();
    copies.push_back(std::move(c));
  } else if (copy->version == t.version()) {
    region = {};
  } else if (copy->version + 1 == t.version()) {
    region = t.lastAppliedRect();  // one apply behind: just what it changed
  }
  if (t.isDeviceOnly()) {
    writePending(t, copy->texture, copy->version == 0);
    region = {};
  }
  if (!region.empty()) {
    SDL_Rect r = sdlRect(t, region);
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(copy->texture, &r, &pixels, &pitch) == 0) {
      copyRows(t, region, pixels, pitch);
      SDL_UnlockTexture(copy->texture);
      stats_.texelsUploaded += int64_t(region.width) * region.height;
    }
  }
  copy->version = t.version();
  if (copy->mode != t.filterMode) {
    copy->mode = t.filterMode;
    SDL_SetTextureScaleMode(copy->texture, scaleModeOf(t.filterMode));
  }
  return copy->texture;
}

// One pass over the changed pixels, straight into the device copy: the rectangle of the pending
// writes locked and each stretch set in it (or, where a lock may not hold the old pixels, each
// stretch sent as a one-row update).
void Painter::writePending(const Texture& t, SDL_Texture* tex, bool fresh) {
  auto& pending = t.pendingWrites();
  if (fresh) pending.insert(pending.begin(), {{0, 0, t.width(), t.height()}, Color32{0, 0, 0, 0}, {}, nullptr, {}});
  if (pending.empty()) return;
  RectInt all = pending.front().rect;
  for (const auto& w : pending) all = all.unite(w.rect);
  int64_t written = 0;
  if (lockKeepsPixels_) {
    const SDL_Rect r = sdlRect(t, all);
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(tex, &r, &pixels, &pitch) == 0) {
      auto* base = static_cast<uint8_t*>(pixels);
      const int top = all.y + all.height - 1;  // the texture row on the lock's first line
      for (const auto& w : pending) {
        const uint32_t v = argbOf(w.colour);
        auto at = [&](int y, int x) { return reinterpret_cast<uint32_t*>(base + size_t(top - y) * size_t(pitch)) + (x - all.x); };
        if (!w.pixels.empty()) {
          forEachStretch(
              w,
              [&](int y, int x0, int x1) {
                toArgb(pixelsOf(w, y, x0, x1), at(y, x0));
                written += x1 - x0;
              },
              [](int, int) {});
          continue;
        }
        forEachStretch(
            w,
            [&](int y, int x0, int x1) {
              std::fill(at(y, x0), at(y, x1), v);
              written += x1 - x0;
            },
            [&](int y, int x0) { __builtin_prefetch(at(y, x0), 1); });
      }
      SDL_UnlockTexture(tex);
    }
  } else {
    for (const auto& w : pending) {
      if (!w.pixels.empty()) {
        forEachStretch(
            w,
            [&](int y, int x0, int x1) {
              rowScratch_.resize(size_t(x1 - x0));
              toArgb(pixelsOf(w, y, x0, x1), rowScratch_.data());
              const SDL_Rect r = sdlRect(t, {x0, y, x1 - x0, 1});
              SDL_UpdateTexture(tex, &r, rowScratch_.data(), int(rowScratch_.size() * 4));
              written += x1 - x0;
            },
            [](int, int) {});
        continue;
      }
      rowScratch_.assign(size_t(w.rect.width), argbOf(w.colour));
      forEachStretch(
          w,
          [&](int y, int x0, int x1) {
            const SDL_Rect r = sdlRect(t, {x0, y, x1 - x0, 1});
            SDL_UpdateTexture(tex, &r, rowScratch_.data(), int(rowScratch_.size() * 4));
            written += x1 - x0;
          },
          [](int, int) {});
    }
  }
  stats_.texelsUploaded += written;
  pending.clear();
}

std::vector<Color32> Painter::readBack(const Texture& t) {
  SDL_Texture* tex = upload(t);
  std::vector<Color32> out;
  if (!tex) return out;
  const int w = t.width(), h = t.height();
  std::unique_ptr<SDL_Texture, SdlTextureDestroy> target(
      SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h));
  if (!target) return out;
  SDL_Texture* before = SDL_GetRenderTarget(sdl_);
  SDL_Rect viewport, clip;
  SDL_RenderGetViewport(sdl_, &viewport);
  SDL_RenderGetClipRect(sdl_, &clip);
  SDL_SetRenderTarget(sdl_, target.get());
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(tex, 255, 255, 255);
  SDL_SetTextureAlphaMod(tex, 255);
  SDL_RenderCopy(sdl_, tex, nullptr, nullptr);
  std::vector<Color32> top(size_t(w) * size_t(h));
  const bool ok = SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGBA32, top.data(), w * 4) == 0;
  SDL_SetRenderTarget(sdl_, before);
  SDL_RenderSetViewport(sdl_, &viewport);
  SDL_RenderSetClipRect(sdl_, SDL_RectEmpty(&clip) ? nullptr : &clip);
  if (!ok) return out;
  out.resize(top.size());
  for (int y = 0; y < h; ++y)
    std::copy_n(top.data() + size_t(h - 1 - y) * size_t(w), size_t(w), out.data() + size_t(y) * size_t(w));
  return out;
}

const Texture* Painter::assistedMask(const Material& m) {
  if (auto mask = m.getTexture("_MaskTex")) return mask.get();
  auto map = m.getTexture("_MainTex");
  if (!map) return nullptr;
  const Color32 c = m.getColor("_Color").to32();
  for (auto& e : masks_)
    if (e.map == map.get() && e.version == map->version() && e.colour == c) return e.mask.get();
  if (masks_.size() >= 4) masks_.erase(masks_.begin());
  masks_.push_back({map.get(), map->version(), c, regionMask(*map, c)});
  return masks_.back().mask.get();
}

SDL_Rect Painter::scratchBox() const {
  float x0 = scratch_[0].position.x, y0 = scratch_[0].position.y, x1 = x0, y1 = y0;
  for (const SDL_Vertex& v : scratch_) {
    x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
    y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
  }
  // A pixel of margin for the rasteriser's rounding and filtered edges.
  SDL_Rect r{int(std::floor(x0)) - 1, int(std::floor(y0)) - 1, 0, 0};
  r.w = int(std::ceil(x1)) + 1 - r.x;
  r.h = int(std::ceil(y1)) + 1 - r.y;
  return r;
}

SDL_Rect Painter::seen(const SDL_Rect& box) const {
  SDL_Rect r = box;
  SDL_Rect clip;
  SDL_RenderGetClipRect(sdl_, &clip);
  const SDL_Rect target{0, 0, view_.width, view_.height};
  if ((!SDL_RectEmpty(&clip) && !SDL_IntersectRect(&r, &clip, &r)) || !SDL_IntersectRect(&r, &target, &r)) return {};
  return r;
}

void Painter::widenBounds() { widenBounds(scratchBox()); }

void Painter::widenBounds(const SDL_Rect& box) {
  const SDL_Rect r = seen(box);
  if (SDL_RectEmpty(&r)) return;
  if (SDL_RectEmpty(bounds_)) *bounds_ = r;
  else SDL_UnionRect(bounds_, &r, bounds_);
}

bool Painter::visiblePart(const SDL_Rect& src, const SDL_FRect& dst, int flip, SDL_Rect& part, SDL_FRect& to) const {
  if (dst.w <= 0 || dst.h <= 0) return false;
  float x0 = 0, y0 = 0, x1 = float(view_.width), y1 = float(view_.height);
  if (clip_) {
    x0 = std::max(x0, float(clip_->x)), x1 = std::min(x1, float(clip_->x + clip_->w));
    y0 = std::max(y0, float(clip_->y)), y1 = std::min(y1, float(clip_->y + clip_->h));
  }
  if (dst.x >= x0 && dst.y >= y0 && dst.x + dst.w <= x1 && dst.y + dst.h <= y1) return true;  // all of it
  x0 = std::max(x0, dst.x), x1 = std::min(x1, dst.x + dst.w);
  y0 = std::max(y0, dst.y), y1 = std::min(y1, dst.y + dst.h);
  if (x1 <= x0 || y1 <= y0) return false;
  // Target pixels → texels along each axis (a flipped axis runs backwards).
  const float kx = float(src.w) / dst.w, ky = float(src.h) / dst.h;
  auto span = [](float a, float b, float start, float k, bool back, int n, int& t0, int& t1) {
    const float u0 = back ? n - (b - start) * k : (a - start) * k, u1 = back ? n - (a - start) * k : (b - start) * k;
    t0 = std::clamp(int(std::floor(u0)) - 1, 0, n);
    t1 = std::clamp(int(std::ceil(u1)) + 1, 0, n);
  };
  int tx0, tx1, ty0, ty1;
  span(x0, x1, dst.x, kx, flip & SDL_FLIP_HORIZONTAL, src.w, tx0, tx1);
  span(y0, y1, dst.y, ky, flip & SDL_FLIP_VERTICAL, src.h, ty0, ty1);
  if (tx1 <= tx0 || ty1 <= ty0) return false;
  part = {src.x + tx0, src.y + ty0, tx1 - tx0, ty1 - ty0};
  const float px = (flip & SDL_FLIP_HORIZONTAL) ? float(src.w - tx1) : float(tx0);
  const float py = (flip & SDL_FLIP_VERTICAL) ? float(src.h - ty1) : float(ty0);
  to = {dst.x + px / kx, dst.y + py / ky, float(part.w) / kx, float(part.h) / ky};
  return true;
}

SDL_Point Painter::pieceCorner() const {
  const int fullHeight = view_.fullHeight > 0 ? view_.fullHeight : view_.height;
  return {int(std::lround(view_.corner.x)), fullHeight - int(std::lround(view_.corner.y)) - view_.height};
}

SDL_Rect Painter::covered(float x0, float y0, float x1, float y1) const {
  // A rectangle panned or zoomed millions of pixels away would overflow the ints SDL takes: cut to
  // a band far wider than any target, so what shows is drawn as before.
  constexpr float kBand = 1 << 22;
  auto cut = [](float v) { return v > kBand ? kBand : v < -kBand ? -kBand : v; };
  x0 = cut(x0), y0 = cut(y0), x1 = cut(x1), y1 = cut(y1);
  SDL_Rect r = pixelsWithin(x0, y0, x1, y1);
  // Thinner than a pixel and missing every centre: the pixel under its middle, so a hairline shows.
  if (r.w == 0 && x1 > x0) r = {int(std::floor((x0 + x1) * 0.5f)), r.y, 1, r.h};
  if (r.h == 0 && y1 > y0) r = {r.x, int(std::floor((y0 + y1) * 0.5f)), r.w, 1};
  const SDL_Point c = pieceCorner();
  return {r.x - c.x, r.y - c.y, r.w, r.h};
}

bool Painter::tryRectPath(const SDL_Vertex* v, SDL_Texture* tex, const Texture* src) {
  constexpr float e = 0.01f;
  auto same = [](float a, float b) { return std::fabs(a - b) < e; };
  const SDL_FPoint &p0 = v[0].position, &p1 = v[1].position, &p2 = v[2].position, &p3 = v[3].position;
  if (!(same(p0.y, p1.y) && same(p2.y, p3.y) && same(p0.x, p3.x) && same(p1.x, p2.x))) return false;
  for (int i = 1; i < 4; ++i)
    if (std::memcmp(&v[i].color, &v[0].color, sizeof(SDL_Color)) != 0) return false;
  // Rounded here rather than by SDL, which cuts x and the width apart and so can lose the last
  // pixel a clip with the same edges lets through.
  const SDL_FPoint &f0 = full_[0], &f2 = full_[2];
  const SDL_Rect px = covered(std::min(f0.x, f2.x), std::min(f0.y, f2.y), std::max(f0.x, f2.x), std::max(f0.y, f2.y));
  const SDL_Color c = v[0].color;
  if (!tex) {
    if (SDL_RectEmpty(&px)) return true;
    // An opaque fill blends to itself: the software renderer's plain fill is many times faster.
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    if (c.a == 255 && SDL_GetRenderDrawBlendMode(sdl_, &mode) == 0 && mode == SDL_BLENDMODE_BLEND)
      SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRect(sdl_, &px);
    return true;
  }
  const SDL_FPoint &t0 = v[0].tex_coord, &t1 = v[1].tex_coord, &t2 = v[2].tex_coord, &t3 = v[3].tex_coord;
  if (!(same(t0.y, t1.y) && same(t2.y, t3.y) && same(t0.x, t3.x) && same(t1.x, t2.x))) return false;
  const float w = float(src->width()), h = float(src->height());
  const float u0 = std::min(t0.x, t2.x) * w, u1 = std::max(t0.x, t2.x) * w;
  const float v0 = std::min(t0.y, t2.y) * h, v1 = std::max(t0.y, t2.y) * h;
  SDL_Rect s{int(std::lround(u0)), int(std::lround(v0)), int(std::lround(u1 - u0)), int(std::lround(v1 - v0))};
  if (s.w <= 0 || s.h <= 0) return false;
  int flip = SDL_FLIP_NONE;
  if ((p2.x - p0.x) * (t2.x - t0.x) < 0) flip |= SDL_FLIP_HORIZONTAL;
  if ((p2.y - p0.y) * (t2.y - t0.y) < 0) flip |= SDL_FLIP_VERTICAL;
  SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(tex, c.a);
  if (software_ && anchoredCopy(tex, s, flip, src->filterMode != FilterMode::Point, c)) return true;
  // The software renderer scales a flipped copy, or one reaching past the target, into a temporary
  // surface of the whole destination (268 MB for a picture zoomed eight times): copy only the
  // texels that land on the target and inside the clip (one more each side, for filtering).
  const SDL_FRect dst{float(px.x), float(px.y), float(px.w), float(px.h)};
  SDL_Rect part = s;
  SDL_FRect to = dst;
  if (!visiblePart(s, dst, flip, part, to)) return true;
  const SDL_Rect onto = pixelsWithin(to);  // a cut part's edges lie past what shows
  if (SDL_RectEmpty(&onto)) return true;
  if (flip == SDL_FLIP_NONE) SDL_RenderCopy(sdl_, tex, &part, &onto);
  else SDL_RenderCopyEx(sdl_, tex, &part, &onto, 0, nullptr, SDL_RendererFlip(flip));
  return true;
}

bool Painter::anchoredCopy(SDL_Texture* tex, const SDL_Rect& s, int flip, bool linear, SDL_Color c) {
  // The whole copy's pixels in the larger view, rounded by the rule clips and fills follow (so a
  // picture and a mask with the same edges meet), then moved by this piece's whole pixels.
  const float fx = std::min(full_[0].x, full_[2].x), fy = std::min(full_[0].y, full_[2].y);
  const float fw = std::fabs(full_[2].x - full_[0].x), fh = std::fabs(full_[2].y - full_[0].y);
  constexpr float kFar = 1 << 22;  // past it covered() cuts the rectangle: left to SDL's own path
  if (!(std::fabs(fx) < kFar && std::fabs(fy) < kFar && std::fabs(fx + fw) < kFar && std::fabs(fy + fh) < kFar))
    return false;
  const SDL_Rect whole = covered(fx, fy, fx + fw, fy + fh);
  if (whole.w <= 0 || whole.h <= 0) return true;
  if (flip == SDL_FLIP_NONE && whole.w == s.w && whole.h == s.h) {  // unscaled: SDL cuts it exactly
    SDL_RenderCopy(sdl_, tex, &s, &whole);
    return true;
  }
  const SDL_Rect seen = this->seen(whole);
  if (SDL_RectEmpty(&seen)) return true;
  if (!copyScratch_ || copyScratchW_ < seen.w || copyScratchH_ < seen.h) {
    copyScratchW_ = std::max(copyScratchW_, seen.w);
    copyScratchH_ = std::max(copyScratchH_, seen.h);
    copyScratch_.reset(SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, copyScratchW_,
                                         copyScratchH_));
    if (!copyScratch_) {
      copyScratchW_ = copyScratchH_ = 0;
      return false;
    }
  }
  SDL_Texture* out = copyScratch_.get();
  const SDL_Rect into{0, 0, seen.w, seen.h};
  void *from = nullptr, *to = nullptr;
  int fromPitch = 0, toPitch = 0;
  if (SDL_LockTexture(tex, &s, &from, &fromPitch) != 0) return false;
  if (SDL_LockTexture(out, &into, &to, &toPitch) != 0) {
    SDL_UnlockTexture(tex);
    return false;
  }
  const ScaledCopy copy{s.w, s.h, whole.w, whole.h, (flip & SDL_FLIP_HORIZONTAL) != 0, (flip & SDL_FLIP_VERTICAL) != 0, linear};
  const SDL_Rect part{seen.x - whole.x, seen.y - whole.y, seen.w, seen.h};
  scaleCopy(copy, static_cast<const uint32_t*>(from), fromPitch, part, static_cast<uint32_t*>(to), toPitch, scaleScratch_);
  SDL_UnlockTexture(out);
  SDL_UnlockTexture(tex);
  SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
  SDL_GetTextureBlendMode(tex, &mode);
  SDL_SetTextureBlendMode(out, mode);
  SDL_SetTextureColorMod(out, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(out, c.a);
  SDL_RenderCopy(sdl_, out, &into, &seen);
  // One the size of a picture is drawn once for each zoom or pan: held, it would only weigh.
  constexpr int64_t kHeldAtMost = 1 << 18;
  if (int64_t(copyScratchW_) * copyScratchH_ > kHeldAtMost) {
    copyScratch_.reset();
    copyScratchW_ = copyScratchH_ = 0;
  }
  return true;
}

void Painter::triangles(std::span<const DrawVertex> verts, std::span<const int> indices, const Texture* texture,
                        const Material* material) {
  if (!sdl_ || verts.empty() || indices.size() < 3) return;
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  Color tint = Color::white();
  bool worldUv = false;
  std::optional<Color> override;
  if (material) {
    switch (material->kind) {
      case MaterialKind::Plain:
      case MaterialKind::Brush: tint = material->getColor("_Color"); break;
      case MaterialKind::Magic:
        texture = material->getTexture("_MainTex").get();
        worldUv = true;
        override = Color::white();
        break;
      case MaterialKind::Assisted:
        texture = assistedMask(*material);
        worldUv = true;
        override = material->getColor("_NewColor");
        break;
      case MaterialKind::Glow:
        blend = SDL_BLENDMODE_ADD;
        tint = material->getColor("_Color");
        break;
      case MaterialKind::Eraser:
        blend = SDL_BLENDMODE_NONE;
        tint = material->getColor("_Color");
        break;
    }
  }
  SDL_Texture* tex = texture ? upload(*texture) : nullptr;
  if (texture && !tex && worldUv) return;  // nothing to show through
  Rect texRect{0, 0, 1, 1};
  if (worldUv && texture) {
    texRect = material->getRect("_TexRect", {0, 0, float(texture->width()), float(texture->height())});
    if (texRect.width == 0 || texRect.height == 0) return;
  }
  scratch_.resize(verts.size());
  full_.resize(verts.size());
  const float fullHeight = float(view_.fullHeight > 0 ? view_.fullHeight : view_.height);
  for (size_t i = 0; i < verts.size(); ++i) {
    const DrawVertex& d = verts[i];
    const Vector2 f = view_.toFull(d.position);
    const Vector2 s{f.x - view_.corner.x, f.y - view_.corner.y};
    SDL_Vertex& o = scratch_[i];
    o.position = {s.x, float(view_.height) - s.y};
    full_[i] = {f.x, fullHeight - f.y};
    Color c = override ? Color{override->r, override->g, override->b, override->a * d.color.a}
                       : Color{d.color.r * tint.r, d.color.g * tint.g, d.color.b * tint.b, d.color.a * tint.a};
    o.color = {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a * alpha_)};
    const Vector2 uv = worldUv ? Vector2{(d.position.x - texRect.x) / texRect.width, (d.position.y - texRect.y) / texRect.height}
                               : d.uv;
    // SDL refuses a whole batch with any UV outside 0..1; clamping reads the edge texels instead.
    o.tex_coord = {std::clamp(uv.x, 0.0f, 1.0f), std::clamp(1.0f - uv.y, 0.0f, 1.0f)};
  }
  if (marks_) {
    const SDL_Rect box = scratchBox();
    marks_->push_back({0, 0, {}, 0, 0, 0, box, seen(box), clip_.value_or(SDL_Rect{}), alpha_});
    return;
  }
  if (bounds_) widenBounds();
  if (tex) SDL_SetTextureBlendMode(tex, blend);
  else SDL_SetRenderDrawBlendMode(sdl_, blend);
  ++stats_.drawCalls;
  stats_.triangles += int64_t(indices.size() / 3);
  static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
  if (verts.size() == 4 && indices.size() == 6 && std::equal(indices.begin(), indices.end(), kQuad) &&
      tryRectPath(scratch_.data(), tex, texture))
    return;
  // The software rasteriser takes whole pixels, cutting fractions towards zero: a vertex above or
  // left of the target would land a pixel off, and a piece of a larger view (a kept picture, a
  // bake) would round differently from the view itself. Put on the nearest pixel edge in the
  // larger view (the rule rectangles and clips follow) and moved by the piece's whole pixels, each
  // vertex lands where drawing the view itself puts it.
  // SDL's software path also turns axis-aligned triangle pairs into rect fills and copies, which
  // lose the blend mode and round sub-texel sources to nothing; a thousandth of a pixel (away from
  // zero, so the cut keeps the whole pixel) avoids that.
  const SDL_Point corner = pieceCorner();
  for (size_t i = 0; i < scratch_.size(); ++i) {
    const float x = float(pixelEdge(full_[i].x) - corner.x), y = float(pixelEdge(full_[i].y) - corner.y);
    const float nudge = 0.001f * float(i % 3);
    scratch_[i].position = {x < 0 ? x - nudge : x + nudge, y};
  }
  if (tex) {
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
  }
  if (SDL_RenderGeometry(sdl_, tex, scratch_.data(), int(scratch_.size()), indices.data(), int(indices.size())) != 0 &&
      !warned_) {
    warned_ = true;
    SDL_Log("Renderer: geometry refused: %s", SDL_GetError());
  }
}

Affine2 Painter::worldToTarget() const {
  const float ppu = pixelsPerUnit();
  const Vector2 o = view_.toScreen({0, 0});
  return {ppu, 0, 0, ppu, o.x, o.y};
}

RectInt Painter::visibleTarget() const {
  RectInt r{0, 0, view_.width, view_.height};
  if (clip_) {
    const int x0 = std::max(0, clip_->x), x1 = std::min(view_.width, clip_->x + clip_->w);
    const int y0 = std::max(0, view_.height - clip_->y - clip_->h), y1 = std::min(view_.height, view_.height - clip_->y);
    r = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  }
  return r;
}

void Painter::blit(const Texture& t, int x, int y, SurfaceBlend blend) {
  const SDL_Rect dst{x, view_.height - y - t.height(), t.width(), t.height()};
  if (marks_) {
    marks_->push_back({t.serial(), t.version(), t.lastAppliedRect(), t.height(), x - t.originX(), y - t.originY(), dst,
                       seen(dst), clip_.value_or(SDL_Rect{}), alpha_});
    return;
  }
  SDL_Texture* tex = upload(t);
  if (!tex) return;
  if (bounds_) widenBounds(dst);
  SDL_SetTextureBlendMode(tex, blend == SurfaceBlend::Add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(tex, 255, 255, 255);
  SDL_SetTextureAlphaMod(tex, toByte(alpha_));
  SDL_RenderCopy(sdl_, tex, nullptr, &dst);
  ++stats_.drawCalls;
}

void Painter::sparseQuad(const Vector2 c[4], Rect uv, Color color, const Texture* texture, RectInt used) {
  if (!texture || used.empty() || uv.width == 0 || uv.height == 0) return;
  // Where the used texels (one more on each side, for filtering) land on the target.
  auto at = [&](float tx, float ty) {
    const float u = (tx / float(texture->width()) - uv.x) / uv.width, v = (ty / float(texture->height()) - uv.y) / uv.height;
    const Vector2 bottom = c[0] + (c[1] - c[0]) * u, top = c[3] + (c[2] - c[3]) * u;
    const Vector2 s = view_.toScreen(bottom + (top - bottom) * v);
    return Vector2{s.x, float(view_.height) - s.y};
  };
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (Vector2 p : {at(float(used.x - 1), float(used.y - 1)), at(float(used.x + used.width + 1), float(used.y - 1)),
                    at(float(used.x - 1), float(used.y + used.height + 1)),
                    at(float(used.x + used.width + 1), float(used.y + used.height + 1))}) {
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  SDL_Rect part{int(std::floor(x0)) - 1, int(std::floor(y0)) - 1, 0, 0};
  part.w = int(std::ceil(x1)) + 1 - part.x;
  part.h = int(std::ceil(y1)) + 1 - part.y;
  SDL_Rect before{};
  const bool clipped = SDL_RenderIsClipEnabled(sdl_);
  if (clipped) {
    SDL_RenderGetClipRect(sdl_, &before);
    if (!SDL_IntersectRect(&part, &before, &part)) return;
  }
  SDL_RenderSetClipRect(sdl_, &part);
  drawQuad(*this, c, uv, color, texture);
  SDL_RenderSetClipRect(sdl_, clipped ? &before : nullptr);
}

void convertAlpha(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect& box, bool toStraight) {
  if (SDL_RectEmpty(&box)) return;
  std::vector<uint32_t> px(size_t(box.w) * size_t(box.h));
  SDL_RenderSetClipRect(r, nullptr);
  if (SDL_RenderReadPixels(r, &box, SDL_PIXELFORMAT_ARGB8888, px.data(), box.w * 4) != 0) return;
  for (uint32_t& p : px) {
    const uint32_t a = p >> 24;
    if (a == 0 || a == 255) continue;
    auto channel = [&](int shift) {
      const uint32_t c = (p >> shift) & 255u;
      return (toStraight ? std::min(255u, (c * 255u + a / 2) / a) : (c * a + 127u) / 255u) << shift;
    };
    p = a << 24 | channel(16) | channel(8) | channel(0);
  }
  SDL_UpdateTexture(t, &box, px.data(), box.w * 4);
}

void Painter::drawKept(const Object& owner, uint64_t version, const Matrix4& toWorld,
                       const std::function<void(DrawContext&)>& draw) {
  // Only straight onto the screen: a cache's bake keeps its own picture of what it draws.
  if (!keeping_ || !sdl_ || bounds_ || SDL_GetRenderTarget(sdl_) || view_.fullWidth > 0) return draw(*this);
  const float ppu = pixelsPerUnit();
  const Vector3 ex = toWorld.transformVector({1, 0, 0}), ey = toWorld.transformVector({0, 1, 0});
  const std::array<float, 4> linear{ex.x * ppu, ex.y * ppu, ey.x * ppu, ey.y * ppu};
  const Vector2 at = view_.toScreen(toWorld.transformPoint({0, 0, 0}).xy());
  SDL_Rect want{0, 0, view_.width, view_.height};
  if (clip_ && !SDL_IntersectRect(&want, &*clip_, &want)) return;
  if (SDL_RectEmpty(&want)) return;

  std::erase_if(kept_, [](const Kept& k) { return k.owner.expired(); });
  const auto me = owner.token().lock();
  auto it = std::find_if(kept_.begin(), kept_.end(), [&](const Kept& k) { return k.owner.lock() == me; });
  if (it == kept_.end()) {
    if (kept_.size() >= kKeptAtMost)
      kept_.erase(std::min_element(kept_.begin(), kept_.end(), [](const Kept& a, const Kept& b) { return a.used < b.used; }));
    kept_.push_back({});
    it = kept_.end() - 1;
    it->owner = owner.token();
  }
  Kept& k = *it;
  k.used = ++keptClock_;
  // Still right if only whole pixels moved it and what is wanted lies inside it.
  auto sameLinear = [&] {
    for (size_t i = 0; i < 4; ++i)
      if (std::fabs(k.linear[i] - linear[i]) > 1e-5f * std::max(1.0f, std::fabs(linear[i]))) return false;
    return true;
  };
  const float dx = at.x - k.at.x, dy = at.y - k.at.y;
  SDL_Rect pasted{k.area.x + int(std::lround(dx)), k.area.y - int(std::lround(dy)), k.area.w, k.area.h};
  SDL_Rect inside{};
  // While a pan goes on the picture is pasted at the nearest whole pixel (as the baked history
  // under it is); once the pan holds still it is drawn afresh at its exact place.
  const bool panning = std::fabs(at.x - k.lastAt.x) > 1e-3f || std::fabs(at.y - k.lastAt.y) > 1e-3f;
  const bool still = k.texture && k.version == version && sameLinear() &&
                     ((nearInteger(dx) && nearInteger(dy)) || panning) && SDL_IntersectRect(&want, &pasted, &inside) &&
                     SDL_RectEquals(&inside, &want);
  const bool zooming = !still && k.texture && k.version == version && linear != k.lastLinear;
  k.lastLinear = linear;
  k.lastAt = at;
  // While a zoom goes on, the picture scaled (one soft frame); drawn afresh once it holds still.
  if (zooming && k.linear[0] != 0) {
    const float r = linear[0] / k.linear[0];
    bool uniform = r > 0;
    for (size_t i = 0; i < 4; ++i) uniform = uniform && std::fabs(linear[i] - r * k.linear[i]) <= 1e-4f * std::max(1.0f, std::fabs(linear[i]));
    if (uniform) {
      const float h = float(view_.height);
      const float x0 = at.x + r * (float(k.area.x) - k.at.x);
      const float y0 = at.y + r * (h - float(k.area.y + k.area.h) - k.at.y);  // bottom, origin bottom left
      SDL_FRect dst{x0, h - y0 - r * float(k.area.h), r * float(k.area.w), r * float(k.area.h)};
      SDL_Rect src{0, 0, k.area.w, k.area.h};
      SDL_Rect part = src;
      SDL_FRect to = dst;
      if (!visiblePart(src, dst, SDL_FLIP_NONE, part, to)) return;
      SDL_SetTextureScaleMode(k.texture.get(), SDL_ScaleModeLinear);
      SDL_SetTextureAlphaMod(k.texture.get(), toByte(alpha_));
      SDL_SetTextureColorMod(k.texture.get(), 255, 255, 255);
      SDL_RenderCopyF(sdl_, k.texture.get(), &part, &to);
      ++stats_.drawCalls;
      return;
    }
  }
  if (!still) {
    const SDL_Rect area{want.x - kKeptMargin, want.y - kKeptMargin, want.w + 2 * kKeptMargin, want.h + 2 * kKeptMargin};
    if (!k.texture || k.area.w != area.w || k.area.h != area.h) {
      k.texture.reset(SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, area.w, area.h));
      if (!k.texture) {
        kept_.erase(it);
        return draw(*this);  // no render targets here
      }
      SDL_SetTextureBlendMode(k.texture.get(), SDL_BLENDMODE_BLEND);
    }
    k.version = version;
    k.linear = linear;
    k.at = at;
    k.area = area;
    pasted = area;
    const View screen = view_;
    const std::optional<SDL_Rect> clip = clip_;
    const float alpha = alpha_;
    SDL_SetRenderTarget(sdl_, k.texture.get());
    SDL_RenderSetClipRect(sdl_, nullptr);
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 0);
    SDL_RenderClear(sdl_);
    // The screen's own view, cut down to the picture: the same positions, less whole pixels.
    view_.fullWidth = screen.width;
    view_.fullHeight = screen.height;
    view_.corner = {float(area.x), float(screen.height - area.y - area.h)};
    view_.width = area.w;
    view_.height = area.h;
    clip_.reset();
    alpha_ = 1;
    draw(*this);
    // Blending onto clear leaves premultiplied colour; the paste blends straight.
    convertAlpha(sdl_, k.texture.get(), {0, 0, area.w, area.h}, true);
    SDL_SetRenderTarget(sdl_, nullptr);
    view_ = screen;
    alpha_ = alpha;
    clip_ = clip;
    SDL_RenderSetClipRect(sdl_, clip ? &*clip : nullptr);
  }
  SDL_SetTextureAlphaMod(k.texture.get(), toByte(alpha_));
  SDL_SetTextureColorMod(k.texture.get(), 255, 255, 255);
  SDL_RenderCopy(sdl_, k.texture.get(), nullptr, &pasted);
  ++stats_.drawCalls;
}

std::shared_ptr<Texture> Painter::renderText(const std::string& utf8, int pixelSize, int wrapWidth) {
  return fonts_.render(utf8, pixelSize, wrapWidth);
}

}  // namespace engine
