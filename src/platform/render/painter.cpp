#include "platform/render/painter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/object.h"
#include "platform/render/device_copy.h"
#include "platform/render/font_library.h"
#include "platform/render/material.h"

namespace engine {

namespace {
Uint8 toByte(float c) { return Uint8(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f)); }

constexpr int kKeptMargin = 256;  // target pixels a kept picture reaches past the clip, for pans
constexpr size_t kKeptAtMost = 4;

bool nearInteger(float v) { return std::fabs(v - std::round(v)) < 1e-3f; }

SDL_ScaleMode scaleModeOf(FilterMode m) { return m == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear; }

// Our pixels are R,G,B,A bytes bottom row first; the SDL texture is ARGB8888 top row first.
void copyRows(const Texture& t, RectInt r, void* dst, int pitch) {
  auto* out = static_cast<uint8_t*>(dst);
  for (int row = 0; row < r.height; ++row) {
    const int y = r.y + r.height - 1 - row;  // the top row of the rectangle first
    const Color32* src = t.pixels().data() + size_t(y) * size_t(t.width()) + size_t(r.x);
    auto* line = reinterpret_cast<uint32_t*>(out + size_t(row) * size_t(pitch));
    for (int x = 0; x < r.width; ++x)
      line[x] = uint32_t(src[x].a) << 24 | uint32_t(src[x].r) << 16 | uint32_t(src[x].g) << 8 | src[x].b;
  }
}
}  // namespace

