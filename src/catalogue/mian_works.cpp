// The works side of MianController: the works grid, newest first, and the pop-up that continues or
// deletes a work.
#include <algorithm>

#include "catalogue/catalogue_root.h"
#include "catalogue/mian_controller.h"
#include "shell/saved_works.h"
#include "platform/core/engine.h"
#include "platform/io/data_files.h"
#include "platform/io/fetcher.h"
#include "platform/render/raw_image.h"
#include "shell/keys.h"
#include "shell/pelanor_config.h"
#include "shell/sound/sound_manager.h"

namespace Pelanor {

namespace {

std::shared_ptr<engine::Texture> textureOf(engine::FetchedImage& fetched) {
  if (!fetched.ok || !fetched.error.empty() || fetched.image.width <= 0 || fetched.image.height <= 0) return nullptr;
  return std::make_shared<engine::Texture>(fetched.image.width, fetched.image.height, std::move(fetched.image.pixels));
}

engine::RawImage* rawImageAt(engine::Node* base, const char* path) {
  engine::Node* node = base ? base->find(path) : nullptr;
  return node ? node->get<engine::RawImage>() : nullptr;
}

}  // namespace

engine::Routine MianController::LoadHistory() {
  engine::Engine& e = *engine();
  co_await waitForRoot();
  Config& config = Config::sharedConfig();
  // Works whose keys the store lost are still the child's: their files bring them back.
  const std::vector<std::string> keys = relistWorksOnDisk(e.paths(), config, e.log());
  if (keys.empty()) setShownNoWork(true);
  auto* fetcher = e.service<engine::Fetcher>();

  for (auto key = keys.rbegin(); fetcher && key != keys.rend(); ++key) {
    const auto parts = splitWorkKey(*key);
    // Keys come from the store file: only safe names may become file names.
    if (!parts || !engine::isSafeName(parts->albumFolder) || !engine::isSafeName(parts->pictureName)) {
      e.log().line("加载历史记录失败");
      continue;
    }
    engine::FetchedImage line =
        co_await fetcher->fetchImage(e.paths().dataUrl(cacheFileName(parts->albumFolder, parts->pictureName, CacheKind::Line)));
    auto lineTexture = textureOf(line);
    if (!lineTexture) e.log().line("加载缓存线稿失败");
    engine::FetchedImage work =
        co_await fetcher->fetchImage(e.paths().dataUrl(workFileName(parts->albumFolder, parts->pictureName, parts->workIndex)));
    auto workTexture = textureOf(work);
    const engine::Node* original = historyItem.get();
    engine::Node* parent = historyItemParent.get();
    if (!workTexture || !original || !parent) {
      e.log().line("加载历史记录失败");
      continue;
    }
    engine::Node* cell = e.instantiate(*original, parent);
    cell->setActive(true);
    cell->name = *key;
    historyItemList.emplace_back(*key, cell);
    if (auto* raw = rawImageAt(cell, "mask/history")) raw->texture = std::move(workTexture);
    if (auto* raw = rawImageAt(cell, "mask/line")) {
      raw->node()->setActive(lineTexture != nullptr);
      raw->texture = std::move(lineTexture);
    }
    if (auto* button = cell->get<engine::Button>())
      button->onClick.add<MianController>(this, kWorkOperation, *key,
                                          [workKey = *key, ref = engine::Ref<engine::Node>(cell)](MianController& c) {
                                            if (engine::Node* n = ref.get()) c.openWork(workKey, n);
                                          });
  }
  // Works that were listed but none of them readable still leave the child a friendly picture.
  updateNoWorkImage();
  if (!config.isBackFromGamePlay) setLoadingCover(false);
}

void MianController::setShownNoWork(bool shown) {
  if (engine::Node* n = noWorkImage.get()) n->setActive(shown);
}

void MianController::updateNoWorkImage() {
  std::erase_if(historyItemList, [](const HistoryItem& item) { return item.item() == nullptr; });
  setShownNoWork(historyItemList.empty());
}

void MianController::openWork(const std::string& key, engine::Node* cell) {
  const auto parts = splitWorkKey(key);
  if (!parts) return;
  Config& config = Config::sharedConfig();
  const std::string root = config.assetsPath.value_or("");
  config.albumFolder = parts->albumFolder;
  config.textureName = parts->pictureName;
  config.ImageUrl = root + "/" + parts->albumFolder + "/" + parts->pictureName + "_color.png";
  config.svgUrl = root + "/" + parts->albumFolder + "/" + parts->pictureName + "_svg.svg";
  config.isNewTexture = false;
  config.historyIndex = parts->workIndex;

  engine::Node* pop = popAnim.get() ? popAnim->node() : nullptr;
  if (auto* to = rawImageAt(pop, "HistoryPop/bg/history")) {
    auto* from = rawImageAt(cell, "mask/history");
    to->texture = from ? from->texture : nullptr;
  }
  if (auto* to = rawImageAt(pop, "HistoryPop/bg/history/line")) {
    auto* from = rawImageAt(cell, "mask/line");
    to->texture = from ? from->texture : nullptr;
    to->node()->setActive(to->texture != nullptr);
  }
  historyObj = HistoryItem(key, cell);
  ShowHistoryPop();
}

void MianController::ShowHistoryPop() {
  isHistoryPopShow = true;
  playSound(&SoundManager::PlayPop);
  if (auto* anim = popAnim.get()) anim->play("showHistoryPop");
}

void MianController::HideHistoryPop() {
  isHistoryPopShow = false;
  playSound(&SoundManager::PlayPop);
  if (auto* anim = popAnim.get()) anim->play("hideHistoryPop");
}

void MianController::HistoryPop_continueBtn() {
  playSound(&SoundManager::PlayPop);
  if (!engine()->screens().has(kPaintScreenName)) {
    engine()->log().line(std::string("MianController: no screen \"") + kPaintScreenName + "\" to open");
    return;
  }
  engine()->loadScreenInBackground(kPaintScreenName);
}

void MianController::HistoryPop_deleteBtn() {
  engine::Engine& e = *engine();
  Config& config = Config::sharedConfig();
  const std::string key = workKey(config.albumFolder, config.textureName, config.historyIndex);
  // The file first: a key whose file is gone only logs, but a file whose key is gone comes back.
  if (engine::isSafeName(config.albumFolder) && engine::isSafeName(config.textureName)) {
    std::string error;
    if (!engine::deleteFile(e.paths().dataFile(workFileName(config.albumFolder, config.textureName, config.historyIndex)),
                            &error)) {
      e.log().line("MianController: the work " + key + " could not be deleted: " + error);
      HideHistoryPop();
      return;
    }
  }
  std::vector<std::string> works = config.HistoryImages();
  // A key listed twice would name a file that is gone after this.
  if (std::erase(works, key) > 0) config.setHistoryImages(works);
  if (engine::Node* cell = historyObj.item()) {
    std::erase_if(historyItemList, [cell](const HistoryItem& item) { return item.item() == cell; });
    cell->destroy();
  }
  historyObj = HistoryItem();
  updateNoWorkImage();
  HideHistoryPop();
}

}  // namespace Pelanor
