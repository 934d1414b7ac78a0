#include "colouring/paint_screen.h"

#include <algorithm>
#include <cmath>

#include "colouring/paint_controller.h"
#include "colouring/paint_design_kit.h"
#include "colouring/paint_icons.h"
#include "colouring/paint_panels.h"
#include "colouring/paint_save_design.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/input/box_collider2d.h"
#include "platform/render/camera.h"
#include "platform/render/image.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/rect_mask.h"
#include "platform/render/render_cache.h"
#include "platform/render/sprite.h"
#include "platform/render/stroke_renderer.h"
#include "platform/render/text.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "shell/pelanor_config.h"
#include "shell/sound/sound_design.h"

#include "colouring/stickers/sticker_template.h"
#include "colouring/stickers/stickers_controller.h"

namespace Pelanor {

using namespace engine;
using namespace design;

namespace {

StrokeRenderer* strokeTemplate(Engine& e, const char* name, MaterialKind kind) {
  Node* n = e.makeTemplate(name);
  auto* s = n->add<StrokeRenderer>();
  s->useWorldSpace = false;  // a stroke moves and scales with the picture once drawn
  s->material = Material(kind);
  s->material.name = name;
  return s;
}

}  // namespace

void buildPaintGamePage(Engine& engine) {
  addSoundManager(engine);
  Config& config = Config::sharedConfig();
  // No work chosen (work index 0, as when the page is the run's first screen): the configuration's
  // picture opens as a new colouring rather than as a saved work that cannot exist.
  if (!config.isNewTexture && config.historyIndex == 0) config.isNewTexture = true;
  auto disc = discIcon();

  Node* camNode = engine.createRoot("Main Camera");
  auto* cam = camNode->add<Camera>();
  const float screenW = float(engine.settings().screenWidth), screenH = float(engine.settings().screenHeight);
  cam->worldWidth = paintWorldWidth(screenW, screenH);
  const PaintLayout layout = paintLayout(screenW, screenH);
  cam->background = kPageColour;

  Node* canvas = engine.createRoot("Canvas");
  canvas->add<engine::Canvas>();
  canvas->rect();

  // The picture area: white paper, fills and strokes, outlines, line art, seen through a fixed
  // frame so that a zoomed picture never covers the wheels and buttons around it.
  // Its home lies between the wheel and the row under it (the loader keeps the wide layout's own).
  const Vector2 home{0, layout.pictureY};
  Node* frame = uiNode(canvas, "PictureFrame", {0.5f, 0.5f}, home, {layout.pictureSide, layout.pictureSide});
  Node* scaler = uiNode(canvas, "ImageScaler", {0.5f, 0.5f}, home, {1024, 1024});
  scaler->add<RectMask>()->area = frame;
  Node* paper = scaler->createChild("Background");
  stretch(paper);
  imageOn(paper, Color::white());
  paper->setDrawOrder(kPaintBackgroundOrder);
  Node* history = uiNode(scaler, "HistoryBack", {0.5f, 0.5f}, {0, 0}, {0, 0});
  // Finished fills and strokes stay in one texture; only the stroke under the finger is redrawn.
  // Its paper-white clear keeps translucent brush edges right (the frame's mask clips it).
  history->add<RenderCache>()->clearColor = Color::white();
  history->setDrawOrder(kPaintHistoryOrder);
  Node* outline = uiNode(scaler, "FillingTemplate", {0.5f, 0.5f}, {0, 0}, {1024, 1024});
  auto* outlineImage = imageOn(outline, Color::white());
  outlineImage->kept = true;  // the whole picture's outline, scaled at a zoom: drawn once for each
  outline->setDrawOrder(kPaintOutlineOrder);
  Node* lineArt = scaler->createChild("meshFilter");
  lineArt->setLocalScale({1, -1, 1});  // the mesh keeps SVG's downward y; this turns it to the picture's
  lineArt->setDrawOrder(kPaintLineArtOrder);
  auto* mesh = lineArt->add<MeshRenderer>();
  mesh->mesh = std::make_shared<Mesh>();
  // Beside the picture area rather than in it: it follows the area's place and zoom on every frame.
  Node* stickers = uiNode(canvas, "StickersHolder", {0.5f, 0.5f}, home, {512, 512});
  stickers->add<BoxCollider2D>()->size = {512, 512};
  stickers->setDrawOrder(kPaintStickersOrder);
  stickers->add<RectMask>()->area = frame;

  // The cover while the picture loads: three dots that pulse in turn, so a slow picture is seen
  // to be on its way.
  Node* loading = canvas->createChild("Loading");
  stretch(loading);
  imageOn(loading, kPageColour, nullptr, true);
  loading->setDrawOrder(kPaintLoadingOrder);
  auto* pulse = loading->add<Animator>();
  AnimState& wave = pulse->addState("pulse", true);
  for (int i = 0; i < 3; ++i) {
    const std::string dot = "Dot" + std::to_string(i);
    imageOn(uiNode(loading, dot.c_str(), {0.5f, 0.5f}, {float(i - 1) * 60, 0}, {36, 36}), kControlColour, disc);
    const float start = 0.2f * float(i);
    wave.track(AnimProperty::LocalScale, dot)
        .key(0, {1, 1, 1})
        .key(start, {1, 1, 1})
        .key(start + 0.2f, {1.5f, 1.5f, 1})
        .key(start + 0.4f, {1, 1, 1})
        .key(1.0f, {1, 1, 1});
  }
  pulse->defaultState = "pulse";

  // Stroke templates, one per drawing mode.
  auto* freeLine = strokeTemplate(engine, "FreeLineTemplate", MaterialKind::Brush);
  auto* magicLine = strokeTemplate(engine, "MagicLineTemplate", MaterialKind::Magic);
  auto* assistedLine = strokeTemplate(engine, "AssistedLineTemplate", MaterialKind::Assisted);

  // The controller, on a hit area over the whole screen, filled in before it comes alive.
  Node* scripts = engine.createRoot("Scripts");
  scripts->setActive(false);
  scripts->setDrawOrder(kPaintInputOrder);
  scripts->add<BoxCollider2D>()->size = {100000, 100000};
  auto* pc = scripts->add<PaintController>();
  pc->Loading = loading;
  pc->FreeLineTemplate = freeLine;
  pc->MagicLineTemplate = magicLine;
  pc->AssistedLineTemplate = assistedLine;
  pc->FillingTemplate = outlineImage;
  pc->ImageScaler = scaler;
  pc->Canvas = canvas;
  pc->HistoryBack = history;
  pc->meshFilter = mesh;
  pc->stickersHolder = stickers;
  pc->pictureFrame = frame;
  Resources& res = engine.resources();
  pc->solidTexture = res.load<Texture>("brushes/solid");
  pc->crayonTexture = res.load<Texture>("brushes/crayon");
  pc->waterColorTexture = res.load<Texture>("brushes/waterColor");
  pc->paintTexture = res.load<Texture>("brushes/paint");
  addPaintControls(engine, *canvas, *pc);
  addSaveAndZoomControls(engine, *canvas, *pc);
  freeLine->material.setTexture("_MainTex", pc->solidTexture);
  // The sticker layer: misses of every sticker go on to the picture's hit area below it.
  StickersController* stickerLayer = addStickersController(engine, *stickers);
  stickerLayer->passPointersTo = scripts;
  pc->stickerButtonAction = [stickerLayer](Node& button, const std::shared_ptr<Sprite>& sprite) {
    if (auto* b = button.get<Button>()) addStickerTapAction(*b, *stickerLayer, sprite);
  };
  scripts->setActive(true);
}

}  // namespace Pelanor
