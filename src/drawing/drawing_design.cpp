/*
 * Builds the nodes the drawing screens have in common, and paints two icons pixel by pixel instead
 * of loading them. A touch screen starts with touchCanvas and hands the returned frame to
 * touchButtonRow and touchKeepCorner, which hang their parts under the same canvas and rank them
 * with the header's draw orders. keepButton is built on roundButton and adds a KeepDrawing with
 * two hidden badges. choicePop returns its two buttons unbound, so the caller ties them to
 * operations, and leaves showing and hiding to animator states.
 */
#include "drawing/drawing_design.h"

#include <algorithm>
#include <cmath>

#include "colouring/paint_design_kit.h"
#include "colouring/paint_icons.h"
#include "drawing/keep_drawing.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/input/box_collider2d.h"
#include "platform/render/camera.h"
#include "platform/render/image.h"
#include "platform/render/render_cache.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"

namespace Pelanor::drawing_design {

using namespace engine;

Button* roundButton(Node& parent, const char* name, Vector2 anchor, Vector2 pos, float size, Color colour,
                    std::shared_ptr<Sprite> icon, bool hitArea) {
  Node* n = design::uiNode(&parent, name, anchor, pos, {size, size});
  Button* b = design::buttonOn(n, colour, discIcon(128));
  // The icon takes 0.62 of the disc, so a 92-unit button carries one about 57 units wide; without
  // an icon the disc stays plain.
  if (icon) design::imageOn(design::uiNode(n, "Icon", {0.5f, 0.5f}, {0, 0}, {size * 0.62f, size * 0.62f}), Color::white(), icon);
  if (hitArea) n->add<BoxCollider2D>()->size = {size, size};
  return b;
}

Choice choicePop(Engine& engine, Node& pops, Animator& animator, const std::string& name, const std::string& stateSuffix,
                 std::shared_ptr<Sprite> icon, Color iconColour) {
  Node* pop = pops.createChild(name);
  design::stretch(pop);
  design::imageOn(pop, {0.1f, 0.08f, 0.2f, 0.55f}, nullptr, true);  // dims and blocks what lies beneath
  Node* panel = design::uiNode(pop, "Panel", {0.5f, 0.5f}, {0, 0}, {420, 300});
  design::imageOn(panel, design::kPageColour, engine.resources().load<Sprite>("home/panel"), true);
  design::imageOn(design::uiNode(panel, "Icon", {0.5f, 1}, {0, -85}, {120, 120}), iconColour, std::move(icon));
  auto choice = [&](const char* child, float x, const char* sprite) {
    Node* n = design::uiNode(panel, child, {0.5f, 0}, {x, 80}, {120, 120});
    auto* image = design::imageOn(n, Color::white(), engine.resources().load<Sprite>(sprite), true);
    image->preserveAspect = true;
    auto* b = n->add<Button>();
    b->targetGraphic = image;
    return b;
  };
  Choice out{choice("YesBtn", -95, "home/ok"), choice("NoBtn", 95, "home/close")};
  // Hidden from the start; the "show" state's first key switches it on.
  pop->setActive(false);

  // The tracks find their nodes by path from the animator's node, for example "DeletePop/Panel",
  // so `pops` must carry the animator and the child name "Panel" must stay in step with this
  // string.
  const std::string path = name + "/Panel";
  auto& show = animator.addState("show" + stateSuffix);
  show.track(AnimProperty::Shown, name).key(0, 1);
  show.track(AnimProperty::LocalScale, path).key(0, {0.6f, 0.6f, 1}).key(0.18f, {1, 1, 1});
  auto& hide = animator.addState("hide" + stateSuffix);
  hide.track(AnimProperty::LocalScale, path).key(0, {1, 1, 1}).key(0.12f, {0.6f, 0.6f, 1});
  // Shown drops to 0 only at 0.12 s, when the shrinking ends; an earlier key would cut the
  // movement off.
  hide.track(AnimProperty::Shown, name).key(0, 1).key(0.12f, 0);
  return out;
}

}  // namespace Pelanor::drawing_design

