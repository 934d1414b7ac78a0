#include "platform/render/cache_baker.h"

#include <algorithm>
#include <cmath>

#include "platform/core/node.h"
#include "platform/render/hash.h"
#include "platform/render/painter.h"
#include "platform/render/pixel_grid.h"
#include "platform/render/render_cache.h"

namespace engine {

namespace {
constexpr size_t kSnapshotEvery = 16;  // items between snapshots of an own-space bake
constexpr size_t kSnapshotsKept = 4;   // in textures; older ones are packed
// Strokes above the snapshot before the newest keep their surfaces until this many items lie
// above the newest: an undo just past a snapshot pastes them instead of rasterising them again.
constexpr size_t kHeldPast = 4;
constexpr int kLargestOwnSide = 2048;  // an own-space bake is never larger than this
// What a frame may spend catching up a screen bake: triangles, texels uploaded (a fill layer
// repainted for it, a stroke rasterised at the zoom) a sixteenth each, and this much for each item.
constexpr int64_t kCatchUpBudget = 20000;
constexpr int64_t kItemCost = 1500;
constexpr int64_t kTexelsPerCost = 16;

Uint8 byteOf(float c) { return Uint8(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f)); }

void clearWith(SDL_Renderer* r, Color c) {
  SDL_RenderSetClipRect(r, nullptr);
  SDL_SetRenderDrawColor(r, byteOf(c.r), byteOf(c.g), byteOf(c.b), byteOf(c.a));
  SDL_RenderClear(r);
}

bool nearInteger(float v) { return std::fabs(v - std::round(v)) < 1e-3f; }

}  // namespace

void CacheBaker::forgetDead() {
  std::erase_if(caches_, [this](auto& kv) {
    if (!kv.second.alive.expired()) return false;
    painter_.strokeSurfaces()->letGo(&kv.second);
    return true;
  });
}

void CacheBaker::clear() {
  for (auto& [cache, st] : caches_) painter_.strokeSurfaces()->letGo(&st);
  caches_.clear();
}

size_t CacheBaker::bake(const DrawItem& item) {
  State& st = caches_[item.cache];
  if (st.alive.expired()) {
    painter_.strokeSurfaces()->letGo(&st);
    st = State{};  // a new cache (perhaps at a dead one's address)
    st.alive = item.cache->token();
  }
  size_t live = 0;
  std::optional<Frame> frame = item.cache->bakesInOwnSpace() ? frameOf(*item.node) : std::nullopt;
  if (frame) {
    live = bakeInOwnSpace(item, st, *frame);
  } else {
    // Fingerprints inside an own-space cache ignore its transform; a turned one bakes on screen.
    const uint64_t frameKey = item.cache->bakesInOwnSpace() ? Hasher().add(item.node->worldMatrix()).value() : 0;
    live = bakeOnScreen(item, st, frameKey);
  }
  auto& seen = st.nextSeen;  // both maps keep their buckets from frame to frame
  seen.clear();
  for (const DrawItem& d : item.inner) {
    Seen& s = seen[d.drawable] = {d.fingerprint, d.measures};
    if (auto it = st.lastSeen.find(d.drawable); it != st.lastSeen.end() && it->second.sameAs(d)) s.still = it->second.still + 1;
  }
  std::swap(st.lastSeen, seen);
  stats_.drawables += int(item.inner.size()) - 1;
  stats_.drawnLive += int(item.inner.size() - std::min(live, item.inner.size()));
  return live;
}

std::optional<CacheBaker::Frame> CacheBaker::frameOf(const Node& node) const {
  const Matrix4 m = node.worldMatrix();
  const float s = m.m[0][0];
  if (s <= 0 || std::fabs(m.m[1][0]) > 1e-6f * s || std::fabs(m.m[0][1]) > 1e-6f * s ||
      std::fabs(m.m[1][1] - s) > 1e-5f * s)
    return std::nullopt;
  const View& v = painter_.view();
  Frame f;
  f.worldPerLocal = s;
  f.worldOrigin = {m.m[3][0], m.m[3][1]};
  f.scale = s / v.unitsPerPixel;
  f.origin = v.toScreen(f.worldOrigin);
  return f;
}

bool CacheBaker::ensureTexture(Bake& b, int width, int height, SDL_BlendMode blend) {
  if (b.texture && b.width == width && b.height == height) return true;
  b = Bake{};
  b.texture.reset(SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height));
  if (!b.texture) return false;  // no render targets here
  b.width = width;
  b.height = height;
  SDL_SetTextureBlendMode(b.texture.get(), blend);
  return true;
}

