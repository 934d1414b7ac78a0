// Saving works and restoring them: the save pop-up with its snapshot of the picture frame, the
// work image written into the data folder with its key and counter, and a reopened work brought
// back as the first undo step.
#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "shell/saved_works.h"
#include "colouring/paint_controller.h"
#include "colouring/paint_save_design.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/io/data_files.h"
#include "platform/io/fetcher.h"
#include "platform/io/image_codec.h"
#include "platform/render/camera.h"
#include "platform/render/image.h"
#include "platform/render/raw_image.h"
#include "platform/render/render_target.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"
#include "shell/keys.h"
#include "shell/pelanor_config.h"
#include "shell/sound/sound_manager.h"

namespace Pelanor {

namespace {

void playPop() {
  if (SoundManager* s = SoundManager::instance.get()) s->PlayPop();
}

std::string workFile(const Config& config) {
  return workFileName(config.albumFolder, config.textureName, config.historyIndex);
}

// A new work that finds its number taken saves under the next free one, and says so.
bool writeWorkFile(engine::Engine& e, Config& config, std::span<const uint8_t> png, std::string* error) {
  const int asked = config.historyIndex;
  const int n = writeWorkImage(e.paths(), config, config.albumFolder, config.textureName, asked, config.isNewTexture,
                               png, error);
  if (n == 0) return false;
  if (n != asked)
    e.log().line("PaintController: work " + std::to_string(asked) + " of this picture exists; saved as " +
                 workFileName(config.albumFolder, config.textureName, n));
  config.historyIndex = n;
  return true;
}

std::shared_ptr<engine::Texture> textureOf(engine::FetchedImage& fetched) {
  if (!fetched.ok || !fetched.error.empty() || fetched.image.width <= 0 || fetched.image.height <= 0) return nullptr;
  return std::make_shared<engine::Texture>(fetched.image.width, fetched.image.height, std::move(fetched.image.pixels));
}

}  // namespace

void PaintController::ShowSavePicturePop() {
  isSavePicturePopShow = true;
  playPop();
  ShotImage();
}

void PaintController::HideSavePicturePop() {
  isSavePicturePopShow = false;
  playPop();
  if (engine::Animator* a = popAnimator.get()) a->play("hideSavePicturePop");
}

void PaintController::ShotImage() {
  if (HistoryOperations.empty()) return;
  if (engine::Node* s = ImageScaler.get()) {
    s->setLocalPosition({originalPos.x, originalPos.y, 0});
    s->setLocalScale({minScale, minScale, 1});
  }
  originalScale = scale;
  scale = minScale;
  onPositionUpdated();
  onScaleUpdated();
  stickerLayerFollows();  // the stickers sit where the reset picture is when the frame is drawn
  startRoutine(ScreenShot());
}

engine::Routine PaintController::ScreenShot() {
  co_await engine::endOfFrame();
  engine::Engine& e = *engine();
  engine::Node* camNode = e.find("Main Camera");
  engine::Camera* cam = camNode ? camNode->get<engine::Camera>() : nullptr;
  auto* renderer = e.service<engine::Renderer>();
  engine::Node* frame = UIRect.get();
  const int W = e.settings().screenWidth, H = e.settings().screenHeight;
  if (!cam || !renderer || !frame || W <= 0 || H <= 0) {
    e.log().line("PaintController: no camera, renderer or picture frame for the snapshot");
    co_return;
  }
  const engine::Rect r = frame->localRect();
  const engine::Vector3 local[4] = {{r.x, r.y, 0}, {r.x, r.y + r.height, 0}, {r.x + r.width, r.y + r.height, 0}, {r.x + r.width, r.y, 0}};
  for (int i = 0; i < 4; ++i) fourCornersArray[i] = frame->toWorld(local[i]);
  const engine::Vector2 bottomLeft = cam->worldToScreen(fourCornersArray[0].xy());
  const engine::Vector2 topLeft = cam->worldToScreen(fourCornersArray[1].xy());
  const engine::Vector2 topRight = cam->worldToScreen(fourCornersArray[2].xy());
  // Whole pixels inside the frame only, so no row of the page around it creeps in; a hair of
  // slack keeps 1024.0 computed as 1023.9999 at 1024.
  constexpr float kSlack = 1e-3f;
  const int left = int(std::ceil(bottomLeft.x - kSlack)), bottom = int(std::ceil(bottomLeft.y - kSlack));
  engine::RectInt rect{left, bottom, int(std::floor(topRight.x + kSlack)) - left, int(std::floor(topLeft.y + kSlack)) - bottom};
  // Only what lies inside the screen can be read back.
  const int x1 = std::min(W, rect.x + rect.width), y1 = std::min(H, rect.y + rect.height);
  rect.x = std::max(0, rect.x);
  rect.y = std::max(0, rect.y);
  rect.width = x1 - rect.x;
  rect.height = y1 - rect.y;
  engine::RenderTarget target(W, H);
  if (rect.empty() || !renderer->snapshot(*cam, target, kSnapshotCeiling)) {
    e.log().line("PaintController: the snapshot of the picture frame failed");
    co_return;
  }
  std::vector<engine::Color32> pixels = renderer->readPixels(target, rect);
  for (auto& p : pixels) p.a = 255;
  screenShot = std::make_shared<engine::Texture>(rect.width, rect.height, std::move(pixels));
  screenShot->filterMode = engine::FilterMode::Bilinear;

  engine::Node* pop = popAnimator ? popAnimator->node() : nullptr;
  const Config& config = Config::sharedConfig();
  std::shared_ptr<engine::Texture> line;
  if (auto* fetcher = e.service<engine::Fetcher>()) {
    engine::FetchedImage fetched = co_await fetcher->fetchImage(
        e.paths().dataUrl(cacheFileName(config.albumFolder, config.textureName, CacheKind::Line)));
    line = textureOf(fetched);
  }
  if (engine::Node* n = pop ? pop->find("SavePicturePop/bg/RawImage/line") : nullptr) {
    if (auto* raw = n->get<engine::RawImage>()) raw->texture = line;
    n->setActive(line != nullptr);
  }
  if (!line) e.log().line("加载line失败");
  if (engine::Node* n = pop ? pop->find("SavePicturePop/bg/RawImage") : nullptr)
    if (auto* raw = n->get<engine::RawImage>()) raw->texture = screenShot;
  // The child may have closed the pop-up while the line image loaded: then it stays closed.
  if (!isSavePicturePopShow) co_return;
  if (engine::Animator* a = popAnimator.get()) a->play("showSavePicturePop");
}

void PaintController::SaveImage() {
  if (!screenShot) return;
  engine::Engine& e = *engine();
  Config& config = Config::sharedConfig();
  const std::string& album = config.albumFolder;
  const std::string& name = config.textureName;
  if (!isSafeKeyName(album) || !isSafeKeyName(name) || !engine::isSafeName(album) || !engine::isSafeName(name)) {
    e.log().line("PaintController: \"" + album + "_" + name + "\" is not a safe file name; the work is not saved");
    return;
  }
  if (!e.settings().keepWorks) {
    // A parent turned keeping off: the child's save still ends the page as usual, nothing is written.
    e.log().line("PaintController: works are not kept (keep_works = false)");
    HideSavePicturePop();
    BackToMainMenu();
    return;
  }
  const int w = screenShot->width(), h = screenShot->height();
  const engine::PngEncoded png = engine::encodePngRgb(engine::rgbOf(screenShot->pixels()), w, h);
  // The file first: a listed work always has its image, and a failed write keeps the child here
  // with the colouring still on the page.
  std::string error = png.error;
  if (!png.ok || !writeWorkFile(e, config, png.bytes, &error)) {
    e.log().line("PaintController: cannot write " + workFile(config) + ": " + error);
    HideSavePicturePop();
    return;
  }
  // From here on this page edits the saved work: another save replaces it rather than adding one.
  config.isNewTexture = false;
  {
    engine::DecodedImage work{w, h, std::vector<engine::Color32>(screenShot->pixels().begin(), screenShot->pixels().end())};
    if (!writeWorkThumbnail(e.paths(), album, name, config.historyIndex, work, &error))
      e.log().line("PaintController: no thumbnail for " + workFile(config) + " (" + error + "); the browser makes one");
  }
  if (!recordWork(config, album, name, config.historyIndex))
    e.log().line("PaintController: " + workFile(config) + " is saved but not listed; the browser finds it by its file");
  e.log().line("保存历史记录");
  config.isSaveNewTexture = true;
  HideSavePicturePop();
  BackToMainMenu();
}

engine::Routine PaintController::InitHistory() {
  Config& config = Config::sharedConfig();
  engine::Engine& e = *engine();
  // Opened without the browser choosing a work: the next new work of the picture, as it would.
  if (config.isNewTexture && config.historyIndex <= 0)
    config.historyIndex = nextWorkIndex(e.paths(), config, config.albumFolder, config.textureName);
  co_await engine::until([this] { return loadHistory; });
  if (config.isNewTexture) co_return;
  std::shared_ptr<engine::Texture> work;
  if (auto* fetcher = e.service<engine::Fetcher>()) {
    engine::FetchedImage fetched = co_await fetcher->fetchImage(e.paths().dataUrl(workFile(config)));
    work = textureOf(fetched);
  }
  engine::Image* templ = FillingTemplate.get();
  engine::Node* parent = HistoryBack.get();
  if (!work) {
    e.log().line("无历史记录");
  } else if (templ && parent) {
    work->filterMode = engine::FilterMode::Point;
    engine::Node* node = e.instantiate(*templ->node(), parent);
    node->name = "HistoryImage";
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->texture = work;
    sprite->rect = {0, 0, float(work->width()), float(work->height())};
    sprite->pivot = {0, 0};
    if (auto* image = node->get<engine::Image>()) image->sprite = sprite;
    node->setRectSize({float(config.Width), float(config.Height)});
    // Under everything drawn afterwards: the template's own order is the outline layer's, above
    // the fills and strokes, and would hide the child's new colouring.
    node->setDrawOrder(currentOrder);
    ++currentOrder;
    HistoryOperations.emplace_back(node);
  }
  if (engine::Node* l = Loading.get()) l->setActive(false);
}

}  // namespace Pelanor
