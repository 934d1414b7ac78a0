/*
 * Finds the nodes under a screen point. The point is converted to world space once, each live node
 * with a graphic or a collider is tested against it, and the hits are sorted topmost first. A node
 * counts when either its graphics or its colliders accept the point; masks and opacity groups
 * restrict only the graphics.
 */
#include "platform/input/pointer_raycaster.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/input/collider2d.h"
#include "platform/render/camera.h"
#include "platform/render/graphic.h"
#include "platform/render/rect_mask.h"

namespace engine {

namespace {

bool insideMasks(const Node& n, Vector2 world) {
  // The walk starts at the parent, so a mask does not clip the graphics of its own node.
  for (const Node* a = n.parent(); a; a = a->parent())
    if (auto* m = a->get<RectMask>(); m && m->enabled) {
      const Node& f = m->frame();
      const std::optional<Vector2> p = f.localPointUnder(world);
      if (!p || !f.localRect().contains(*p)) return false;
    }
  return true;
}

bool graphicHit(const Node& n, Vector2 world) {
  std::optional<Vector2> local;
  for (auto& c : n.components()) {
    auto* g = dynamic_cast<const Graphic*>(c.get());
    if (!g || !g->enabled || !g->raycastTarget) continue;
    // Worked out at the first eligible graphic and reused for the others of the node, since the
    // point, the masks and the opacity group are the same for them.
    if (!local) {
      // The walk up the tree is paid only by nodes that carry a graphic.
      local = n.localPointUnder(world);
      if (!local || !OpacityGroup::blocksRaycastsAt(n) || !insideMasks(n, world)) return false;
    }
    if (g->hitTest(*local)) return true;
  }
  return false;
}

bool colliderHit(const Node& n, Vector2 world) {
  for (auto& c : n.components())
    if (auto* col = dynamic_cast<const Collider2D*>(c.get()); col && col->enabled && col->overlapPoint(world)) return true;
  return false;
}

}  // namespace

Vector2 PointerRaycaster::screenToWorld(const Engine& engine, Vector2 screenPoint) {
  const Camera* cam = Camera::main(engine);
  return cam ? cam->screenToWorld(screenPoint) : screenPoint;
}

std::vector<Node*> PointerRaycaster::allAt(const Engine& engine, Vector2 screenPoint) {
  const Vector2 world = screenToWorld(engine, screenPoint);
  struct Hit {
    Node* node;
    int order;
    size_t serial;
  };
  std::vector<Hit> hits;
  size_t serial = 0;
  for (Node* n : *engine.liveNodesWith<Graphic, Collider2D>()) {
    ++serial;
    if (graphicHit(*n, world) || colliderHit(*n, world)) hits.push_back({n, n->drawOrder(), serial});
  }
  // Each hit has its own serial, so the order is fully determined: of two nodes with draw order 4
  // and serials 2 and 9, the one with serial 9 comes first.
  std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
    return a.order != b.order ? a.order > b.order : a.serial > b.serial;
  });
  std::vector<Node*> out;
  for (auto& h : hits) out.push_back(h.node);
  return out;
}

bool PointerRaycaster::insideMasksAt(const Engine& engine, const Node& node, Vector2 screenPoint) {
  return insideMasks(node, screenToWorld(engine, screenPoint));
}

Node* PointerRaycaster::topmostAt(const Engine& engine, Vector2 screenPoint) {
  auto all = allAt(engine, screenPoint);
  return all.empty() ? nullptr : all.front();
}

}  // namespace engine