void CacheBaker::restart(Bake& b, Color clear, bool counted) {
  OnTarget on(sdl_, b.texture.get());
  clearWith(sdl_, clear);
  b.baked.clear();
  b.occupied = clear.a > 0 ? SDL_Rect{0, 0, b.width, b.height} : SDL_Rect{};
  b.generation = ++generations_;
  if (counted) ++stats_.cacheRebuilds;
}

size_t CacheBaker::keptPrefix(const Bake& b, const std::vector<DrawItem>& list) {
  size_t k = 0;
  while (k < b.baked.size() && k < list.size() && b.baked[k].first == list[k].drawable &&
         b.baked[k].second.sameAs(list[k]))
    ++k;
  return k;
}

size_t CacheBaker::bakeStill(State& st, Bake& b, const std::vector<DrawItem>& list, size_t to, bool translucent,
                             Budget* budget, bool snapshots, int settle, const std::optional<Rect>* clip) {
  size_t j = b.baked.size();
  if (j >= to) return j;
  std::optional<OnTarget> on;
  SDL_Rect fresh{};
  for (; j < to; ++j) {
    auto it = st.lastSeen.find(list[j].drawable);
    if (it == st.lastSeen.end() || !it->second.sameAs(list[j]) || it->second.still + 1 < settle) break;
    if (budget && budget->left <= 0) break;
    if (!on) {
      on.emplace(sdl_, b.texture.get());
      if (translucent) convertAlpha(sdl_, b.texture.get(), b.occupied, false);
    }
    const int64_t trianglesBefore = stats_.triangles, texelsBefore = stats_.texelsUploaded;
    painter_.trackBounds(translucent ? &fresh : nullptr);
    painter_.setClip(clip ? *clip : list[j].clip);
    painter_.setAlpha(list[j].alpha);
    // An undo redraws what lies above the snapshot it goes back to: those strokes keep their
    // surfaces, marked with the stretch between snapshots they lie in.
    if (snapshots) painter_.strokeSurfaces()->holdFor(&st, b.baked.size() / kSnapshotEvery);
    list[j].drawable->draw(painter_);
    painter_.strokeSurfaces()->holdFor(nullptr);
    painter_.trackBounds(nullptr);
    if (budget)
      budget->left -= stats_.triangles - trianglesBefore + (stats_.texelsUploaded - texelsBefore) / kTexelsPerCost + kItemCost;
    b.baked.emplace_back(list[j].drawable, Seen{list[j].fingerprint, list[j].measures});
    ++stats_.baked;
    const size_t stretch = b.baked.size() / kSnapshotEvery, past = b.baked.size() % kSnapshotEvery;
    if (snapshots && past == 0) snapshot(st);
    if (snapshots && (past == 0 || past == kHeldPast))
      painter_.strokeSurfaces()->letGo(&st, past == 0 ? stretch - 1 : stretch);
  }
  if (translucent && on) {
    if (SDL_RectEmpty(&b.occupied)) b.occupied = fresh;
    else if (!SDL_RectEmpty(&fresh)) SDL_UnionRect(&b.occupied, &fresh, &b.occupied);
    convertAlpha(sdl_, b.texture.get(), b.occupied, true);
  }
  return j;
}

std::unique_ptr<SDL_Texture, SdlTextureDestroy> CacheBaker::shotTexture(State& st) {
  std::unique_ptr<SDL_Texture, SdlTextureDestroy> t;
  if (!st.spareShots.empty()) {
    t = std::move(st.spareShots.back());
    st.spareShots.pop_back();
  } else {
    t.reset(SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, st.own.width, st.own.height));
  }
  return t;
}

std::vector<uint32_t> CacheBaker::readBack(SDL_Texture* texture, int width, int height) {
  std::vector<uint32_t> pixels(size_t(width) * size_t(height));
  OnTarget on(sdl_, texture);
  if (SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4) != 0) pixels.clear();
  return pixels;
}

void CacheBaker::snapshot(State& st) {
  Snapshot shot;
  if (st.snapshots.size() >= kSnapshotsKept) {
    // The oldest leaves the textures for memory (read back once, deflated over the next frames).
    Snapshot& oldest = st.snapshots.front();
    if (!st.packed.has(oldest.items)) {
      st.packed.finish();  // the one before first: never two pictures in raw pixels at once
      st.packed.add(oldest.items, readBack(oldest.texture.get(), st.own.width, st.own.height), st.own.width,
                    st.own.height);
    }
    shot.texture = std::move(oldest.texture);  // and lends its memory
    st.snapshots.erase(st.snapshots.begin());
  } else {
    shot.texture = shotTexture(st);
    if (!shot.texture) return;
  }
  shot.items = st.own.baked.size();
  {
    OnTarget on(sdl_, shot.texture.get());
    SDL_RenderSetClipRect(sdl_, nullptr);
    SDL_RenderCopy(sdl_, st.own.texture.get(), nullptr, nullptr);  // opaque: the blend mode is none
  }
  st.snapshots.push_back(std::move(shot));
}