void Painter::setClip(const std::optional<Rect>& clip) {
  if (!clip) {
    clip_.reset();
    SDL_RenderSetClipRect(sdl_, nullptr);
    return;
  }
  const int x0 = int(std::floor(clip->x)), y0 = int(std::floor(clip->y));
  const int x1 = int(std::ceil(clip->x + clip->width)), y1 = int(std::ceil(clip->y + clip->height));
  SDL_Rect r{x0, view_.height - y1, std::max(0, x1 - x0), std::max(0, y1 - y0)};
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
  if (!region.empty()) {
    SDL_Rect r{region.x, t.height() - region.y - region.height, region.width, region.height};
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

const Texture* Painter::assistedMask(const Material& m) {
  if (auto mask = m.getTexture("_MaskTex")) return mask.get();
  auto map = m.getTexture("_MainTex");
  if (!map) return nullptr;
  const Color32 c = m.getColor("_Color").to32();
  for (auto& e : masks_)
    if (e.map == map.get() && e.version == map->version() && e.colour == c) return e.mask.get();
  if (masks_.size() >= 4) masks_.erase(masks_.begin());
  masks_.push_back({map.get(), map->version(), c, Texture::regionMask(*map, c)});
  return masks_.back().mask.get();
}

void Painter::widenBounds() {
  float x0 = scratch_[0].position.x, y0 = scratch_[0].position.y, x1 = x0, y1 = y0;
  for (const SDL_Vertex& v : scratch_) {
    x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
    y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
  }
  // A pixel of margin for the rasteriser's rounding and filtered edges.
  SDL_Rect r{int(std::floor(x0)) - 1, int(std::floor(y0)) - 1, 0, 0};
  r.w = int(std::ceil(x1)) + 1 - r.x;
  r.h = int(std::ceil(y1)) + 1 - r.y;
  widenBounds(r);
}

void Painter::widenBounds(const SDL_Rect& box) {
  SDL_Rect r = box;
  SDL_Rect clip;
  SDL_RenderGetClipRect(sdl_, &clip);
  if (!SDL_RectEmpty(&clip) && !SDL_IntersectRect(&r, &clip, &r)) return;
  const SDL_Rect target{0, 0, view_.width, view_.height};
  if (!SDL_IntersectRect(&r, &target, &r)) return;
  if (SDL_RectEmpty(bounds_)) *bounds_ = r;
  else SDL_UnionRect(bounds_, &r, bounds_);
}

bool Painter::cropToTarget(SDL_Rect& src, SDL_FRect& dst, int flip) const {
  if (src.w == int(dst.w) && src.h == int(dst.h)) return true;  // not scaled: copied as it stands
  const float w = float(view_.width), h = float(view_.height);
  if (dst.x >= 0 && dst.y >= 0 && dst.x + dst.w <= w && dst.y + dst.h <= h) return true;
  // The software renderer scales a copy that reaches past the target into a temporary surface as
  // large as the whole copy (the whole picture, zoomed: hundreds of MB and as many milliseconds),
  // so only the texels that land inside the clip are copied.
  float x0 = 0, y0 = 0, x1 = w, y1 = h;
  if (clip_) {
    x0 = std::max(x0, float(clip_->x)), y0 = std::max(y0, float(clip_->y));
    x1 = std::min(x1, float(clip_->x + clip_->w)), y1 = std::min(y1, float(clip_->y + clip_->h));
  }
  const float kx = dst.w / float(src.w), ky = dst.h / float(src.h);
  // Texels in the destination's order, first to last seen.
  const int i0 = std::clamp(int(std::floor((x0 - dst.x) / kx)), 0, src.w);
  const int i1 = std::clamp(int(std::ceil((x1 - dst.x) / kx)), 0, src.w);
  const int j0 = std::clamp(int(std::floor((y0 - dst.y) / ky)), 0, src.h);
  const int j1 = std::clamp(int(std::ceil((y1 - dst.y) / ky)), 0, src.h);
  if (i1 <= i0 || j1 <= j0) return false;
  const SDL_Rect cut{flip & SDL_FLIP_HORIZONTAL ? src.x + src.w - i1 : src.x + i0,
                     flip & SDL_FLIP_VERTICAL ? src.y + src.h - j1 : src.y + j0, i1 - i0, j1 - j0};
  dst = {dst.x + float(i0) * kx, dst.y + float(j0) * ky, float(i1 - i0) * kx, float(j1 - j0) * ky};
  src = cut;
  return true;
}

bool Painter::tryRectPath(const SDL_Vertex* v, SDL_Texture* tex, const Texture* src) {
  constexpr float e = 0.01f;
  auto same = [](float a, float b) { return std::fabs(a - b) < e; };
  const SDL_FPoint &p0 = v[0].position, &p1 = v[1].position, &p2 = v[2].position, &p3 = v[3].position;
  if (!(same(p0.y, p1.y) && same(p2.y, p3.y) && same(p0.x, p3.x) && same(p1.x, p2.x))) return false;
  for (int i = 1; i < 4; ++i)
    if (std::memcmp(&v[i].color, &v[0].color, sizeof(SDL_Color)) != 0) return false;
  SDL_FRect dst{std::min(p0.x, p2.x), std::min(p0.y, p2.y), std::fabs(p2.x - p0.x), std::fabs(p2.y - p0.y)};
  const SDL_Color c = v[0].color;
  if (!tex) {
    // An opaque fill blends to itself: the software renderer's plain fill is many times faster.
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    if (c.a == 255 && SDL_GetRenderDrawBlendMode(sdl_, &mode) == 0 && mode == SDL_BLENDMODE_BLEND)
      SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(sdl_, &dst);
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
  if (!cropToTarget(s, dst, flip)) return true;
  if (flip == SDL_FLIP_NONE) SDL_RenderCopyF(sdl_, tex, &s, &dst);
  else SDL_RenderCopyExF(sdl_, tex, &s, &dst, 0, nullptr, SDL_RendererFlip(flip));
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
  for (size_t i = 0; i < verts.size(); ++i) {
    const DrawVertex& d = verts[i];
    const Vector2 s = view_.toScreen(d.position);
    SDL_Vertex& o = scratch_[i];
    o.position = {s.x, float(view_.height) - s.y};
    Color c = override ? Color{override->r, override->g, override->b, override->a * d.color.a}
                       : Color{d.color.r * tint.r, d.color.g * tint.g, d.color.b * tint.b, d.color.a * tint.a};
    o.color = {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a * alpha_)};
    const Vector2 uv = worldUv ? Vector2{(d.position.x - texRect.x) / texRect.width, (d.position.y - texRect.y) / texRect.height}
                               : d.uv;
    // SDL refuses a whole batch with any UV outside 0..1; clamping reads the edge texels instead.
    o.tex_coord = {std::clamp(uv.x, 0.0f, 1.0f), std::clamp(1.0f - uv.y, 0.0f, 1.0f)};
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
  // SDL's software path turns axis-aligned triangle pairs into rect fills and copies, which lose
  // the blend mode and round sub-texel sources to nothing; a thousandth of a pixel avoids that.
  for (size_t i = 0; i < scratch_.size(); ++i) scratch_[i].position.x += 0.001f * float(i % 3);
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
  SDL_Texture* tex = upload(t);
  if (!tex) return;
  const SDL_Rect dst{x, view_.height - y - t.height(), t.width(), t.height()};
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
  const bool still = k.texture && k.version == version && sameLinear() && nearInteger(dx) && nearInteger(dy) &&
                     SDL_IntersectRect(&want, &pasted, &inside) && SDL_RectEquals(&inside, &want);
  const bool zooming = !still && k.texture && k.version == version && linear != k.lastLinear;
  k.lastLinear = linear;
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
      if (!cropToTarget(src, dst, SDL_FLIP_NONE)) return;
      SDL_SetTextureScaleMode(k.texture.get(), SDL_ScaleModeLinear);
      SDL_SetTextureAlphaMod(k.texture.get(), toByte(alpha_));
      SDL_SetTextureColorMod(k.texture.get(), 255, 255, 255);
      SDL_RenderCopyF(sdl_, k.texture.get(), &src, &dst);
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
