/*
 * Shows the albums as buttons and fills a grid with the line images of the chosen one. LoadAlbum
 * settles on a root and has listAlbums build the buttons; a press starts LoadTextures, which
 * fetches the picture list and its images and passes them to placePictureCell. The loaders are
 * coroutines, so members can change across each co_await, and listingSerial_ lets a newer listing
 * retire an older one. Grid cells are reused from album to album.
 */
#include "catalogue/catalogue_browser.h"

#include <deque>

#include "platform/core/fields.h"

#include "catalogue/catalogue_json.h"
#include "catalogue/catalogue_limits.h"
#include "catalogue/catalogue_root.h"
#include "catalogue/picture_cache.h"
#include "platform/core/engine.h"
#include "platform/core/fields.h"
#include "platform/io/fetcher.h"
#include "platform/render/raw_image.h"
#include "shell/keys.h"
#include "shell/pelanor_config.h"
#include "shell/sound/sound_manager.h"

namespace Pelanor {

namespace {

// A picture's line image: the copy in the data folder when the cache lists one, else the root's.
std::string lineImageAddress(const PictureCache& cache, const std::string& root, const std::string& folder,
                             const std::string& name) {
  return cache.isListed(folder, name, CacheKind::Line) ? cache.copyAddress(folder, name, CacheKind::Line)
                                                       : PictureCache::rootAddress(root, folder, name, CacheKind::Line);
}

// A line image fetched from the root is copied into the data folder, so it is read from there next.
void keepCopy(engine::Engine& e, PictureCache& cache, const std::string& folder, const std::string& name,
              const engine::FetchedImage& line) {
  std::string error;
  // A failed copy is only logged: the caller already has the image in memory and carries on with
  // it.
  if (!cache.storeImage(folder, name, CacheKind::Line, line.image, &error, line.encoded))
    e.log().line("CatalogueBrowser: the line image of " + pictureKey(folder, name) + " is not cached: " + error);
}

}  // namespace

// The qualified name selects the free function; without it, lookup would stop at this method.
engine::Routine CatalogueBrowser::GetAssetsPath() { return Pelanor::GetAssetsPath(*engine()); }

// Lists albums once or twice, then reopens the last album when the child returns from colouring.
// The early listing of installed albums happens only while no root is known and a content server
// is set.
engine::Routine CatalogueBrowser::LoadAlbum() {
  engine::Engine& e = *engine();
  const std::string installed = assetsFolderRoot(e.paths());
  std::string shown;  // the root whose albums are on the buttons
  if (!Config::sharedConfig().assetsPath && !e.settings().contentServer.empty()) {
    // The first probe of a run can take seconds on a slow or silent server: the installed albums
    // show meanwhile, and the server's replace them when it answers.
    bool listed = false;
    co_await listAlbums(installed, false, &listed);
    if (listed) {
      shown = installed;
      installedShown_ = true;
    }
  }
  co_await waitForAssetsPath();
  // Relies on waitForAssetsPath finishing only once the path is set, since the optional is
  // dereferenced unchecked.
  const std::string root = *Config::sharedConfig().assetsPath;
  // Nothing is listed again when the root found is the installed one already on the buttons. If a
  // second listing fails, shown is not empty, so the routine goes on with the installed albums.
  if (root != shown) {
    bool listed = false;
    co_await listAlbums(root, !shown.empty(), &listed);
    if (!listed && shown.empty()) co_return;
  }

  const Config& config = Config::sharedConfig();
  if (config.lastAlbum && config.lastAssetsPath && config.isBackFromGamePlay)
    startRoutine(LoadTextures(*config.lastAlbum, *config.lastAssetsPath, true));
  else if (config.isBackFromGamePlay)
    setLoadingCover(false);  // the works list leaves the cover to a reopened album: there is none
}

// Satisfied by whichever comes first, so waiters need not sit through a slow server once the
// installed albums are up.
engine::WaitAwaiter CatalogueBrowser::waitForRoot() {
  return engine::until([this] { return Config::sharedConfig().assetsPath.has_value() || installedShown_; });
}

// replacing says that albums are already on screen, so a failure is logged and they stay. *listed
// is written only at full success: the caller sets it to false beforehand and must keep it alive
// until the routine ends.
engine::Routine CatalogueBrowser::listAlbums(std::string root, bool replacing, bool* listed) {
  engine::Engine& e = *engine();
  auto* fetcher = e.service<engine::Fetcher>();
  engine::FetchedText file;
  if (fetcher) file = co_await fetcher->fetchText(root + "/Album.json");
  else file.error = "no fetcher";
  if (!file.ok || !file.error.empty()) {
    // With the installed albums already shown, the child keeps them.
    if (!replacing) albumListFailed();
    else e.log().line("加载Album失败");
    co_return;
  }
  co_await engine::endOfFrame();

  const auto albums = parseAlbumList(file.text, e.log());
  if (!albums) {
    if (!replacing) albumListFailed();
    else e.log().line("加载Album失败");
    co_return;
  }
  // The old buttons go only after the new list has parsed, so a failed fetch or an unreadable list
  // leaves them in place. A button destroyed elsewhere yields null and is skipped.
  for (auto& [key, button] : dict_AlbumBtn)
    if (engine::Button* b = button.get()) b->node()->destroy();
  dict_Album.clear();
  dict_AlbumBtn.clear();
  for (const Album& album : *albums) {
    dict_Album[album.name()] = album;
    engine::Button* button = createAlbumButton(album, root);
    if (!button) {
      e.log().line("CatalogueBrowser: album \"" + engine::quoted(album.name()) + "\" has no button and is left out");
      continue;
    }
    dict_AlbumBtn[album.name()] = button;
    // The handler holds copies of the name and root, because the button outlives both this loop
    // and the routine.
    button->onClick.add<CatalogueBrowser>(this, kAlbumOperation, album.name(),
                                          [key = album.name(), root](CatalogueBrowser& b) { b.pressAlbum(key, root); });
  }
  adaptAlbumButtons();
  *listed = true;
}

void CatalogueBrowser::albumListFailed() {
  engine()->log().line("加载Album失败");
  // Back from the colouring page no listing follows to lift the cover.
  if (Config::sharedConfig().isBackFromGamePlay) setLoadingCover(false);
}

// A listing still running is not stopped here; LoadTextures raises the serial, and the older one
// quits at its next check.
void CatalogueBrowser::pressAlbum(const std::string& albumKey, const std::string& root) {
  if (auto* sound = SoundManager::instance.get()) sound->PlayBtnSound();
  startRoutine(LoadTextures(albumKey, root, true));
}

// The arguments are taken by value because the routine resumes after its caller has returned.
engine::Routine CatalogueBrowser::LoadTextures(std::string albumKey, std::string root, bool showLoading) {
  engine::Engine& e = *engine();
  // Each call takes a new number. If listing 4 is waiting when an album is pressed, listingSerial_
  // becomes 5 and listing 4 finds itself outdated when it resumes.
  const uint64_t serial = ++listingSerial_;
  listingRunning_ = true;
  const auto current = [this, serial] { return serial == listingSerial_; };
  const auto finish = [this] {
    listingRunning_ = false;
    setLoadingCover(false);
  };

  const auto found = dict_Album.find(albumKey);
  if (found == dict_Album.end()) {
    e.log().line("CatalogueBrowser: no album \"" + engine::quoted(albumKey) + "\" in the album list");
    finish();
    co_return;
  }
  // A copy, not a reference: listAlbums may clear dict_Album while this routine waits.
  const Album album = found->second;
  prepareAlbumView(album, showLoading);

  auto* fetcher = e.service<engine::Fetcher>();
  const std::string listUrl = root + "/" + album.folder() + "/images.json";
  engine::FetchedText list;
  if (fetcher) list = co_await fetcher->fetchText(listUrl);
  else list.error = "no fetcher";
  // An outdated listing leaves without finish(), because the cover and listingRunning_ now belong
  // to the newer one.
  if (!current()) co_return;
  if (!list.ok || !list.error.empty()) {
    e.log().line("加载texttureFolderUrl失败\n" + listUrl + "\n" + list.error);
    finish();
    co_return;
  }
  const auto pictures = parsePictureList(list.text, e.log());
  if (!pictures) {
    finish();
    co_return;
  }

  PictureCache cache(e.paths());
  // cached records where the request was sent, which later decides between forgetting a bad copy
  // and storing a new one.
  struct Pending {
    std::string name, address;
    bool cached;
    engine::detail::FetchAwaiter<engine::FetchedImage> fetch;
  };
  // A few line images are out at once; they are placed in list order as each arrives.
  std::deque<Pending> pending;
  // next counts pictures requested, placed counts cells filled. If the second of 5 pictures fails,
  // next ends at 5 and placed at 4, and the third picture takes the second cell, so the grid has
  // no gap.
  size_t next = 0, placed = 0;
  // fetcher cannot be null from here on: without one, list.error was set and the routine has
  // returned.
  const auto request = [&](const std::string& name) {
    const bool cached = cache.isListed(album.folder(), name, CacheKind::Line);
    const std::string address = lineImageAddress(cache, root, album.folder(), name);
    pending.push_back({name, address, cached, fetcher->fetchImage(address, limits::kLineImageTimeoutSeconds)});
  };
  while (next < pictures->size() || !pending.empty()) {
    while (next < pictures->size() && pending.size() < limits::kParallelLineImages) request((*pictures)[next++]);
    // Waits for the oldest request even if a later one is ready, which keeps list order. Taking it
    // off the queue makes room for another request on the next pass.
    Pending p = std::move(pending.front());
    pending.pop_front();
    engine::FetchedImage line = co_await p.fetch;
    if (!current()) co_return;
    const std::string& name = p.name;
    if (!line.ok || !line.error.empty() || line.image.width <= 0 || line.image.height <= 0) {
      e.log().line("加载texture失败:" + p.address);
      // A listed copy that cannot be read is fetched from the root next time.
      if (p.cached) cache.forget(album.folder(), name, CacheKind::Line);
      continue;
    }
    auto texture = std::make_shared<engine::Texture>(line.image.width, line.image.height, line.image.pixels);
    // When no cell could be made, placed stays put and the image is not copied to the data folder.
    if (!placePictureCell(placed, album, name, std::move(texture))) continue;
    if (!p.cached) keepCopy(e, cache, album.folder(), name, line);
    ++placed;
  }
  trimPictureCells(placed);

  // Remembered only once the listing has run to its end, so a failed or outdated one does not
  // change which album LoadAlbum reopens. Single images that failed do not prevent it.
  Config& config = Config::sharedConfig();
  config.lastAlbum = albumKey;
  config.lastAssetsPath = root;
  finish();
}

// Reuses the cell at index, rebuilds it if its node is gone, or appends a new one. index must not
// exceed the list size; LoadTextures ensures this by counting up from 0 one placed cell at a time.
// Returns false only when the template or the grid is missing.
bool CatalogueBrowser::placePictureCell(size_t index, const Album& album, const std::string& pictureName,
                                        std::shared_ptr<engine::Texture> image) {
  engine::Engine& e = *engine();
  const std::string key = pictureKey(album.folder(), pictureName);
  engine::Node* cell = index < textureItemList.size() ? textureItemList[index].item() : nullptr;
  if (cell) {
    textureItemList[index].setName(key);
  } else {
    const engine::Node* original = textureItem.get();
    engine::Node* parent = textureItemParent.get();
    if (!original || !parent) {
      e.log().line("CatalogueBrowser: no picture cell template or grid; " + key + " is not shown");
      return false;
    }
    cell = e.instantiate(*original, parent);
    cell->setActive(true);
    if (index < textureItemList.size()) {
      // The old cell was destroyed from outside: the new one takes its place in the grid.
      if (engine::Node* next = index + 1 < textureItemList.size() ? textureItemList[index + 1].item() : nullptr)
        cell->setSiblingIndex(next->siblingIndex());
      textureItemList[index] = TextureItem(key, cell);
    } else {
      textureItemList.emplace_back(key, cell);
    }
  }
  if (engine::Node* line = cell->find("mask/line"))
    if (auto* raw = line->get<engine::RawImage>()) raw->texture = std::move(image);
  if (auto* button = cell->get<engine::Button>()) {
    // A reused cell still carries the handler of its former picture, so that goes first; otherwise
    // the old handler would remain beside the new one.
    button->onClick.remove(kPictureOperation);
    button->onClick.add<CatalogueBrowser>(
        this, kPictureOperation, key,
        [album, pictureName](CatalogueBrowser& b) { b.onPictureCellPressed(album, pictureName); });
  }
  // Comes last, so the hook sees the cell with its name, image and handler in place.
  onPictureCellShown(textureItemList[index]);
  return true;
}

// Removes what a longer album left behind: with 12 cells and a count of 8, cells 8 to 11 go. The
// nodes are destroyed before resize drops the entries through which they are reached.
void CatalogueBrowser::trimPictureCells(size_t count) {
  for (size_t i = count; i < textureItemList.size(); ++i)
    if (engine::Node* cell = textureItemList[i].item()) cell->destroy();
  if (textureItemList.size() > count) textureItemList.resize(count);
}

// Null means that the template or parent is missing, or that the copy has no Button; listAlbums
// then logs the album and moves on.
engine::Button* CatalogueBrowser::createAlbumButton(const Album&, const std::string&) {
  const engine::Node* original = albumItem.get();
  engine::Node* parent = albumItemParent.get();
  if (!original || !parent) return nullptr;
  engine::Node* copy = engine()->instantiate(*original, parent);
  copy->setActive(true);
  return copy->get<engine::Button>();
}

// Fetches an album's first picture for its button. It leaves listingSerial_ and the cover alone,
// so it can run beside a listing. arrived is called at most once, after two fetches, and not at
// all on failure or for an empty album.
engine::Routine CatalogueBrowser::firstLineImage(Album album, std::string root,
                                                 std::function<void(std::shared_ptr<engine::Texture>)> arrived) {
  engine::Engine& e = *engine();
  auto* fetcher = e.service<engine::Fetcher>();
  if (!fetcher) co_return;
  const std::string listUrl = root + "/" + album.folder() + "/images.json";
  const engine::FetchedText list = co_await fetcher->fetchText(listUrl);
  if (!list.ok || !list.error.empty()) {
    e.log().line("CatalogueBrowser: no picture for the button of album \"" + engine::quoted(album.name()) + "\": " +
                 listUrl + ": " + list.error);
    co_return;
  }
  const auto pictures = parsePictureList(list.text, e.log());
  if (!pictures || pictures->empty()) co_return;
  // Refers into pictures, which lives in the coroutine frame and so stays valid across the fetch
  // below.
  const std::string& first = pictures->front();
  PictureCache cache(e.paths());
  const bool cached = cache.isListed(album.folder(), first, CacheKind::Line);
  const std::string address = lineImageAddress(cache, root, album.folder(), first);
  const engine::FetchedImage line = co_await fetcher->fetchImage(address, limits::kLineImageTimeoutSeconds);
  if (!line.ok || !line.error.empty() || line.image.width <= 0 || line.image.height <= 0) {
    e.log().line("CatalogueBrowser: no picture for the button of album \"" + engine::quoted(album.name()) + "\": " +
                 address + ": " + line.error);
    co_return;
  }
  if (!cached) keepCopy(e, cache, album.folder(), first, line);  // the album's listing reads it from there
  if (arrived) arrived(std::make_shared<engine::Texture>(line.image.width, line.image.height, line.image.pixels));
}

// With showLoading false this also hides a cover that is already up.
void CatalogueBrowser::prepareAlbumView(const Album&, bool showLoading) { setLoadingCover(showLoading); }

void CatalogueBrowser::setLoadingCover(bool shown) {
  if (engine::Node* cover = loading.get()) cover->setActive(shown);
}

void CatalogueBrowser::fields(engine::Fields& f) {
  f("albumItem", albumItem)("albumItemParent", albumItemParent)("textureItem", textureItem)
   ("textureItemParent", textureItemParent)("loading", loading);
  // Albums need their own writer. The map key is left out because listAlbums uses the album name
  // as the key.
  f("dict_Album", dict_Album, [](const auto& albums) {
    auto out = nlohmann::json::array();
    for (const auto& [key, album] : albums) out.push_back({{"name", album.name()}, {"folder", album.folder()}});
    return out;
  });
  f("dict_AlbumBtn", dict_AlbumBtn)("textureItemList", textureItemList);
}



}  // namespace Pelanor