void CacheBaker::rewind(State& st, size_t kept, Color clear) {
  // Those above go, their textures kept for the snapshots taken as it is drawn again.
  while (!st.snapshots.empty() && st.snapshots.back().items > kept) {
    st.spareShots.push_back(std::move(st.snapshots.back().texture));
    st.snapshots.pop_back();
  }
  st.packed.dropAbove(kept);
  if (st.snapshots.empty()) restore(st, kept + 1, true);  // deeper than every texture
  if (st.snapshots.empty()) {
    painter_.strokeSurfaces()->letGo(&st);  // a thousand strokes may be drawn again
    restart(st.own, clear);
    return;
  }
  const Snapshot& from = st.snapshots.back();
  OnTarget on(sdl_, st.own.texture.get());
  SDL_RenderSetClipRect(sdl_, nullptr);
  SDL_SetTextureBlendMode(from.texture.get(), SDL_BLENDMODE_NONE);
  SDL_RenderCopy(sdl_, from.texture.get(), nullptr, nullptr);
  st.own.baked.resize(from.items);
  ++stats_.cacheRewinds;
}

void CacheBaker::keepUp(State& st) {
  st.packed.work();
  if (st.snapshots.size() < kSnapshotsKept) {
    restore(st, st.snapshots.empty() ? st.own.baked.size() + 1 : st.snapshots.front().items, false);
  } else if (st.restoring) {  // drawing went on: no room below
    st.packed.stopUnpack();
    st.spareShots.push_back(std::move(st.restoring));
  }
}

bool CacheBaker::restore(State& st, size_t below, bool now) {
  const std::optional<size_t> want = st.packed.newestBelow(below);
  if (!want) return false;
  if (st.packed.unpacking() != want && !st.packed.startUnpack(*want)) return false;
  if (!st.restoring) st.restoring = shotTexture(st);
  if (!st.restoring) return false;
  const int w = st.own.width;
  const bool done = st.packed.unpack(
      [&](int y, int n, const uint32_t* pixels) {
        const SDL_Rect rows{0, y, w, n};
        SDL_UpdateTexture(st.restoring.get(), &rows, pixels, w * 4);
        stats_.texelsUploaded += int64_t(w) * n;
      },
      now);
  if (!done) {
    if (!st.packed.unpacking()) st.packed.dropAbove(*want - 1);  // it could not be read
    return false;
  }
  st.snapshots.insert(st.snapshots.begin(), Snapshot{*want, std::move(st.restoring)});
  return true;
}

size_t CacheBaker::bakeOnScreen(const DrawItem& item, State& st, uint64_t frameKey) {
  Bake& b = st.screen;
  const View& v = painter_.view();
  const Color clear = item.cache->clearColor;
  const bool translucent = clear.a < 1;
  if (!ensureTexture(b, v.width, v.height, translucent ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE)) return 0;
  const uint64_t env = Hasher().add(v.centre).add(v.unitsPerPixel).add(uint64_t(v.width)).add(uint64_t(v.height))
                           .add(clear).add(item.cache->revision()).add(frameKey).value();
  if (env != b.env || keptPrefix(b, item.inner) < b.baked.size()) {
    b.env = env;
    restart(b, clear);
  }
  // Over an opaque bake the tail costs only where it changes (drawOverBake), so an item joins the
  // bake once it has held still a while: a finger that pauses for a frame and draws on would
  // otherwise have its stroke baked and the whole bake redrawn at its next point.
  const int settle = translucent || item.cache->bakesInOwnSpace() ? 1 : RenderCache::kOpaqueSettleFrames;
  const size_t live = bakeStill(st, b, item.inner, item.inner.size(), translucent, nullptr, false, settle);
  // An opaque bake under a changing tail is pasted by drawOverBake, with the tail on it.
  st.unpasted = !translucent && live < item.inner.size() && !item.cache->bakesInOwnSpace();
  if (!st.unpasted) pasteScreen(b, item, translucent);
  return live;
}

