// The works side of MianController: the works grid, newest first, and the pop-up that continues or
// deletes a work.
#include <algorithm>
#include <deque>
#include <map>

#include "catalogue/catalogue_root.h"
#include "catalogue/mian_controller.h"
#include "shell/saved_works.h"
#include "platform/core/engine.h"
#include "platform/io/data_files.h"
#include "platform/io/fetcher.h"
#include "platform/io/image_shrink.h"
#include "platform/render/raw_image.h"
#include "shell/keys.h"
#include "shell/pelanor_config.h"
#include "shell/sound/sound_manager.h"

namespace Pelanor {

namespace {

// Work images read at once while the grid fills: many damaged works cost frames, not minutes.
constexpr size_t kWorksReadAtOnce = 8;

// Returns null for a failed, faulty or empty image, which callers treat as having no picture. The
// pixels are moved out, so anything else that needs them, such as writing the thumbnail, must come
// before this call.
std::shared_ptr<engine::Texture> textureOf(engine::FetchedImage& fetched) {
  if (!fetched.ok || !fetched.error.empty() || fetched.image.width <= 0 || fetched.image.height <= 0) return nullptr;
  return std::make_shared<engine::Texture>(fetched.image.width, fetched.image.height, std::move(fetched.image.pixels));
}

// Accepts a null base and returns null for a missing node or component, so callers need a single
// check.
engine::RawImage* rawImageAt(engine::Node* base, const char* path) {
  engine::Node* node = base ? base->find(path) : nullptr;
  return node ? node->get<engine::RawImage>() : nullptr;
}

}  // namespace

// Fills the works grid while keeping up to eight reads under way. Reads overlap, but their results
// are taken in the order they were requested, so the cells keep the list's order however the reads
// finish. A work that cannot be read is logged and skipped without stopping the others.
engine::Routine MianController::LoadHistory() {
  engine::Engine& e = *engine();
  co_await waitForRoot();
  Config& config = Config::sharedConfig();
  // Works whose keys the store lost are still the child's: their files bring them back.
  const std::vector<std::string> keys = relistWorksOnDisk(e.paths(), config, e.log());
  // With no keys the friendly picture can appear at once; the loop below then has nothing to do.
  if (keys.empty()) setShownNoWork(true);
  auto* fetcher = e.service<engine::Fetcher>();

  // Cells show small thumbnails, a few read at once; the line image is read once per picture.
  struct Pending {
    std::string key;
    WorkKeyParts parts;
    bool thumbnail;  // false: the work itself, to make the missing thumbnail from
    engine::detail::FetchAwaiter<engine::FetchedImage> fetch;
  };
  std::deque<Pending> pending;
  std::map<std::string, std::shared_ptr<engine::Texture>> lines;  // by picture key
  // Walking the keys backwards puts the last listed work first in the grid.
  auto next = keys.rbegin();
  // Queues at most one read per call, passing over unusable keys on the way. It can therefore
  // reach the end of the list without queueing anything.
  const auto request = [&] {
    for (; next != keys.rend(); ++next) {
      const auto parts = splitWorkKey(*next);
      // Keys come from the store file: only safe names may become file names.
      if (!parts || !engine::isSafeName(parts->albumFolder) || !engine::isSafeName(parts->pictureName) ||
          !engine::isFile(e.paths().dataFile(workFileName(parts->albumFolder, parts->pictureName, parts->workIndex)))) {
        e.log().line("加载历史记录失败");
        continue;
      }
      const std::string thumb = workThumbnailFileName(parts->albumFolder, parts->pictureName, parts->workIndex);
      // A work without a thumbnail is read at full size, and the flag tells the loop below to make
      // the small file from it.
      const bool hasThumb = engine::isFile(e.paths().dataFile(thumb));
      const std::string file = hasThumb ? thumb : workFileName(parts->albumFolder, parts->pictureName, parts->workIndex);
      pending.push_back({*next, *parts, hasThumb, fetcher->fetchImage(e.paths().dataUrl(file))});
      // The return skips the loop's own increment; without this step the same key would be queued
      // again.
      ++next;
      return;
    }
  };
  // Without a fetcher the loop is skipped, yet the steps after it still run, so the empty picture
  // and the cover are settled.
  while (fetcher && (next != keys.rend() || !pending.empty())) {
    while (next != keys.rend() && pending.size() < kWorksReadAtOnce) request();
    // All the remaining keys may have been passed over, which leaves no read to wait for.
    if (pending.empty()) break;
    Pending p = std::move(pending.front());
    pending.pop_front();
    engine::FetchedImage work = co_await p.fetch;
    const WorkKeyParts& parts = p.parts;
    const std::string picture = pictureKey(parts.albumFolder, parts.pictureName);
    // A failed line image is stored as null too, so several works of one picture ask for it only
    // once.
    if (!lines.count(picture)) {
      engine::FetchedImage line =
          co_await fetcher->fetchImage(e.paths().dataUrl(cacheFileName(parts.albumFolder, parts.pictureName, CacheKind::Line)));
      if (line.ok && line.error.empty()) line.image = engine::shrinkImage(line.image, kWorkThumbnailSide);
      lines[picture] = textureOf(line);
    }
    // A copy of the shared pointer: it is moved into the cell below, while the map keeps its own
    // for the next work of this picture.
    std::shared_ptr<engine::Texture> lineTexture = lines[picture];
    if (!lineTexture) e.log().line("加载缓存线稿失败");
    if (!p.thumbnail && work.ok && work.error.empty()) {
      // Made once, so later openings read the small file.
      std::string error;
      // Gets the full-size image, so it has to run before the shrinking below. If the file cannot
      // be written, the cell still appears and the work is read at full size again next time.
      if (!writeWorkThumbnail(e.paths(), parts.albumFolder, parts.pictureName, parts.workIndex, work.image, &error))
        e.log().line("MianController: no thumbnail for " + p.key + ": " + error);
      work.image = engine::shrinkImage(work.image, kWorkThumbnailSide);
    }
    auto workTexture = textureOf(work);
    // Looked up afresh for each work, because the waits above give the screen time to change.
    const engine::Node* original = historyItem.get();
    engine::Node* parent = historyItemParent.get();
    if (!workTexture || !original || !parent) {
      e.log().line("加载历史记录失败");
      continue;
    }
    engine::Node* cell = e.instantiate(*original, parent);
    cell->setActive(true);
    cell->name = p.key;
    historyItemList.emplace_back(p.key, cell);
    if (auto* raw = rawImageAt(cell, "mask/history")) raw->texture = std::move(workTexture);
    if (auto* raw = rawImageAt(cell, "mask/line")) {
      // Must be tested before the next line moves the pointer away. A cell without line art hides
      // that layer.
      raw->node()->setActive(lineTexture != nullptr);
      raw->texture = std::move(lineTexture);
    }
    // The handler owns a copy of the key and a Ref to the cell, since both p and the raw pointer
    // end with this pass while the button lives on.
    if (auto* button = cell->get<engine::Button>())
      button->onClick.add<MianController>(this, kWorkOperation, p.key,
                                          [workKey = p.key, ref = engine::Ref<engine::Node>(cell)](MianController& c) {
                                            if (engine::Node* n = ref.get()) c.openWork(workKey, n);
                                          });
  }
  // Works that were listed but none of them readable still leave the child a friendly picture.
  updateNoWorkImage();
  // On a return from the game this routine leaves the cover as it is.
  if (!config.isBackFromGamePlay) setLoadingCover(false);
}

void MianController::setShownNoWork(bool shown) {
  if (engine::Node* n = noWorkImage.get()) n->setActive(shown);
}

void MianController::updateNoWorkImage() {
  // Entries whose cell no longer exists are dropped first, so that they do not count as works and
  // keep the friendly picture hidden.
  std::erase_if(historyItemList, [](const HistoryItem& item) { return item.item() == nullptr; });
  setShownNoWork(historyItemList.empty());
}

// Describes the saved work in Config, then fills and opens the pop-up. Both pop-up buttons rely on
// these values: continue loads the paint screen with them, and delete rebuilds the key from them.
// A key that cannot be split changes nothing.
void MianController::openWork(const std::string& key, engine::Node* cell) {
  const auto parts = splitWorkKey(key);
  if (!parts) return;
  Config& config = Config::sharedConfig();
  const std::string root = config.assetsPath.value_or("");
  config.albumFolder = parts->albumFolder;
  config.textureName = parts->pictureName;
  config.ImageUrl = root + "/" + parts->albumFolder + "/" + parts->pictureName + "_color.png";
  config.svgUrl = root + "/" + parts->albumFolder + "/" + parts->pictureName + "_svg.svg";
  // The index is the saved work's own, in contrast to a picture pressed in the grid, which gets
  // the next one.
  config.isNewTexture = false;
  config.historyIndex = parts->workIndex;

  engine::Node* pop = popAnim.get() ? popAnim->node() : nullptr;
  if (auto* to = rawImageAt(pop, "HistoryPop/bg/history")) {
    auto* from = rawImageAt(cell, "mask/history");
    // The cell's thumbnail fills the pop-up at once. When the cell has none the texture is set to
    // null, so the previously opened work does not remain on show.
    to->texture = from ? from->texture : nullptr;
  }
  if (auto* to = rawImageAt(pop, "HistoryPop/bg/history/line")) {
    auto* from = rawImageAt(cell, "mask/line");
    to->texture = from ? from->texture : nullptr;
    to->node()->setActive(to->texture != nullptr);
  }
  // This and the flag set by ShowHistoryPop must be in place before showFullWork starts, because
  // it compares both once its reads are done.
  historyObj = HistoryItem(key, cell);
  ShowHistoryPop();
  // The cell holds a thumbnail; the pop-up shows the work itself once it is read.
  startRoutine(showFullWork(key));
}

// The key is taken by value because the routine goes on after its caller has returned, when a
// reference could be dangling.
engine::Routine MianController::showFullWork(std::string key) {
  engine::Engine& e = *engine();
  auto* fetcher = e.service<engine::Fetcher>();
  const auto parts = splitWorkKey(key);
  // The names come out of a stored key, so they are checked before they become part of a file
  // name.
  if (!fetcher || !parts || !engine::isSafeName(parts->albumFolder) || !engine::isSafeName(parts->pictureName)) co_return;
  engine::FetchedImage work =
      co_await fetcher->fetchImage(e.paths().dataUrl(workFileName(parts->albumFolder, parts->pictureName, parts->workIndex)));
  engine::FetchedImage line =
      co_await fetcher->fetchImage(e.paths().dataUrl(cacheFileName(parts->albumFolder, parts->pictureName, CacheKind::Line)));
  // The pop-up may have been closed, or opened for another work, during the two reads. If work A's
  // reads end while B is shown, the names differ and A's picture is dropped.
  if (!isHistoryPopShow || historyObj.name() != key) co_return;
  engine::Node* pop = popAnim.get() ? popAnim->node() : nullptr;
  // A failed read leaves the thumbnail set by openWork in place.
  if (auto texture = textureOf(work))
    if (auto* to = rawImageAt(pop, "HistoryPop/bg/history")) to->texture = std::move(texture);
  if (auto texture = textureOf(line))
    if (auto* to = rawImageAt(pop, "HistoryPop/bg/history/line")) {
      to->texture = std::move(texture);
      // openWork hides this layer when the cell had no line art, so it has to be shown again here.
      to->node()->setActive(true);
    }
}

// The flag goes up with the animation's start, not its end, so a back press during the opening
// already closes the pop-up.
void MianController::ShowHistoryPop() {
  isHistoryPopShow = true;
  playSound(&SoundManager::PlayPop);
  if (auto* anim = popAnim.get()) anim->play("showHistoryPop");
}

// Clearing the flag also makes a showFullWork still waiting for its reads discard them.
void MianController::HideHistoryPop() {
  isHistoryPopShow = false;
  playSound(&SoundManager::PlayPop);
  if (auto* anim = popAnim.get()) anim->play("hideHistoryPop");
}

// Writes nothing to Config, as openWork has already described the work there. If the screen is
// missing, the pop-up stays open.
void MianController::HistoryPop_continueBtn() {
  playSound(&SoundManager::PlayPop);
  if (!engine()->screens().has(kPaintScreenName)) {
    engine()->log().line(std::string("MianController: no screen \"") + kPaintScreenName + "\" to open");
    return;
  }
  engine()->loadScreenInBackground(kPaintScreenName);
}

// Removes the work's file, its thumbnail, its key and its cell, in that order. The work is
// identified by the Config values from openWork, and the cell by historyObj, so both must still
// describe the work on show.
void MianController::HistoryPop_deleteBtn() {
  engine::Engine& e = *engine();
  Config& config = Config::sharedConfig();
  const std::string key = workKey(config.albumFolder, config.textureName, config.historyIndex);
  // The file first: a key whose file is gone only logs, but a file whose key is gone comes back.
  if (engine::isSafeName(config.albumFolder) && engine::isSafeName(config.textureName)) {
    std::string error;
    if (!engine::deleteFile(e.paths().dataFile(workFileName(config.albumFolder, config.textureName, config.historyIndex)),
                            &error)) {
      // When the file cannot be deleted, the key and the cell stay, so the grid still matches what
      // is stored.
      e.log().line("MianController: the work " + key + " could not be deleted: " + error);
      HideHistoryPop();
      return;
    }
  }
  if (engine::isSafeName(config.albumFolder) && engine::isSafeName(config.textureName))
    engine::deleteFile(e.paths().dataFile(workThumbnailFileName(config.albumFolder, config.textureName, config.historyIndex)));
  std::vector<std::string> works = config.HistoryImages();
  // A key listed twice would name a file that is gone after this.
  if (std::erase(works, key) > 0) config.setHistoryImages(works);
  // The list entry is removed before the cell is destroyed, while item() can still be compared
  // with the cell's pointer.
  if (engine::Node* cell = historyObj.item()) {
    std::erase_if(historyItemList, [cell](const HistoryItem& item) { return item.item() == cell; });
    cell->destroy();
  }
  // Cleared so that nothing refers to the destroyed cell. The count in updateNoWorkImage comes
  // after the removal, so deleting the last work brings up the friendly picture.
  historyObj = HistoryItem();
  updateNoWorkImage();
  HideHistoryPop();
}

}  // namespace Pelanor
