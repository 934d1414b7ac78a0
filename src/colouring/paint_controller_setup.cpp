// Set-up of the colouring page: the picture and line-art loaders with their data-folder copies, and
// the picture area's zoom and screen position handed to the layers and stroke materials.
#include "colouring/paint_controller.h"
#include "shell/wheel/circle_scroll_rect.h"
#include "platform/anim/animator.h"
#include "platform/core/fields.h"
#include "platform/core/engine.h"
#include "platform/core/paths.h"
#include "platform/input/box_collider2d.h"
#include "platform/io/data_files.h"
#include "platform/io/fetcher.h"
#include "platform/io/image_codec.h"
#include "platform/render/camera.h"
#include "platform/render/image.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_cache.h"
#include "platform/render/sprite.h"
#include "platform/render/stroke_renderer.h"
#include "platform/render/text.h"
#include "platform/ui/slider.h"
#include "platform/svg/mesh_data.h"
#include "shell/pelanor_config.h"
#include "shell/screen_shape.h"

namespace Pelanor {

namespace {

bool listed(const std::vector<std::string>& list, const std::string& key) {
  return std::find(list.begin(), list.end(), key) != list.end();
}

// Whether the picture's names can become a file name of the data folder (logged when not).
bool copyable(engine::Engine& e, const std::string& album, const std::string& name) {
  if (engine::isSafeName(album) && engine::isSafeName(name)) return true;
  e.log().line("PaintController: \"" + album + "_" + name + "\" is not a safe file name; the picture is not copied");
  return false;
}

// Listed only once the copy is written: a key without its file would send every later opening
// to a copy that is not there.
void addCacheKey(const std::string& key) {
  Config& config = Config::sharedConfig();
  auto list = config.cacheToLocal();
  list.push_back(key);
  config.setCacheToLocal(list);
}

// One loader's copy in the data folder under the shared cache rule: read from the copy once it is
// listed (or when reopening a work), else from the catalogue, and keep a copy of what was read.
struct CachedCopy {
  std::string key, file, source, catalogueUrl;
  bool listedNow() const { return listed(Config::sharedConfig().cacheToLocal(), key); }
  bool fromCopy(engine::Engine& e) const { return source == e.paths().dataUrl(file); }
};

// A copy that cannot be read or decoded would block its picture for good: it is forgotten and
// deleted, and the catalogue is asked instead. False when there is no other place to ask.
bool dropDamagedCopy(engine::Engine& e, CachedCopy& c, const std::string& why) {
  if (!c.fromCopy(e)) return false;
  Config& config = Config::sharedConfig();
  auto list = config.cacheToLocal();
  if (std::erase(list, c.key) > 0) config.setCacheToLocal(list);
  std::string error;
  if (copyable(e, config.albumFolder, config.textureName)) engine::deleteFile(e.paths().dataFile(c.file), &error);
  e.log().line("PaintController: the copy " + c.file + " cannot be used (" + why + "); it is dropped" +
               (c.catalogueUrl.empty() ? "" : " and read again from the catalogue"));
  if (c.catalogueUrl.empty() || c.catalogueUrl == c.source) return false;
  c.source = c.catalogueUrl;
  return true;
}

// Colour maps far from a picture's shape would be scaled into a strip thousands of screens long.
constexpr int kMaxAspect = 4;
bool pictureShaped(int width, int height) {
  const int64_t small = std::min(width, height), large = std::max(width, height);
  return small > 0 && large <= small * kMaxAspect;
}

CachedCopy cachedCopy(engine::Engine& e, const std::string& suffix, const std::string& extension,
                      const std::string& catalogueUrl) {
  const Config& config = Config::sharedConfig();
  const std::string stem = config.albumFolder + "_" + config.textureName + suffix;
  CachedCopy c{stem, stem + extension, {}, catalogueUrl};
  c.source = (c.listedNow() || !config.isNewTexture) ? e.paths().dataUrl(c.file) : catalogueUrl;
  return c;
}

// Writes the copy if it is not listed yet; lists it only once written.
template <class Bytes>
void keepCopy(engine::Engine& e, const CachedCopy& c, const Bytes& bytes) {
  const Config& config = Config::sharedConfig();
  if (c.listedNow() || !copyable(e, config.albumFolder, config.textureName)) return;
  std::string error;
  if (engine::writeFileAtomic(e.paths().dataFile(c.file), bytes, &error)) addCacheKey(c.key);
  else e.log().line("PaintController: cannot write " + c.file + ": " + error);
}

// Addresses in the configuration may be plain paths of the assets folder; the fetcher speaks URLs.
std::string addressOf(const std::string& source) {
  return source.find("://") == std::string::npos && !source.empty() ? engine::fileUrl(source) : source;
}

}  // namespace

engine::Vector2 PaintController::screenSize() const {
  engine::Engine* e = engine();
  return e ? engine::Vector2{float(e->settings().screenWidth), float(e->settings().screenHeight)}
           : engine::Vector2{1080, 1920};
}

float PaintController::pixelsPerUnit() const {
  const engine::Camera* cam = engine() ? engine::Camera::main(*engine()) : nullptr;
  return cam ? 1.0f / cam->unitsPerPixel() : screenSize().x / 540.0f;
}

bool PaintController::isWideScreen() const {
  const engine::Vector2 screen = screenSize();
  return screenShape::heightPerWidthAtMostSingle(int(screen.x), int(screen.y), 1.6f);
}

engine::Vector2 PaintController::worldPoint(engine::Vector2 screenPoint) const {
  const engine::Camera* cam = engine() ? engine::Camera::main(*engine()) : nullptr;
  return cam ? cam->screenToWorld(screenPoint) : screenPoint;
}

void PaintController::awake() {
  Config& config = Config::sharedConfig();
  config.isBackFromGamePlay = true;
  config.isSaveNewTexture = false;
  if (auto* l = Loading.get()) l->setActive(true);
  wideScreenLayout();
  config.isPenAndStickerLoaded = false;
  config.Mode = GameMode::Fill;
  InitPenAndSticker();
  refreshBrushSample();
  startRoutine(InitPicture());
  startRoutine(InitSVG());
  startRoutine(InitHistory());
  const float sc = scale * pixelsPerUnit();
  for (auto* t : {FreeLineTemplate.get(), MagicLineTemplate.get(), AssistedLineTemplate.get()})
    if (t) t->startWidth = t->endWidth = config.lineWidth;
  for (auto* t : {MagicLineTemplate.get(), AssistedLineTemplate.get()})
    if (t) t->material.setFloat("_scale", sc);
}

void PaintController::onDestroyed() { masks_.clear(); }

engine::Routine PaintController::InitPicture() {
  engine::Engine& e = *engine();
  Config& config = Config::sharedConfig();
  CachedCopy copy = cachedCopy(e, "_color", ".png", config.ImageUrl);

  auto* fetcher = e.service<engine::Fetcher>();
  if (!fetcher) {
    e.log().line("加载原始图片失败");
    co_return;
  }
  engine::FetchedImage fetched = co_await fetcher->fetchImage(addressOf(copy.source));
  const auto failed = [](const engine::FetchedImage& f) {
    return !f.ok || !f.error.empty() || f.image.width <= 0 || f.image.height <= 0;
  };
  if (failed(fetched) && dropDamagedCopy(e, copy, fetched.error))
    fetched = co_await fetcher->fetchImage(addressOf(copy.source));
  if (failed(fetched)) {
    e.log().line("加载原始图片失败");
    co_return;
  }
  if (!pictureShaped(fetched.image.width, fetched.image.height)) {
    e.log().line("PaintController: a colour map of " + std::to_string(fetched.image.width) + "x" +
                 std::to_string(fetched.image.height) + " pixels is not a picture (sides at most " +
                 std::to_string(kMaxAspect) + ":1); it is not loaded");
    e.log().line("加载原始图片失败");
    co_return;
  }
  const int W = fetched.image.width, H = fetched.image.height;
  ImageTexture = std::make_shared<engine::Texture>(W, H, fetched.image.pixels);
  if (!copy.listedNow()) keepCopy(e, copy, fetched.encoded);  // the fetched file itself: no encoding again
  config.Width = W;
  config.Height = H;
  ImageTexture->filterMode = engine::FilterMode::Point;
  for (auto* t : {AssistedLineTemplate.get(), MagicLineTemplate.get()})
    if (t) t->material.setFloat("_imageWidth", float(W));

  colors = std::move(fetched.image.pixels);
  for (engine::Color32& c : colors)
    if (c.a <= 99) c.a = 255;
  regions_ = std::make_shared<const RegionIndex>(colors, W, H);
  FillingColors.showOutline(regions_);
  fillTextures_ = std::make_shared<FillTextures>(regions_);
  texBW = std::make_shared<engine::Texture>(W, H);

  scale = 512.0f / float(W);
  engine::Node* scaler = ImageScaler.get();
  if (isWideScreen()) {
    scale *= 0.9f;
    if (scaler) scaler->setLocalPosition({0, 100, 0});
  }
  minScale = scale;
  maxScale = minScale * 12;
  if (scaler) {
    originalPos = scaler->localPosition().xy();
    scaler->setRectSize({float(W), float(W)});
  }
  // The history is baked in the picture's own pixels over the square the frame can show, so a
  // zoom or a pan pastes it instead of redrawing every fill and stroke.
  if (engine::Node* history = HistoryBack.get())
    if (auto* cache = history->get<engine::RenderCache>())
      cache->area = {-float(W / 2 + 1), -float(W / 2 + 1), float(W + 2), float(W + 2)};
  if (engine::Node* frame = pictureFrame.get()) {
    frame->setLocalPosition({originalPos.x, originalPos.y, 0});
    frame->setRectSize({float(W) * scale, float(W) * scale});
  }
  if (engine::Image* layer = FillingTemplate.get()) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->texture = texBW;
    sprite->rect = {0, 0, float(W), float(H)};
    sprite->pivot = {0, 0};
    layer->sprite = sprite;
    texBW->filterMode = engine::FilterMode::Trilinear;
    texBW->setPixels(FillingColors.all());
    texBW->apply();
    layer->node()->setRectSize({float(W), float(H)});
    // Odd sizes: the layer's pixels sit on the same grid the taps and the line art use.
    layer->node()->setLocalPosition({float(W % 2) * 0.5f, float(H % 2) * 0.5f, 0});
  }
  onScaleUpdated();
  onPositionUpdated();
  if (engine::Node* holder = stickersHolder.get()) {
    const engine::Vector2 size{float(W) * scale, float(H) * scale};
    holder->setRectSize(size);
    if (auto* box = holder->get<engine::BoxCollider2D>()) box->size = size;
  }
  if (svgPlaced_) placeLineArt();  // the line art came first and was placed with the old size
  loadHistory = true;
}

