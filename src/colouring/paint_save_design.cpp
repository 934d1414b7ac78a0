#include "colouring/paint_save_design.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "colouring/paint_controller.h"
#include "colouring/paint_design_kit.h"
#include "colouring/paint_layout.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/core/resources.h"
#include "platform/render/raw_image.h"
#include "platform/render/render_cache.h"
#include "platform/render/texture.h"

namespace Pelanor {

using namespace engine;
using namespace design;

namespace {

constexpr Color kSaveColour{0.27f, 0.74f, 0.38f, 1};

// White shapes on transparency, `n` pixels square; inside(u, v) > 0 inside, in units of the side.
std::shared_ptr<Sprite> icon(int n, const std::function<float(float, float)>& inside) {
  std::vector<Color32> px(size_t(n) * size_t(n));
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const float u = (float(x) + 0.5f) / float(n), v = (float(y) + 0.5f) / float(n);
      const float a = std::clamp(inside(u, v) * float(n) + 0.5f, 0.0f, 1.0f);
      px[size_t(y) * size_t(n) + size_t(x)] = {255, 255, 255, static_cast<uint8_t>(a * 255.0f)};
    }
  return Sprite::of(std::make_shared<Texture>(n, n, std::move(px)));
}

float box(float u, float v, float x0, float y0, float x1, float y1) { return std::min({u - x0, x1 - u, v - y0, y1 - v}); }

float disc(float u, float v, float cx, float cy, float r) { return r - std::hypot(u - cx, v - cy); }

// A magnifying glass with a plus or a minus in its lens: what zoom looks like without words.
std::shared_ptr<Sprite> magnifierIcon(bool plus) {
  return icon(96, [plus](float u, float v) {
    const float lens = std::min(disc(u, v, 0.42f, 0.58f, 0.3f), -disc(u, v, 0.42f, 0.58f, 0.22f));
    // The handle: a thick segment from the lens to the lower right.
    const float t = std::clamp(((u - 0.62f) - (v - 0.38f)) / 0.54f, 0.0f, 1.0f);
    const float hx = 0.62f + t * 0.27f, hy = 0.38f - t * 0.27f;
    const float handle = 0.075f - std::hypot(u - hx, v - hy);
    float sign = box(u, v, 0.3f, 0.545f, 0.54f, 0.615f);
    if (plus) sign = std::max(sign, box(u, v, 0.385f, 0.46f, 0.455f, 0.7f));
    return std::max({lens, handle, sign});
  });
}

// A picture frame holding a heart, as the works tab of the picture list shows the works.
std::shared_ptr<Sprite> saveIcon() {
  return icon(96, [](float u, float v) {
    const float frame = std::min(box(u, v, 0.12f, 0.14f, 0.88f, 0.86f), -box(u, v, 0.2f, 0.22f, 0.8f, 0.78f));
    const float lobes = std::max(disc(u, v, 0.4f, 0.56f, 0.11f), disc(u, v, 0.6f, 0.56f, 0.11f));
    auto edge = [&](float x0, float y0, float x1, float y1) {
      const float dx = x1 - x0, dy = y1 - y0;
      return ((u - x0) * dy - (v - y0) * dx) / -std::hypot(dx, dy);
    };
    const float point = std::min({edge(0.3f, 0.53f, 0.5f, 0.3f), edge(0.5f, 0.3f, 0.7f, 0.53f), edge(0.7f, 0.53f, 0.3f, 0.53f)});
    return std::max({frame, lobes, point});
  });
}

template <class F>
void bind(Button* button, PaintController& pc, const char* operation, F call, const std::string& argument = "") {
  button->onClick.add(&pc, operation, argument, std::function<void(PaintController&)>(call));
}

Button* roundButton(Node* parent, const char* name, Vector2 anchor, Vector2 pos, float size, Color colour,
                    std::shared_ptr<Sprite> glyph, std::shared_ptr<Sprite> backing) {
  Node* n = uiNode(parent, name, anchor, pos, {size, size});
  Button* b = buttonOn(n, colour, std::move(backing));
  imageOn(uiNode(n, "Icon", {0.5f, 0.5f}, {0, 0}, {size * 0.72f, size * 0.72f}), Color::white(), std::move(glyph));
  return b;
}

// Zoom out and in at the left end of the row under the picture, save at its right end: off the
// picture, so nothing hides a sticker's controls there.
void addPictureButtons(Node& canvas, PaintController& pc, const PaintLayout& layout) {
  Node* controls = uiNode(&canvas, "PictureControls", {0.5f, 0.5f}, {0, layout.rowY}, {kPaintColumnWidth, kPaintControl});
  controls->setDrawOrder(kPaintControlsOrder);
  controls->add<RenderCache>();
  auto backing = icon(96, [](float u, float v) { return disc(u, v, 0.5f, 0.5f, 0.5f); });
  const float c = kPaintControl, first = kPaintGap + c / 2;
  bind(roundButton(controls, "ZoomOutBtn", {0, 0.5f}, {first, 0}, c, kControlColour, magnifierIcon(false), backing), pc,
       "Zoom", [](PaintController& p) { p.Zoom(false); }, "false");
  bind(roundButton(controls, "ZoomInBtn", {0, 0.5f}, {first + c + kPaintGap, 0}, c, kControlColour, magnifierIcon(true),
                   backing),
       pc, "Zoom", [](PaintController& p) { p.Zoom(true); }, "true");
  bind(roundButton(controls, "SaveBtn", {1, 0.5f}, {-first, 0}, c, kSaveColour, saveIcon(), backing), pc,
       "ShowSavePicturePop", [](PaintController& p) { p.ShowSavePicturePop(); });
}

void addSavePop(Engine& engine, PaintController& pc) {
  Animator* animator = pc.popAnimator.get();
  if (!animator) return;
  addPopUp(engine, *animator,
           {"SavePicturePop", "bg", 0.6f, {0, 10}, {480, 600}, "showSavePicturePop", "hideSavePicturePop"},
           [&](Node& bg) {
             // The snapshot on white paper, the line drawing over it.
             imageOn(uiNode(&bg, "Paper", {0.5f, 1}, {0, -232}, {416, 416}), Color::white());
             Node* shot = uiNode(&bg, "RawImage", {0.5f, 1}, {0, -232}, {400, 400});
             shot->add<RawImage>()->raycastTarget = false;
             Node* line = shot->createChild("line");
             stretch(line);
             line->add<RawImage>()->raycastTarget = false;
             line->setActive(false);
             bind(popChoice(engine, bg, "ConfirmBtn", -100, 86, 124, "home/ok"), pc, "SaveImage",
                  [](PaintController& c) { c.SaveImage(); });
             bind(popChoice(engine, bg, "CloseBtn", 100, 86, 124, "home/close"), pc, "HideSavePicturePop",
                  [](PaintController& c) { c.HideSavePicturePop(); });
           });
}

}  // namespace

void addSaveAndZoomControls(Engine& engine, Node& canvas, PaintController& pc) {
  const PaintLayout layout = paintLayout(float(engine.settings().screenWidth), float(engine.settings().screenHeight));
  // The frame is the picture area's own rectangle: at the starting zoom it is the picture.
  if (Node* scaler = pc.ImageScaler.get()) {
    Node* frame = scaler->createChild("UIRect");
    stretch(frame);
    pc.UIRect = frame;
  }
  addPictureButtons(canvas, pc, layout);
  addSavePop(engine, pc);
  pc.savePopTakesBackKey = [](PaintController& c) {
    if (!c.isSavePicturePopShow) return false;
    c.HideSavePicturePop();
    return true;
  };
}

}  // namespace Pelanor