size_t CacheBaker::bakeInOwnSpace(const DrawItem& item, State& st, const Frame& f) {
  const Rect area = item.cache->area;
  const Color clear = item.cache->clearColor;
  const auto& list = item.inner;
  Bake& own = st.own;
  // The resolution of the first bake stays: a zoom must not redraw everything.
  if (!own.texture) st.resolution = std::min(f.scale, float(kLargestOwnSide) / std::max(area.width, area.height));
  // So does its pixel grid: texels lie on the screen's pixels wherever the area first fell
  // (rarely on whole pixels), so a picture at rest is pasted as it is, not resampled.
  if (!own.texture || !(st.gridOf == area)) {
    Vector2 phase{};
    if (std::fabs(f.scale - st.resolution) <= 1e-5f * st.resolution) {
      const float x0 = f.origin.x + f.scale * area.x, y0 = f.origin.y + f.scale * area.y;
      phase = {x0 - std::floor(x0), y0 - std::floor(y0)};
    }
    st.gridOf = area;
    st.grid = {area.x - phase.x / st.resolution, area.y - phase.y / st.resolution, area.width + phase.x / st.resolution,
               area.height + phase.y / st.resolution};
  }
  const Rect grid = st.grid;
  const int w = std::max(1, int(std::ceil(grid.width * st.resolution - 1e-3f)));
  const int h = std::max(1, int(std::ceil(grid.height * st.resolution - 1e-3f)));
  if (!ensureTexture(own, w, h, SDL_BLENDMODE_NONE)) return bakeOnScreen(item, st, Hasher().add(f.scale).value());
  SDL_SetTextureScaleMode(own.texture.get(), SDL_ScaleModeLinear);
  const uint64_t env = Hasher().add(grid).add(st.resolution).add(clear).add(item.cache->revision()).value();
  if (env != own.env) {
    own.env = env;
    st.snapshots.clear();
    st.spareShots.clear();  // perhaps of another size
    st.packed.clear();
    st.restoring.reset();
    painter_.strokeSurfaces()->letGo(&st);
    restart(own, clear);
  } else if (const size_t kept = keptPrefix(own, list); kept < own.baked.size()) {
    rewind(st, kept, clear);
  }
  const View screenView = painter_.view();
  painter_.setView(ownView(st, f, grid));
  const size_t live = bakeStill(st, own, list, list.size(), false, nullptr, true);
  painter_.strokeSurfaces()->letGo(&st, 0, own.baked.size() / kSnapshotEvery);  // those undone
  keepUp(st);
  painter_.setView(screenView);
  if (ownFallsOnScreen(st, f, grid)) {
    st.lastScreenEnv = 0;  // a zoom back to where it was is a move again, not a picture held still
    st.screen = Bake{};    // a zoom or a pan starts the exact bake again anyway
    pasteOwn(st, f, item, grid);
    return live;
  }
  // Zoomed, or a screen of another size: an exact bake on the screen, caught up a bit a frame.
  const uint64_t scrEnv = Hasher().add(screenView.centre).add(screenView.unitsPerPixel).add(uint64_t(screenView.width))
                              .add(uint64_t(screenView.height)).add(f.scale).add(f.origin).add(env).value();
  // While a pan or a zoom goes on, the transformed own bake is all a frame draws; the exact
  // bake catches up (and is made) once the picture holds still.
  const bool moving = scrEnv != st.lastScreenEnv;
  st.lastScreenEnv = scrEnv;
  Bake& scr = st.screen;
  if (moving || !ensureTexture(scr, screenView.width, screenView.height, SDL_BLENDMODE_NONE)) {
    pasteOwn(st, f, item, grid);
    return live;
  }
  if (scrEnv != scr.env || keptPrefix(scr, list) < scr.baked.size()) {
    scr.env = scrEnv;
    restart(scr, clear, false);  // a catch-up, not a redraw of everything in one frame
  }
  // Through the clip the paste goes through: a scaled copy clipped elsewhere would resample
  // differently from the same copy drawn straight onto the screen.
  Budget budget{kCatchUpBudget};
  bakeStill(st, scr, list, live, false, &budget, false, 1, &item.clip);
  if (scr.baked.size() == live) pasteScreenArea(scr, f, item, area);
  else pasteOwn(st, f, item, grid);
  return live;
}

