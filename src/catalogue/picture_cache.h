// PictureCache: the flat cache of picture files in the data folder and its list "cacheToLocal".
// A file is read from its copy when its cache key is listed, otherwise from the catalogue root;
// after a good read from the root the copy is written and then its key listed.
//
// IMPORTANT: folder and picture names must pass engine::isSafeName; the cache refuses others, so
// no copy is ever written outside the data folder.
#pragma once

#include <span>
#include <string>

#include "platform/core/paths.h"
#include "platform/io/image_codec.h"
#include "shell/keys.h"
#include "shell/pelanor_config.h"

namespace Pelanor {

class PictureCache {
 public:
  PictureCache(const engine::Paths& paths, Config& config = Config::sharedConfig())
      : paths_(paths), config_(config) {}

  // The catalogue file's address: root + "/" + folder + "/" + name + "_line.png" (or "_color.png", "_svg.svg").
  static std::string rootAddress(const std::string& root, const std::string& folder, const std::string& name,
                                 CacheKind kind);
  // "file:///" + data folder + "/" + the copy's name.
  std::string copyAddress(const std::string& folder, const std::string& name, CacheKind kind) const;
  bool isListed(const std::string& folder, const std::string& name, CacheKind kind) const;
  // The copy's address when listed, else the root address.
  std::string sourceAddress(const std::string& root, const std::string& folder, const std::string& name,
                            CacheKind kind) const;

  // Writes the copy (the file as fetched; re-encoded as PNG when that is not at hand), replacing any
  // file of that name, then lists its key if absent. False with *error set when the names are
  // unsafe or the copy cannot be written; the list is then left alone, so the next read goes to the
  // root again.
  bool storeImage(const std::string& folder, const std::string& name, CacheKind kind,
                  const engine::DecodedImage& image, std::string* error = nullptr,
                  std::span<const uint8_t> asFetched = {});
  // The same for the SVG text, written exactly as received.
  bool storeText(const std::string& folder, const std::string& name, CacheKind kind, const std::string& text,
                 std::string* error = nullptr);
  // Drops one key from the list and deletes its copy (a listed copy that cannot be read any more),
  // so the next read goes to the root.
  void forget(const std::string& folder, const std::string& name, CacheKind kind);

 private:
  bool store(const std::string& folder, const std::string& name, CacheKind kind, const std::string& bytes,
             std::string* error);
  void list(const std::string& key);

  const engine::Paths& paths_;
  Config& config_;
};

}  // namespace Pelanor