engine::Routine PaintController::InitSVG() {
  engine::Engine& e = *engine();
  Config& config = Config::sharedConfig();
  CachedCopy copy = cachedCopy(e, "_svg", ".text", config.svgUrl);

  auto* fetcher = e.service<engine::Fetcher>();
  if (!fetcher) {
    e.log().line("加载SVG失败");
    co_return;
  }
  engine::SvgOptions options;
  options.pixelsPerUnit = 1;
  options.stepDistance = 1;
  engine::FetchedText fetched = co_await fetcher->fetchText(addressOf(copy.source));
  auto imported = fetched.ok && fetched.error.empty() ? engine::importSvg(fetched.text, options)
                                                      : decltype(engine::importSvg(fetched.text, options)){};
  if (fetched.ok && fetched.error.empty() && imported.ok()) {
    // read as it is
  } else if (dropDamagedCopy(e, copy, fetched.ok && fetched.error.empty() ? imported.error : fetched.error)) {
    fetched = co_await fetcher->fetchText(addressOf(copy.source));
    if (fetched.ok && fetched.error.empty()) imported = engine::importSvg(fetched.text, options);
  }
  if (!fetched.ok || !fetched.error.empty()) {
    e.log().line("加载SVG失败");
    co_return;
  }
  if (!imported.ok()) {
    e.log().line("加载SVG失败");
    e.log().line("PaintController: " + imported.error);
    co_return;
  }
  keepCopy(e, copy, fetched.text);
  paths.clear();
  const engine::Color opaqueBlack{0, 0, 0, 1};
  for (auto& g : imported.value)
    if (!g.fill || g.color == opaqueBlack) paths.push_back(std::move(g));
  if (engine::MeshRenderer* mr = meshFilter.get()) {
    engine::MeshData data = engine::buildMeshData(paths, {1, false});
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->vertices = std::move(data.vertices);
    mesh->colors = std::move(data.colors);
    mesh->triangles.assign(data.indices.begin(), data.indices.end());
    mesh->markChanged();
    mr->mesh = mesh;
  }
  placeLineArt();
  svgPlaced_ = true;
  if (config.isNewTexture)
    if (auto* l = Loading.get()) l->setActive(false);
}

