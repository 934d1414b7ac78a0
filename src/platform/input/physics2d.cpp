/*
 * Answers point queries by testing the enabled colliders of live nodes on the masked layers and
 * sorting the hits, so the single-hit query is just the first entry of the full list.
 */
#include "platform/input/physics2d.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/input/collider2d.h"

namespace engine {

std::vector<Collider2D*> Physics2D::overlapPointAll(const Engine& engine, Vector2 worldPoint, uint32_t layerMask) {
  struct Hit {
    Collider2D* collider;
    int order;
    size_t serial;
  };
  std::vector<Hit> hits;
  size_t serial = 0;
  for (Node* n : *engine.liveNodesWith<Collider2D>()) {
    ++serial;
    if (!inLayerMask(n->layer, layerMask)) continue;
    for (auto& c : n->components())
      if (auto* col = dynamic_cast<Collider2D*>(c.get()); col && col->enabled && col->overlapPoint(worldPoint))
        hits.push_back({col, n->drawOrder(), serial});
  }
  // Colliders of one node share a serial, so the stable sort keeps them in component order. Draw
  // orders 5, 7, 5 at serials 1, 2, 3 come out as serials 2, 3, 1.
  std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
    return a.order != b.order ? a.order > b.order : a.serial > b.serial;
  });
  std::vector<Collider2D*> out;
  out.reserve(hits.size());
  for (auto& h : hits) out.push_back(h.collider);
  return out;
}

Collider2D* Physics2D::overlapPoint(const Engine& engine, Vector2 worldPoint, uint32_t layerMask) {
  auto all = overlapPointAll(engine, worldPoint, layerMask);
  return all.empty() ? nullptr : all.front();
}

}  // namespace engine