View CacheBaker::ownView(const State& st, const Frame& f, const Rect& area) const {
  View v;
  if (ownFallsOnScreen(st, f, area)) {
    v = painter_.view();
    v.fullWidth = v.width;
    v.fullHeight = v.height;
    v.corner = {std::round(f.origin.x + f.scale * area.x), std::round(f.origin.y + f.scale * area.y)};
    v.width = st.own.width;
    v.height = st.own.height;
    return v;
  }
  v.width = st.own.width;
  v.height = st.own.height;
  v.unitsPerPixel = f.worldPerLocal / st.resolution;
  v.centre = {f.worldOrigin.x + f.worldPerLocal * area.x + float(v.width) * 0.5f * v.unitsPerPixel,
              f.worldOrigin.y + f.worldPerLocal * area.y + float(v.height) * 0.5f * v.unitsPerPixel};
  return v;
}

bool CacheBaker::ownFallsOnScreen(const State& st, const Frame& f, const Rect& area) const {
  return std::fabs(f.scale - st.resolution) <= 1e-5f * st.resolution && nearInteger(f.origin.x + f.scale * area.x) &&
         nearInteger(f.origin.y + f.scale * area.y);
}

void CacheBaker::pasteScreen(const Bake& b, const DrawItem& item, bool translucent) {
  if (!translucent) {
    painter_.setClip(item.clip);  // an opaque clear colour must not spill past an enclosing mask
    SDL_RenderCopy(sdl_, b.texture.get(), nullptr, nullptr);
    ++stats_.drawCalls;
  } else if (!SDL_RectEmpty(&b.occupied)) {
    painter_.setClip(item.clip);
    SDL_RenderCopy(sdl_, b.texture.get(), &b.occupied, &b.occupied);
    ++stats_.drawCalls;
  }
}

Rect CacheBaker::onScreen(const Frame& f, const Rect& area) {
  return {f.origin.x + f.scale * area.x, f.origin.y + f.scale * area.y, f.scale * area.width, f.scale * area.height};
}

void CacheBaker::pasteScreenArea(const Bake& b, const Frame& f, const DrawItem& item, const Rect& area) {
  // As the own-space bake would show it: its area (the pixels a rectangle over it would fill), not
  // the whole screen.
  const Rect a = onScreen(f, area);
  const float h = float(b.height);
  SDL_Rect r = pixelsWithin(a.x, h - a.y - a.height, a.x + a.width, h - a.y);
  const SDL_Rect whole{0, 0, b.width, b.height};
  if (!SDL_IntersectRect(&r, &whole, &r)) return;
  painter_.setClip(item.clip);
  SDL_RenderCopy(sdl_, b.texture.get(), &r, &r);
  ++stats_.drawCalls;
}

void CacheBaker::pasteOwn(const State& st, const Frame& f, const DrawItem& item, const Rect& grid) {
  const View& v = painter_.view();
  const float k = f.scale / st.resolution;  // screen pixels per bake pixel
  const float bottom = f.origin.y + f.scale * grid.y;
  const SDL_FRect dst{f.origin.x + f.scale * grid.x, float(v.height) - bottom - float(st.own.height) * k,
                      float(st.own.width) * k, float(st.own.height) * k};
  // The bake's texels reach past its area into the pixels it only partly covers: cut at the area
  // as the screen's bake of it is.
  const Rect area = onScreen(f, item.cache->area);
  const Rect clip = item.clip ? item.clip->intersect(area) : area;
  // Only the part on the screen and inside the clip, so the cost stays that of the screen.
  const float x0 = std::max({dst.x, 0.0f, clip.x}), x1 = std::min({dst.x + dst.w, float(v.width), clip.x + clip.width});
  const float y0 = std::max({dst.y, 0.0f, float(v.height) - clip.y - clip.height});
  const float y1 = std::min({dst.y + dst.h, float(v.height), float(v.height) - clip.y});
  if (x1 <= x0 || y1 <= y0) return;
  const int u0 = std::clamp(int(std::floor((x0 - dst.x) / k)), 0, st.own.width);
  const int u1 = std::clamp(int(std::ceil((x1 - dst.x) / k)), 0, st.own.width);
  const int v0 = std::clamp(int(std::floor((y0 - dst.y) / k)), 0, st.own.height);
  const int v1 = std::clamp(int(std::ceil((y1 - dst.y) / k)), 0, st.own.height);
  if (u1 <= u0 || v1 <= v0) return;
  const SDL_Rect src{u0, v0, u1 - u0, v1 - v0};
  // Rounded as a rectangle drawn there would be (SDL cuts x and the width apart).
  const SDL_Rect to = pixelsWithin({dst.x + float(u0) * k, dst.y + float(v0) * k, float(src.w) * k, float(src.h) * k});
  if (SDL_RectEmpty(&to)) return;
  painter_.setClip(clip);
  SDL_RenderCopy(sdl_, st.own.texture.get(), &src, &to);
  ++stats_.drawCalls;
}

}  // namespace engine