void PaintController::placeLineArt() {
  const Config& config = Config::sharedConfig();
  if (engine::MeshRenderer* mr = meshFilter.get())
    mr->node()->setLocalPosition({-float(config.Width / 2), float(config.Height / 2), 0});
}

engine::Rect PaintController::pictureWorldRect() const {
  const Config& config = Config::sharedConfig();
  const engine::Node* c = Canvas.get();
  const engine::Node* s = ImageScaler.get();
  const engine::Vector2 cs = c ? c->localScale().xy() : engine::Vector2{1, 1};
  const engine::Vector2 cp = c ? c->worldPosition().xy() : engine::Vector2{};
  const engine::Vector2 sp = s ? s->localPosition().xy() : engine::Vector2{};
  // The inverse of cellAt: column 0 starts where the tap mapping gives 0.
  const float x0 = (cp.x + sp.x - float(config.Width / 2) * scale) * cs.x;
  const float y0 = (cp.y + sp.y - float(config.Height / 2) * scale) * cs.y;
  return {x0, y0, float(config.Width) * scale * cs.x, float(config.Height) * scale * cs.y};
}

void PaintController::updateStrokeMaterial(engine::StrokeRenderer& stroke, float xOffset, float yOffset) const {
  stroke.material.setFloat("_xOffset", xOffset);
  stroke.material.setFloat("_yOffset", yOffset);
  // What the renderer reads for strokes that show the colour map: the world rectangle it covers.
  // Only those: a new value on any other stroke would make the history's bake redraw everything.
  const engine::MaterialKind kind = stroke.material.kind;
  if (kind == engine::MaterialKind::Magic || kind == engine::MaterialKind::Assisted)
    stroke.material.setRect("_TexRect", pictureWorldRect());
}

