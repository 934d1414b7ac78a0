/*
 * Sets up and resets the shared state, and passes the list and counter operations on to the
 * attached preference store. Lists travel as one string, encoded and decoded with s_listSeparator
 * on each access. The shared instance begins without a store, so startRun or attachStore must come
 * before anything that should persist.
 */
#include "shell/pelanor_config.h"

#include <nlohmann/json.hpp>

#include "shell/string_list.h"

namespace Pelanor {

Config::Config(const std::string& assetsFolder, PrefStore* store)
    : ColorDict(Palette::standard()),
      ImageUrl(assetsFolder + "/zwfolder/zw01_color.png"),
      svgUrl(assetsFolder + "/zwfolder/zw01_svg.svg"),
      store_(store) {}

Config& Config::sharedConfig() {
  // Built with the default arguments, so until startRun the default addresses lack a folder:
  // "/zwfolder/zw01_color.png".
  static Config instance;
  return instance;
}

void Config::startRun(const std::string& assetsFolder, PrefStore* store) {
  // The const members rule out assigning a whole Config, so a fresh one supplies the initial
  // values and they are copied one by one. A new assignable field needs its own line here, or it
  // keeps the previous run's value.
  const Config fresh(assetsFolder, store);
  Mode = fresh.Mode;
  curFreeDrawMode = fresh.curFreeDrawMode;
  currentColor = fresh.currentColor;
  assetsPath = fresh.assetsPath;
  ImageUrl = fresh.ImageUrl;
  svgUrl = fresh.svgUrl;
  lastAlbum = fresh.lastAlbum;
  lastAssetsPath = fresh.lastAssetsPath;
  isBackFromGamePlay = fresh.isBackFromGamePlay;
  isSaveNewTexture = fresh.isSaveNewTexture;
  isNewTexture = fresh.isNewTexture;
  historyIndex = fresh.historyIndex;
  Width = fresh.Width;
  Height = fresh.Height;
  albumFolder = fresh.albumFolder;
  textureName = fresh.textureName;
  lineWidth = fresh.lineWidth;
  minPointDistance = fresh.minPointDistance;
  brushType = fresh.brushType;
  isPenAndStickerLoaded = fresh.isPenAndStickerLoaded;
  store_ = store;
}

std::string Config::GetString(const std::string& key) const {
  return store_ ? store_->getString(key, "") : std::string();
}

void Config::SetString(const std::string& key, const std::string& value) {
  if (store_) store_->setString(key, value);
}

std::vector<std::string> Config::GetStringList(const std::string& key) const {
  return decodeStringList(GetString(key), s_listSeparator);
}

void Config::SetStringList(const std::string& key, const std::optional<std::vector<std::string>>& list) {
  // An empty list is not a missing one: it goes on to be encoded and written over the stored text.
  if (!list) return;
  SetString(key, encodeStringList(*list, s_listSeparator));
}

int Config::GetHistoryIndex(const std::string& key) const { return store_ ? store_->getInt(key, 0) : 0; }

void Config::SetHistoryIndex(const std::string& key, int value) {
  if (store_) store_->setInt(key, value);
}

bool Config::writeTogether(const std::function<void()>& body) {
  // Without a store, body is not run at all, so anything else it would have done is skipped too.
  if (!store_) return false;
  return store_->writeTogether(body);
}

void Config::DeleteLocalData() {
  // Only this key goes; the works list and the work counters stay.
  if (store_) store_->deleteKey(s_cacheToLocal);
}

nlohmann::json dumpConfig(const Config& c) {
  // Keeps an unset path (null) distinct from an empty one ("").
  auto orNull = [](const std::optional<std::string>& s) { return s ? nlohmann::json(*s) : nlohmann::json(nullptr); };
  const auto& col = c.currentColor;
  // Pairs led by a string make nlohmann build an object, while the four colour numbers become an
  // array: [0, 0, 255, 255] at the start of a run.
  return nlohmann::json{
      {"ColorDict", c.ColorDict.size()},
      {"Mode", toString(c.Mode)},
      {"curFreeDrawMode", toString(c.curFreeDrawMode)},
      {"currentColor", {col.r, col.g, col.b, col.a}},
      {"assetsPath", orNull(c.assetsPath)},
      {"ImageUrl", c.ImageUrl},
      {"svgUrl", c.svgUrl},
      {"lastAlbum", orNull(c.lastAlbum)},
      {"lastAssetsPath", orNull(c.lastAssetsPath)},
      {"isBackFromGamePlay", c.isBackFromGamePlay},
      {"isSaveNewTexture", c.isSaveNewTexture},
      {"isNewTexture", c.isNewTexture},
      {"historyIndex", c.historyIndex},
      {"Width", c.Width},
      {"Height", c.Height},
      {"albumFolder", c.albumFolder},
      {"textureName", c.textureName},
      {"lineWidth", c.lineWidth},
      {"minPointDistance", c.minPointDistance},
      {"maxFillPerImage", c.maxFillPerImage},
      {"brushType", toString(c.brushType)},
      {"InterpolationRatio", c.InterpolationRatio},
      {"isPenAndStickerLoaded", c.isPenAndStickerLoaded},
      {"s_listSeparator", c.s_listSeparator},
      {"s_historyImages", c.s_historyImages},
      {"s_cacheToLocal", c.s_cacheToLocal},
  };
}

}  // namespace Pelanor
