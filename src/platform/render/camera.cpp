/*
 * Maps between screen pixels and world units for a camera, fits a canvas to its camera's view, and
 * answers opacity-group questions for a node. The conversions all rest on screenSize() and
 * unitsPerPixel(), so setting a render target changes them together. The group queries walk from
 * the node up through its parents and skip disabled groups.
 */
#include "platform/render/camera.h"

#include "platform/core/engine.h"
#include "platform/core/fields.h"
#include "platform/render/graphic.h"
#include "platform/render/render_target.h"

namespace engine {

Vector2 Camera::screenSize() const {
  if (target) return {static_cast<float>(target->width()), static_cast<float>(target->height())};
  if (Engine* e = engine()) return {static_cast<float>(e->settings().screenWidth), static_cast<float>(e->settings().screenHeight)};
  return {1080, 1920};
}

float Camera::unitsPerPixel() const { return unitsPerPixelOf(worldWidth, screenSize().x); }

Vector2 Camera::viewSize() const {
  const Vector2 s = screenSize();
  const float u = unitsPerPixel();
  return {s.x * u, s.y * u};
}

// The middle of the screen lands on the camera node's position, or on the origin without a node.
// With worldWidth 540 over 1080 by 1920 pixels, u is 0.5, so pixel (1080, 960) lies 270 units
// right of the centre and level with it.
Vector2 Camera::screenToWorld(Vector2 p) const {
  const Vector2 s = screenSize();
  const float u = unitsPerPixel();
  const Vector2 c = node() ? node()->worldPosition().xy() : Vector2{};
  return {c.x + (p.x - s.x / 2) * u, c.y + (p.y - s.y / 2) * u};
}

// Undoes screenToWorld step by step, so the two must change together. unitsPerPixelOf gives 1 when
// either width is not above 0, which keeps a zero width out of this division.
Vector2 Camera::worldToScreen(Vector2 w) const {
  const Vector2 s = screenSize();
  const float u = unitsPerPixel();
  const Vector2 c = node() ? node()->worldPosition().xy() : Vector2{};
  return {(w.x - c.x) / u + s.x / 2, (w.y - c.y) / u + s.y / 2};
}

Camera* Camera::main(const Engine& engine) {
  Camera* first = nullptr;
  for (Camera* c : *engine.liveComponents<Camera>()) {
    if (!c->enabled) continue;
    // The name wins even if another enabled camera came earlier, so the loop can't stop at the
    // first one it finds.
    if (c->node()->name == "Main Camera") return c;
    if (!first) first = c;
  }
  return first;
}

void Canvas::fields(Fields& f) { f("camera", camera); }

void Camera::dump(nlohmann::json& out) const {
  Component::dump(out);
  out["worldWidth"] = worldWidth;
}

void Canvas::fit() {
  Camera* cam = camera.get();
  if (!cam && engine()) cam = Camera::main(*engine());
  if (!cam || !node()) return;
  RectTransform& r = node()->rect();
  r.sizeDelta = cam->viewSize();
  r.anchoredPosition = cam->node()->worldPosition().xy();
}

float OpacityGroup::alphaOf(const Node& node) {
  // Nested groups multiply: 0.5 inside 0.5 gives 0.25. Without enabled groups the result stays 1.
  float a = 1;
  for (const Node* n = &node; n; n = n->parent())
    if (auto* g = n->get<OpacityGroup>(); g && g->enabled) a *= g->alpha;
  return a;
}

bool OpacityGroup::blocksRaycastsAt(const Node& node) {
  for (const Node* n = &node; n; n = n->parent())
    if (auto* g = n->get<OpacityGroup>(); g && g->enabled && !g->blocksRaycasts) return false;
  return true;
}

bool OpacityGroup::interactableAt(const Node& node) {
  for (const Node* n = &node; n; n = n->parent())
    if (auto* g = n->get<OpacityGroup>(); g && g->enabled && !g->interactable) return false;
  return true;
}

}  // namespace engine