void PaintController::onScaleUpdated() {
  if (engine::Node* s = ImageScaler.get()) s->setLocalScale({scale, scale, scale});
  const float sc = scale * pixelsPerUnit();
  for (auto& ref : HistoryOperations) {
    engine::Node* n = ref.get();
    auto* stroke = n ? n->get<engine::StrokeRenderer>() : nullptr;
    if (!stroke) continue;
    stroke->material.setFloat("_scale", sc);
    const float w = stroke->startWidth * scale / originalScale;
    stroke->startWidth = stroke->endWidth = w;
  }
  for (auto* t : {AssistedLineTemplate.get(), MagicLineTemplate.get()})
    if (t) t->material.setFloat("_scale", sc);
}

void PaintController::onPositionUpdated() {
  const engine::Vector2 screen = screenSize();
  const engine::Vector2 c = Canvas ? Canvas->worldPosition().xy() : engine::Vector2{};
  const engine::Vector2 l = ImageScaler ? ImageScaler->localPosition().xy() : engine::Vector2{};
  const float k = pixelsPerUnit();
  const float xOffset = screen.x / 2 - c.x + k * l.x;
  const float yOffset = screen.y / 2 + c.y + k * l.y;
  for (auto& ref : HistoryOperations) {
    engine::Node* n = ref.get();
    if (auto* stroke = n ? n->get<engine::StrokeRenderer>() : nullptr) updateStrokeMaterial(*stroke, xOffset, yOffset);
  }
  for (auto* t : {AssistedLineTemplate.get(), MagicLineTemplate.get()})
    if (t) updateStrokeMaterial(*t, xOffset, yOffset);
}

