/*
 * Builds the nodes an instrument screen is made of. addCamera comes first, since the View it
 * returns sizes the backdrop and tells the builders whether the screen is wide. addKey makes a
 * node tree of hit area, sound, face and hidden note, then addStates fills its Animator with
 * tracks that find those children by name, so the names in both must match.
 */
#include "instruments/instrument_design.h"

#include <cmath>

#include "platform/anim/animator.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/input/box_collider2d.h"
#include "platform/input/polygon_collider2d.h"
#include "platform/render/camera.h"
#include "platform/render/image.h"
#include "platform/render/render_cache.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/ui/button.h"
#include "shell/screen_shape.h"

namespace instruments {

using namespace engine;

View addCamera(Engine& e) {
  const Settings& s = e.settings();
  // A square screen counts as wide.
  const bool wide = s.screenWidth >= s.screenHeight;
  const Vector2 size = Pelanor::screenShape::viewHolding(s.screenWidth, s.screenHeight,
                                                        wide ? Vector2{1920, 1080} : Vector2{1080, 1920});
  auto* cam = e.createRoot("Main Camera")->add<Camera>();
  cam->worldWidth = size.x;
  cam->background = {0.75f, 0.88f, 1, 1};
  return {size, wide};
}

std::shared_ptr<Sprite> sprite(Engine& e, const std::string& path) {
  // A bare name such as "note" becomes "instruments/note"; a path with a slash, such as
  // "home/sky", is used as it is.
  auto tex = e.resources().load<Texture>(path.find('/') == std::string::npos ? "instruments/" + path : path);
  if (!tex) return nullptr;
  auto s = Sprite::of(tex, 1);
  s->name = path;
  return s;
}

Node* addSprite(Engine& e, Node& parent, const char* name, const std::string& path, Vector2 position,
                int drawOrder) {
  Node* n = parent.createChild(name);
  n->setLocalPosition({position.x, position.y, 0});
  n->setDrawOrder(drawOrder);
  n->add<SpriteRenderer>()->sprite = sprite(e, path);
  return n;
}

Node* addBackdrop(Engine& e, const View& view) {
  Node* backdrop = e.createRoot("Backdrop");
  backdrop->setDrawOrder(-100);
  // Drawn once, then pasted: the sky and the picture never change, and drawing them scaled and
  // blended cost about as much as the rest of the frame.
  backdrop->add<RenderCache>()->clearColor = {0.47f, 0.78f, 1, 1};
  Node* sky = backdrop->createChild("Sky");
  auto* r = sky->add<SpriteRenderer>();
  r->sprite = sprite(e, "home/sky");
  // Without a sprite there is no size to divide by. Each axis is scaled on its own, so the sky
  // fills the view without keeping its proportions: a 960 × 540 sprite in a 1920 × 1620 view would
  // get scale (2, 3).
  if (r->sprite) {
    const Vector2 s = r->sprite->worldSize();
    sky->setLocalScale({view.size.x / s.x, view.size.y / s.y, 1});
  }
  return backdrop;
}

Node* addCanvas(Engine& e) {
  Node* canvas = e.createRoot("Canvas");
  canvas->add<engine::Canvas>();
  canvas->rect();
  canvas->setDrawOrder(100);
  return canvas;
}

Node* addCornerButton(Engine& e, Node& canvas, const char* name, const std::string& path, Vector2 anchor,
                      float size) {
  Node* n = canvas.createChild(name);
  RectTransform& r = n->rect();
  // One value for anchors and pivot puts the button's own corner on the canvas's corner, and the
  // offset then moves it inward: anchor (0, 1), top left, gives (30, -30).
  r.anchorMin = r.anchorMax = r.pivot = anchor;
  // 30 units in from the corner, as on the home screen.
  r.anchoredPosition = {anchor.x < 0.5f ? 30.0f : -30.0f, anchor.y < 0.5f ? 30.0f : -30.0f};
  r.sizeDelta = {size, size};
  auto* img = n->add<Image>();
  img->sprite = sprite(e, path);
  img->preserveAspect = true;
  n->add<Button>()->targetGraphic = img;
  return n;
}

// Points run evenly round from (radius, 0), and the first isn't repeated at the end: 24 points
// stand 15 degrees apart. With `points` at zero or less the outline is empty, and addKey then
// falls back to the box.
std::vector<Vector2> circle(float radius, int points) {
  std::vector<Vector2> out;
  for (int i = 0; i < points; ++i) {
    const float a = 2 * 3.14159265f * float(i) / float(points);
    out.push_back({radius * std::cos(a), radius * std::sin(a)});
  }
  return out;
}

namespace {

// "Clicked" squashes the face and lets a note float up and fade; "Idle" puts both back at rest.
void addStates(Animator& anim) {
  auto& idle = anim.addState("Idle");
  idle.track(AnimProperty::LocalScale, "Face").key(0, {1, 1, 1});
  idle.track(AnimProperty::Shown, "Pop").key(0, 0);
  auto& clicked = anim.addState("Clicked");
  clicked.track(AnimProperty::LocalScale, "Face").key(0, {1, 1, 1}).key(0.05f, {0.93f, 0.93f, 1}).key(0.22f, {1, 1, 1});
  // Pop is hidden at 0.8, the moment the note's alpha reaches 0 and its rise of 240 ends; these
  // times belong together and should change together.
  clicked.track(AnimProperty::Shown, "Pop").key(0, 1).key(0.8f, 0);
  clicked.track(AnimProperty::LocalPosition, "Pop/Note").key(0, {0, 0, 0}).key(0.8f, {0, 240, 0});
  clicked.track(AnimProperty::LocalScale, "Pop/Note").key(0, {0.5f, 0.5f, 1}).key(0.15f, {1.1f, 1.1f, 1}).key(0.3f, {1, 1, 1});
  clicked.track(AnimProperty::Alpha, "Pop/Note").key(0, 1).key(0.45f, 1).key(0.8f, 0);
}

}  // namespace

Node* addKey(Engine& e, Node& parent, const KeyDesign& k, float popTurn) {
  Node* key = parent.createChild(k.name);
  key->setLocalPosition({k.position.x, k.position.y, 0});
  key->setDrawOrder(k.drawOrder);
  if (k.polygon.empty()) key->add<BoxCollider2D>()->size = k.box;
  else key->add<PolygonCollider2D>()->setOutline(k.polygon);
  auto* source = key->add<AudioSource>();
  source->clip = e.resources().load<AudioClip>("instruments/sounds/" + k.sound);

  Node* face = key->createChild("Face");
  face->add<SpriteRenderer>()->sprite = sprite(e, k.face);

  Node* pop = key->createChild("Pop");
  pop->setLocalPosition({k.popFrom.x, k.popFrom.y, 0});
  // Turning Pop rather than Note keeps the note's rise upright too: on an instrument turned by 90
  // degrees, -90 here cancels the turn and the 240 units still go up the screen.
  pop->setLocalEulerAngles({0, 0, popTurn});
  pop->setDrawOrder(60);  // above every key
  auto* note = pop->createChild("Note")->add<SpriteRenderer>();
  note->sprite = sprite(e, "note");
  note->color = k.noteColour;
  // Hidden until "Clicked" shows it.
  pop->setActive(false);

  addStates(*key->add<Animator>());
  return key;
}

}  // namespace instruments