namespace Pelanor::drawing_design {

using namespace engine;

TouchCanvas touchCanvas(Engine& engine, Color background) {
  Node* camNode = engine.createRoot("Main Camera");
  auto* cam = camNode->add<Camera>();
  cam->worldWidth = 540;
  cam->background = background;
  TouchCanvas out;
  out.canvas = engine.createRoot("Canvas");
  out.canvas->add<engine::Canvas>();
  out.canvas->rect();
  out.lines = out.canvas->createChild("Lines");
  out.lines->setDrawOrder(kStrokesOrder);
  // Additive strokes need an opaque clear colour under them: the background's own.
  out.lines->add<RenderCache>()->clearColor = background;
  return out;
}

std::shared_ptr<Sprite> backIcon(int pixels) {
  auto texture = std::make_shared<Texture>(pixels, pixels);
  const float s = float(pixels);
  // A chevron's two strokes, with round ends, as distance to two segments.
  auto segmentDistance = [](Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a;
    // t is the nearest point's place along the segment, clamped so that points past an end measure
    // to that end, which makes the round caps. a and b must differ, or the division is by zero.
    const float t = std::clamp(((p - a).x * ab.x + (p - a).y * ab.y) / (ab.x * ab.x + ab.y * ab.y), 0.0f, 1.0f);
    return (p - (a + ab * t)).length();
  };
  const Vector2 tip{0.3f * s, 0.5f * s}, top{0.62f * s, 0.82f * s}, bottom{0.62f * s, 0.18f * s};
  const Vector2 tail{0.82f * s, 0.5f * s};
  const float half = 0.075f * s;
  for (int y = 0; y < pixels; ++y)
    for (int x = 0; x < pixels; ++x) {
      const Vector2 p{float(x) + 0.5f, float(y) + 0.5f};
      // The smallest of the three distances joins the strokes into one shape: two arms and the
      // shaft.
      const float d = std::min({segmentDistance(p, tip, top), segmentDistance(p, tip, bottom), segmentDistance(p, tip, tail)});
      // Coverage fades over one pixel around the edge: at 96 pixels half is 7.2, so alpha is full
      // up to a distance of 6.7 and zero from 7.7.
      const float a = std::clamp(half + 0.5f - d, 0.0f, 1.0f);
      texture->setPixel(x, y, {255, 255, 255, uint8_t(std::lround(a * 255))});
    }
  texture->filterMode = FilterMode::Bilinear;
  texture->markDirty({0, 0, pixels, pixels});
  texture->apply();
  return Sprite::of(texture);
}

namespace {

// A picture frame with a heart in it, white on transparency.
std::shared_ptr<Sprite> keepIcon(int pixels = 96) {
  auto texture = std::make_shared<Texture>(pixels, pixels);
  const float s = float(pixels);
  // Signed distance to a rounded box with half size `half` and corner radius r: negative inside,
  // zero on the edge, positive outside.
  auto box = [](Vector2 p, Vector2 c, Vector2 half, float r) {
    const Vector2 d{std::abs(p.x - c.x) - half.x + r, std::abs(p.y - c.y) - half.y + r};
    const Vector2 out{std::max(d.x, 0.0f), std::max(d.y, 0.0f)};
    return out.length() + std::min(std::max(d.x, d.y), 0.0f) - r;
  };
  const Vector2 c{0.5f * s, 0.5f * s};
  for (int y = 0; y < pixels; ++y)
    for (int x = 0; x < pixels; ++x) {
      const Vector2 p{float(x) + 0.5f, float(y) + 0.5f};
      // Taking the larger of the outer box and the negated inner box cuts the inner one out and
      // leaves a border, about 8.6 pixels wide at 96.
      const float frame = std::max(box(p, c, {0.4f * s, 0.36f * s}, 0.08f * s), -box(p, c, {0.31f * s, 0.27f * s}, 0.04f * s));
      // A heart: two discs over a point.
      const Vector2 q{(p.x - c.x) / s, (p.y - c.y) / s + 0.02f};
      const float lobes = std::min(Vector2::distance(q, {-0.08f, 0.04f}), Vector2::distance(q, {0.08f, 0.04f})) - 0.095f;
      const float point = std::max(std::abs(q.x) + q.y * 1.05f - 0.12f, -q.y - 0.16f);
      // q is in fractions of the icon's size while the frame is in pixels, so this scales back
      // before the two are compared.
      const float heart = std::min(lobes, point) * s;
      const float d = std::min(frame, heart);
      texture->setPixel(x, y, {255, 255, 255, uint8_t(std::lround(std::clamp(0.5f - d, 0.0f, 1.0f) * 255))});
    }
  texture->filterMode = FilterMode::Bilinear;
  texture->markDirty({0, 0, pixels, pixels});
  texture->apply();
  return Sprite::of(texture);
}

}  // namespace

Button* keepButton(Engine& engine, Node& parent, Vector2 anchor, Vector2 pos, float size, bool hitArea, Node& pops,
                   Node* area) {
  Button* button = roundButton(parent, "KeepBtn", anchor, pos, size, {0.3f, 0.75f, 0.5f, 1}, keepIcon(), hitArea);
  auto* keep = button->node()->add<Glimmerby::KeepDrawing>();
  keep->area = area;
  keep->belowOrder = kControlsOrder;
  // The badges hang under `pops`, not under the button, so that they can lie above the controls.
  auto badge = [&](const char* name, const char* sprite) {
    Node* n = design::uiNode(&pops, name, {0.5f, 0.5f}, {0, 0}, {220, 220});
    design::imageOn(n, Color::white(), engine.resources().load<Sprite>(sprite))->preserveAspect = true;
    n->setActive(false);
    return n;
  };
  keep->kept = badge("Kept", "home/ok");
  keep->notKept = badge("NotKept", "home/close");
  bind<Glimmerby::KeepDrawing>(button, *keep, "KeepThisDrawing", [](Glimmerby::KeepDrawing& k) { k.KeepThisDrawing(); });
  return button;
}

Node* touchButtonRow(const TouchCanvas& frame) {
  // The row's centre lies 46 + 14 = 60 units below the top edge, which leaves 14 units free above
  // the buttons.
  Node* bar = design::uiNode(frame.canvas, "Buttons", {0.5f, 1}, {0, -kTouchButton / 2 - 14}, {540, kTouchButton});
  bar->setDrawOrder(kControlsOrder);
  return bar;
}

void touchKeepCorner(Engine& engine, const TouchCanvas& frame) {
  Node* pops = frame.canvas->createChild("Pops");
  design::stretch(pops);
  pops->setDrawOrder(kPopupOrder);
  // The same 60 units, measured in from the right edge and up from the bottom one.
  Node* corner = design::uiNode(frame.canvas, "Corner", {1, 0}, {-kTouchButton / 2 - 14, kTouchButton / 2 + 14},
                                {kTouchButton, kTouchButton});
  corner->setDrawOrder(kControlsOrder);
  keepButton(engine, *corner, {0.5f, 0.5f}, {0, 0}, kTouchButton, true, *pops, nullptr);
}

}  // namespace Pelanor::drawing_design
