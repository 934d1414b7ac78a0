// The changing tail of an opaque screen bake, drawn into a composite kept between frames: each
// frame first records where every tail item would draw (nothing is drawn), compares that with
// the frame before, and redraws the composite only inside the rectangles that changed (the bake
// copied back, then every tail item clipped to them, in order), so the pixels are those of
// drawing bake and tail whole. A growing stroke's surface says what its last apply changed, so
// sixteen copies of a long stroke cost their new segments, not sixteen screen-sized copies.
#include <algorithm>

#include "platform/render/cache_baker.h"
#include "platform/render/texture.h"

namespace engine {

namespace {

// Past this share of the screen one copy of the whole is cheaper than many pieces.
constexpr int64_t kWholeShare = 2;  // half
constexpr int kNear = 8;            // rectangles closer than this many pixels merge

bool same(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

void add(std::vector<SDL_Rect>& out, const SDL_Rect& r) {
  if (!SDL_RectEmpty(&r)) out.push_back(r);
}
void addAll(std::vector<SDL_Rect>& out, const std::vector<DrawMark>& marks) {
  for (const DrawMark& m : marks) add(out, m.seen);
}

// Overlapping and nearby rectangles become one, so no pixel is redrawn twice.
void merge(std::vector<SDL_Rect>& rects) {
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t i = 0; i < rects.size() && !merged; ++i)
      for (size_t j = i + 1; j < rects.size(); ++j) {
        const SDL_Rect grown{rects[i].x - kNear, rects[i].y - kNear, rects[i].w + 2 * kNear, rects[i].h + 2 * kNear};
        if (!SDL_HasIntersection(&grown, &rects[j])) continue;
        SDL_UnionRect(&rects[i], &rects[j], &rects[i]);
        rects.erase(rects.begin() + std::ptrdiff_t(j));
        merged = true;
        break;
      }
  }
}

// A drawable whose copies of textures came and went (a stroke surface made a tile, or one moved
// into or out of view): the marks pair up by texture, and only those without a pair changed where
// they draw. False where a mark is not a texture's or a texture is drawn twice.
template <class Compare>
bool pairByTexture(const std::vector<DrawMark>& old, const std::vector<DrawMark>& now, Compare compare,
                   std::vector<SDL_Rect>& out) {
  auto sorted = [](const std::vector<DrawMark>& marks, std::vector<const DrawMark*>& by) {
    by.clear();
    for (const DrawMark& m : marks) by.push_back(&m);
    std::sort(by.begin(), by.end(), [](const DrawMark* a, const DrawMark* b) { return a->texture < b->texture; });
    for (size_t i = 0; i < by.size(); ++i)
      if (by[i]->texture == 0 || (i > 0 && by[i - 1]->texture == by[i]->texture)) return false;
    return true;
  };
  std::vector<const DrawMark*> a, b;
  if (!sorted(old, a) || !sorted(now, b)) return false;
  size_t i = 0, j = 0;
  while (i < a.size() || j < b.size()) {
    if (j == b.size() || (i < a.size() && a[i]->texture < b[j]->texture)) add(out, a[i++]->seen);
    else if (i == a.size() || b[j]->texture < a[i]->texture) add(out, b[j++]->seen);
    else compare(*a[i++], *b[j++]);
  }
  return true;
}

std::optional<Rect> within(const std::optional<Rect>& clip, const Rect& r) {
  if (!clip) return r;
  const float x0 = std::max(clip->x, r.x), y0 = std::max(clip->y, r.y);
  const float x1 = std::min(clip->x + clip->width, r.x + r.width), y1 = std::min(clip->y + clip->height, r.y + r.height);
  if (x1 <= x0 || y1 <= y0) return std::nullopt;
  return Rect{x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

std::vector<SDL_Rect> CacheBaker::tailDamage(const State& st, const std::vector<TailItem>& now, bool& whole) const {
  const Bake& b = st.screen;
  const Composite& c = st.composite;
  std::vector<SDL_Rect> out;
  whole = !c.valid || c.env != b.env || c.generation != b.generation || b.baked.size() < c.baked;
  if (whole) return out;
  auto oldOf = [&](const Drawable* d) -> const TailItem* {
    for (const TailItem& t : c.tail)
      if (t.drawable == d) return &t;
    return nullptr;
  };
  // Items that went from the tail into the bake changed the bake where they drew.
  for (size_t k = c.baked; k < b.baked.size(); ++k) {
    const TailItem* t = oldOf(b.baked[k].first);
    if (!t) return whole = true, out;
    addAll(out, t->marks);
  }
  // The items in both lists must keep their order; those in one list only changed where they draw.
  size_t lastOld = 0;
  for (const TailItem& n : now) {
    const TailItem* o = oldOf(n.drawable);
    if (!o) {
      addAll(out, n.marks);
      continue;
    }
    const size_t at = size_t(o - c.tail.data());
    if (at < lastOld) return whole = true, out;
    lastOld = at;
    auto compare = [&](const DrawMark& a, const DrawMark& m) {
      const bool moved = a.texture != m.texture || !same(a.clip, m.clip) || a.alpha != m.alpha ||
                         (m.texture ? a.anchorX != m.anchorX || a.anchorY != m.anchorY
                                    : !same(a.seen, m.seen) || o->fingerprint != n.fingerprint);
      if (moved || (m.texture && m.version != a.version && m.version != a.version + 1)) {
        add(out, a.seen);
        add(out, m.seen);
      } else if (m.texture && m.version == a.version + 1) {
        // One apply since: just what it changed (texels bottom up, the target top down). A
        // texture grown in between shows the same picture at the same anchor.
        SDL_Rect r{m.dst.x + m.applied.x, m.dst.y + m.textureHeight - m.applied.y - m.applied.height, m.applied.width,
                   m.applied.height};
        if (SDL_IntersectRect(&r, &m.seen, &r)) add(out, r);
      }
    };
    if (o->marks.size() == n.marks.size()) {
      for (size_t k = 0; k < n.marks.size(); ++k) compare(o->marks[k], n.marks[k]);
    } else if (!pairByTexture(o->marks, n.marks, compare, out)) {
      addAll(out, o->marks);
      addAll(out, n.marks);
    }
  }
  for (const TailItem& o : c.tail) {
    const bool kept = std::any_of(now.begin(), now.end(), [&](const TailItem& n) { return n.drawable == o.drawable; });
    const bool baked = std::any_of(b.baked.begin() + std::ptrdiff_t(std::min(c.baked, b.baked.size())), b.baked.end(),
                                   [&](const auto& e) { return e.first == o.drawable; });
    if (!kept && !baked) addAll(out, o.marks);
  }
  merge(out);
  int64_t area = 0;
  for (const SDL_Rect& r : out) area += int64_t(r.w) * r.h;
  if (area * kWholeShare > int64_t(b.width) * b.height) whole = true;
  return out;
}

bool CacheBaker::drawOverBake(const DrawItem& item, size_t live, const DrawLive& drawLive) {
  State& st = caches_[item.cache];
  Composite& c = st.composite;
  if (!st.unpasted) {
    c.valid = false;  // frames without a tail leave it behind
    return false;
  }
  st.unpasted = false;
  Bake& b = st.screen;
  if (!c.texture || c.width != b.width || c.height != b.height) {
    c = Composite{};
    c.texture.reset(SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, b.width, b.height));
    c.width = b.width;
    c.height = b.height;
    if (c.texture) SDL_SetTextureBlendMode(c.texture.get(), SDL_BLENDMODE_NONE);
  }
  if (!c.texture) {
    pasteScreen(b, item, false);
    return false;
  }
  // Where each tail item would draw this frame (growing strokes grow here).
  std::vector<TailItem> now(item.inner.size() - live);
  for (size_t j = live; j < item.inner.size(); ++j) {
    const DrawItem& d = item.inner[j];
    TailItem& t = now[j - live];
    t.drawable = d.drawable;
    t.fingerprint = d.fingerprint;
    painter_.setClip(d.clip);
    painter_.setAlpha(d.alpha);
    painter_.recordInstead(&t.marks);
    d.drawable->draw(painter_);
    painter_.recordInstead(nullptr);
  }
  bool whole = false;
  std::vector<SDL_Rect> damage = tailDamage(st, now, whole);
  if (whole) damage = {SDL_Rect{0, 0, c.width, c.height}};
  {
    OnTarget on(sdl_, c.texture.get());
    for (const SDL_Rect& r : damage) {
      SDL_RenderSetClipRect(sdl_, &r);
      SDL_RenderCopy(sdl_, b.texture.get(), &r, &r);  // opaque: the blend mode is none
      ++stats_.drawCalls;
      const Rect inside{float(r.x), float(c.height - r.y - r.h), float(r.w), float(r.h)};  // origin bottom left
      for (size_t j = live; j < item.inner.size(); ++j)
        if (const std::optional<Rect> clip = within(item.inner[j].clip, inside)) drawLive(item.inner[j], clip);
    }
  }
  c.tail = std::move(now);
  c.env = b.env;
  c.generation = b.generation;
  c.baked = b.baked.size();
  c.valid = true;
  painter_.setClip(item.clip);
  SDL_RenderCopy(sdl_, c.texture.get(), nullptr, nullptr);
  ++stats_.drawCalls;
  return true;
}

}  // namespace engine
