/*
 * Walks the live tree depth first and turns each enabled drawable into an item with its order,
 * alpha, clip and fingerprint. Alpha and clip are passed down by value, so what one branch changes
 * never reaches its siblings. With caches on, an enabled RenderCache becomes a single item and its
 * subtree gathers in that item's inner list. Each inner list is sorted when its subtree is done,
 * the outer list at the very end.
 */
#include "platform/render/draw_list.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/render/graphic.h"
#include "platform/render/hash.h"
#include "platform/render/rect_mask.h"
#include "platform/render/render_cache.h"

namespace engine {

namespace {
// Screen bounds of a node's rectangle (rotated masks clip to their bounding box).
Rect screenBounds(const Node& n, const View& view) {
  const Rect r = n.localRect();
  const Matrix4 m = n.worldMatrix();
  // The bounds start inside out, so the first corner replaces all four values.
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (Vector2 c : {Vector2{r.x, r.y}, Vector2{r.x + r.width, r.y}, Vector2{r.x, r.y + r.height},
                    Vector2{r.x + r.width, r.y + r.height}}) {
    const Vector2 s = view.toScreen(m.transformPoint(c).xy());
    x0 = std::min(x0, s.x); y0 = std::min(y0, s.y); x1 = std::max(x1, s.x); y1 = std::max(y1, s.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

struct Collector {
  const View& view;
  bool useCaches;

  void sortList(std::vector<DrawItem>& list) {
    // The sort must be stable: items of equal order keep the tree order in which they were
    // collected.
    std::stable_sort(list.begin(), list.end(), [](const DrawItem& a, const DrawItem& b) { return a.order < b.order; });
  }

  // Inside a cache baked in its own space: world → that space. Clips are the paste's business.
  std::optional<Matrix4> toFrame;

  // inFrame: the node's transform within that space, its local matrices multiplied from the
  // cache down, so that it comes out the same every frame whatever moves the space.
  void visit(Node& n, float alpha, std::optional<Rect> clip, std::vector<DrawItem>& out, bool inCache,
             const Matrix4& inFrame = {}) {
    if (!n.activeSelf()) return;
    if (auto* g = n.get<OpacityGroup>(); g && g->enabled) alpha *= g->alpha;
    std::vector<DrawItem>* into = &out;
    if (useCaches && !inCache)
      if (auto* cache = n.get<RenderCache>(); cache && cache->enabled) {
        DrawItem item;
        item.node = &n;
        item.cache = cache;
        item.order = n.drawOrder();
        item.alpha = alpha;
        item.clip = clip;
        out.push_back(std::move(item));
        // This points into an element of out, so nothing may be appended to out until the subtree
        // is finished; a reallocation would leave it dangling. The drawables and children below go
        // through into for that reason.
        into = &out.back().inner;
        // Caches further down are then collected as plain nodes, so caches never nest and a single
        // toFrame is enough.
        inCache = true;
        if (cache->bakesInOwnSpace()) {
          toFrame = n.worldMatrix().inverse();
          clip.reset();
        }
      }
    for (auto& c : n.components()) {
      if (!c->enabled) continue;
      const auto* d = dynamic_cast<const Drawable*>(c.get());
      if (!d) continue;
      DrawItem item;
      item.node = &n;
      item.drawable = d;
      item.order = n.drawOrder();
      item.alpha = alpha;
      item.clip = clip;
      Hasher h;
      // In a cache's own space the hash takes the transform relative to the cache, so moving the
      // cache node leaves it unchanged. Elsewhere the world matrix goes in, and a move does change
      // it.
      if (toFrame) h.add(d->frameFingerprint(*toFrame, item.measures)).add(inFrame);
      else h.add(d->drawFingerprint()).add(n.worldMatrix());
      h.add(alpha).add(d);
      if (n.hasRect()) h.add(n.rectSize()).add(n.rectIfAny()->pivot);
      if (clip) h.add(*clip);
      item.fingerprint = h.value();
      into->push_back(std::move(item));
    }
    // The mask is applied after this node's own drawables were added, so it clips only the
    // children. Nested masks intersect.
    if (auto* mask = n.get<RectMask>(); mask && mask->enabled && !toFrame)
      clip = clip ? clip->intersect(screenBounds(mask->frame(), view)) : screenBounds(mask->frame(), view);
    const bool cacheHere = into != &out;
    // The cache node's children start again from their local matrix alone, which keeps the cache
    // node's own transform out of inFrame.
    for (auto& ch : n.children())
      visit(*ch, alpha, clip, *into, inCache, toFrame && !cacheHere ? inFrame * ch->localMatrix() : ch->localMatrix());
    if (cacheHere) {
      sortList(*into);
      // Siblings visited after this cache are outside its space and must hash by world matrix
      // again.
      toFrame.reset();
    }
  }
};
}  // namespace

std::vector<DrawItem> collectDrawList(const Engine& engine, const View& view, bool useCaches) {
  std::vector<DrawItem> list;
  Collector c{view, useCaches, std::nullopt};
  for (auto& root : engine.roots()) c.visit(*root, 1, std::nullopt, list, false);
  c.sortList(list);
  return list;
}

}  // namespace engine