void PaintController::stickerLayerFollows() {
  engine::Node* holder = stickersHolder.get();
  engine::Node* s = ImageScaler.get();
  if (!holder || !s) return;
  const Config& config = Config::sharedConfig();
  // z stays 1: a flat scale would leave the layer without an inverse for placing stickers on it.
  holder->setLocalScale({scale / (512.0f / float(config.Width)), scale / (512.0f / float(config.Height)), 1});
  const engine::Vector3 at = s->worldPosition();
  holder->setWorldPosition({at.x, at.y, 0});
}

const RegionIndex& PaintController::regions() const { return *regions_; }

PaintController::Cell PaintController::cellAt(engine::Vector2 p) const {
  const Config& config = Config::sharedConfig();
  const engine::Node* c = Canvas.get();
  const engine::Node* s = ImageScaler.get();
  const engine::Vector2 cs = c ? c->localScale().xy() : engine::Vector2{1, 1};
  const engine::Vector2 cp = c ? c->worldPosition().xy() : engine::Vector2{};
  const engine::Vector2 sp = s ? s->localPosition().xy() : engine::Vector2{};
  const float col = (p.x / cs.x - cp.x - sp.x) / scale + float(config.Width / 2);
  const float row = (p.y / cs.y - cp.y - sp.y) / scale + float(config.Height / 2);
  return {static_cast<int>(col), static_cast<int>(row)};
}

void PaintController::fields(engine::Fields& f) {
  Controller::fields(f);
  // Designer data
  f("Loading", Loading)("FreeLineTemplate", FreeLineTemplate)("MagicLineTemplate", MagicLineTemplate)
   ("AssistedLineTemplate", AssistedLineTemplate)("FillingTemplate", FillingTemplate)("ImageScaler", ImageScaler)
   ("Canvas", Canvas)("HistoryBack", HistoryBack)("meshFilter", meshFilter)("stickersHolder", stickersHolder)
   ("pictureFrame", pictureFrame)("burshText", burshText)("lineWidthSlider", lineWidthSlider)
   ("lineWidthText", lineWidthText)("brushSample", brushSample)("UIRect", UIRect);
  f("ColorTemplate", ColorTemplate)("stickerButtonTemplate", stickerButtonTemplate)
   ("colorSelectPanel", colorSelectPanel)("stickSelectPanel", stickSelectPanel)
   ("colorCircleScrollRect", colorCircleScrollRect)("stickCircleScrollRect", stickCircleScrollRect)
   ("pointer", pointer)("magicModeBG", magicModeBG)("maskObj", maskObj)("popAnimator", popAnimator);
  // Run-time state
  f("currentOrder", currentOrder)("HistoryOperations", HistoryOperations)("scale", scale)
   ("originalScale", originalScale)("minScale", minScale)("maxScale", maxScale)("originalPos", originalPos)
   ("loadHistory", loadHistory)("nFillingColor", nFillingColor)("currentFillingPanel", currentFillingPanel)
   ("pointerDownPos", pointerDownPos)("pointerUpPos", pointerUpPos)("oneFingerDrag", oneFingerDrag)
   ("twoFingerDrag", twoFingerDrag)("imageScalerBeginDragPos", imageScalerBeginDragPos)
   ("currentLineRenderer", currentLineRenderer)("isDrawingLine", isDrawingLine)("beginDragPos", beginDragPos)
   ("onDragPos", onDragPos)("pathPos", pathPos)("SelectedColorButton", SelectedColorButton)
   ("isMessagePopShow", isMessagePopShow)("isSavePicturePopShow", isSavePicturePopShow);
  // Readings
  f.show("paths", paths.size()).show("regions", regions_->regionCount()).show("pathPoints", path.GetPointsCount());
  f.show("screenShot", screenShot ? nlohmann::json{screenShot->width(), screenShot->height()} : nlohmann::json());
  f.show("imageScalerPos", (ImageScaler ? ImageScaler->localPosition() : engine::Vector3{}).xy());
}

}  // namespace Pelanor
