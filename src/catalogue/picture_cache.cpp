/*
 * Decides whether a picture is read from its copy in the data folder or from the catalogue root,
 * and maintains the key list behind that choice. Choosing an address consults only the list, never
 * the disk, so list and files have to be kept in step here. Both public writers end in store,
 * which writes the copy and then lists its key; forget takes back both, key first. The list
 * belongs to the config, so a change is made on a local vector and set back whole.
 */
#include "catalogue/picture_cache.h"

#include <algorithm>

#include "platform/io/data_files.h"

namespace Pelanor {

namespace {

const char* remoteSuffix(CacheKind kind) {
  switch (kind) {
    case CacheKind::Line: return "_line.png";
    case CacheKind::Color: return "_color.png";
    case CacheKind::Svg: return "_svg.svg";
  }
  return "";
}

bool contains(const std::vector<std::string>& list, const std::string& key) {
  return std::find(list.begin(), list.end(), key) != list.end();
}

}  // namespace

std::string PictureCache::rootAddress(const std::string& root, const std::string& folder, const std::string& name,
                                      CacheKind kind) {
  return root + "/" + folder + "/" + name + remoteSuffix(kind);
}

std::string PictureCache::copyAddress(const std::string& folder, const std::string& name, CacheKind kind) const {
  return paths_.dataUrl(cacheFileName(folder, name, kind));
}

bool PictureCache::isListed(const std::string& folder, const std::string& name, CacheKind kind) const {
  return contains(config_.cacheToLocal(), cacheKey(folder, name, kind));
}

std::string PictureCache::sourceAddress(const std::string& root, const std::string& folder, const std::string& name,
                                        CacheKind kind) const {
  return isListed(folder, name, kind) ? copyAddress(folder, name, kind) : rootAddress(root, folder, name, kind);
}

bool PictureCache::storeImage(const std::string& folder, const std::string& name, CacheKind kind,
                              const engine::DecodedImage& image, std::string* error,
                              std::span<const uint8_t> asFetched) {
  // Bytes as fetched take precedence: image is then not looked at, and nothing is encoded again.
  // An empty span selects the PNG path.
  if (!asFetched.empty()) return store(folder, name, kind, std::string(asFetched.begin(), asFetched.end()), error);
  const auto png = engine::encodePngRgba(image.pixels, image.width, image.height);
  if (!png.ok) {
    if (error) *error = png.error;
    return false;
  }
  return store(folder, name, kind, std::string(png.bytes.begin(), png.bytes.end()), error);
}

bool PictureCache::storeText(const std::string& folder, const std::string& name, CacheKind kind,
                             const std::string& text, std::string* error) {
  return store(folder, name, kind, text, error);
}

bool PictureCache::store(const std::string& folder, const std::string& name, CacheKind kind, const std::string& bytes,
                         std::string* error) {
  // Tested before a path is built from the names; a refusal leaves both disk and list untouched.
  if (!engine::isSafeName(folder) || !engine::isSafeName(name)) {
    if (error) *error = "\"" + folder + "\" / \"" + name + "\" cannot name a file in the data folder";
    return false;
  }
  // The copy first: a key is listed only once its file is in place.
  if (!engine::writeFileAtomic(paths_.dataFile(cacheFileName(folder, name, kind)), std::string_view(bytes), error))
    return false;
  list(cacheKey(folder, name, kind));
  return true;
}

void PictureCache::list(const std::string& key) {
  auto keys = config_.cacheToLocal();
  // Storing a picture again replaces its file but must not add a second entry, and the config is
  // not set for nothing.
  if (contains(keys, key)) return;
  keys.push_back(key);
  config_.setCacheToLocal(keys);
}

void PictureCache::forget(const std::string& folder, const std::string& name, CacheKind kind) {
  auto keys = config_.cacheToLocal();
  // Every equal key goes, and the count tells whether the config needs setting at all.
  const auto removed = std::erase(keys, cacheKey(folder, name, kind));
  if (removed > 0) config_.setCacheToLocal(keys);
  // The name test guards only the file; the key is dropped whatever the names are, and the file is
  // deleted even if no key was listed.
  if (engine::isSafeName(folder) && engine::isSafeName(name))
    engine::deleteFile(paths_.dataFile(cacheFileName(folder, name, kind)));
}

}  // namespace Pelanor
