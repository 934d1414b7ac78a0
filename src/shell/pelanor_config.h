// The colouring side's shared state: what one screen hands the next, the drawing constants, the
// palette, and the string lists kept in the preference store (read → change → write, never cached).
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "shell/modes.h"
#include "shell/palette.h"
#include "shell/pref_store.h"

namespace Pelanor {

class Config {
 public:
  // assetsFolder: the platform's path of the read-only assets folder, used in the default addresses.
  // store: where the list operations read and write; not owned. Without one, reads give the
  // "absent" answers and writes are dropped.
  explicit Config(const std::string& assetsFolder = "", PrefStore* store = nullptr);

  // The one instance of the run, made on first use and never replaced.
  static Config& sharedConfig();

  // A new run on this instance (app start-up, each test game): every assignable field back to its
  // initial value with this assets folder, and this store attached. References to the fields stay valid.
  void startRun(const std::string& assetsFolder, PrefStore* store);
  void attachStore(PrefStore* store) { store_ = store; }
  PrefStore* store() const { return store_; }

  // --- Fields, in declaration order. "const" ones are fixed when the object is made.
  const Palette ColorDict;
  GameMode Mode = GameMode::Fill;                      // the colouring page resets it to Fill on open
  FreeDrawMode curFreeDrawMode = FreeDrawMode::Color;  // the free-drawing screen's pen
  engine::Color32 currentColor{0, 0, 255, 255};        // opaque blue until a colour is chosen
  std::optional<std::string> assetsPath;               // catalogue root; none until the probe finishes
  std::string ImageUrl;                                // assets folder + "/zwfolder/zw01_color.png"
  std::string svgUrl;                                  // assets folder + "/zwfolder/zw01_svg.svg"
  std::optional<std::string> lastAlbum;                // album key last listed by the browser
  std::optional<std::string> lastAssetsPath;           // root that album was listed from
  bool isBackFromGamePlay = false;  // set on opening the colouring page, cleared by home
  bool isSaveNewTexture = false;    // set after a save, cleared on opening the colouring page and by home
  bool isNewTexture = false;        // true: a catalogue picture; false: reopening a saved work
  int historyIndex = 0;             // index of the work being edited
  int Width = 1024;                 // current picture size in pixels, from its colour map
  int Height = 1024;
  std::string albumFolder = "zwfolder";
  std::string textureName = "zw01";
  float lineWidth = 15.0f;          // the width slider; glow and sketch set 15 on open
  float minPointDistance = 4.0f;    // glow and sketch set 3 on open, and nothing sets it back
  const int maxFillPerImage = 16;
  BrushType brushType = BrushType::solid;
  const int InterpolationRatio = 4;  // smoothed points per recorded point; 1: no smoothing
  bool isPenAndStickerLoaded = false;
  const std::string s_listSeparator = "\n";
  const std::string s_historyImages = "history_images";
  const std::string s_cacheToLocal = "cacheToLocal";

  // --- Preference store operations
  // "" when absent.
  std::string GetString(const std::string& key) const;
  void SetString(const std::string& key, const std::string& value);
  // A fresh decoded copy every call; an absent key is an empty list.
  std::vector<std::string> GetStringList(const std::string& key) const;
  // None (a missing list) leaves the stored text as it is.
  void SetStringList(const std::string& key, const std::optional<std::vector<std::string>>& list);
  // 0 when absent.
  int GetHistoryIndex(const std::string& key) const;
  void SetHistoryIndex(const std::string& key, int value);

  // The writes that body makes land together or not at all (false: they did not land).
  bool writeTogether(const std::function<void()>& body);

  // The cache list and the works list.
  std::vector<std::string> cacheToLocal() const { return GetStringList(s_cacheToLocal); }
  void setCacheToLocal(const std::optional<std::vector<std::string>>& list) { SetStringList(s_cacheToLocal, list); }
  std::vector<std::string> HistoryImages() const { return GetStringList(s_historyImages); }
  void setHistoryImages(const std::optional<std::vector<std::string>>& list) { SetStringList(s_historyImages, list); }

  // Forgets the cache list: every copied picture file counts as not cached (the files stay).
  void DeleteLocalData();

 private:
  PrefStore* store_ = nullptr;
};

// Every field under its own name, for replay dumps (the palette as its entry count).
nlohmann::json dumpConfig(const Config& config = Config::sharedConfig());

}  // namespace Pelanor
