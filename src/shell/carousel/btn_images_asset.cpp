/*
 * Reads a folder of JSON records into a map from button name to loaded pictures. Each record is
 * checked for its three texts, then for a name already filed, then for pictures that load; the
 * first check it fails skips it.
 */
#include "shell/carousel/btn_images_asset.h"

#include "platform/core/engine.h"
#include "platform/render/sprite.h"

namespace {

// A number or null under the key counts as missing, but an empty string passes, so the caller
// tests the name for emptiness itself.
std::optional<std::string> textField(const nlohmann::json& j, const char* key) {
  if (!j.is_object()) return std::nullopt;
  auto it = j.find(key);
  if (it == j.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

}  // namespace

std::map<std::string, BtnImagesAsset> loadBtnImagesAssets(engine::Engine& engine, const std::string& folder) {
  std::map<std::string, BtnImagesAsset> sets;
  engine::Resources& res = engine.resources();
  const std::vector<std::string> records = res.list(folder, ".json");
  if (records.empty()) engine.log().line("no button image sets in \"" + folder + "\"");
  for (const std::string& path : records) {
    const auto json = res.loadRecord(path);
    const auto name = json ? textField(*json, "btnName") : std::nullopt;
    const auto on = json ? textField(*json, "sprite_on") : std::nullopt;
    const auto off = json ? textField(*json, "sprite_off") : std::nullopt;
    if (!name || name->empty() || !on || !off) {
      engine.log().line("\"" + path + "\" is not a button image set");
      continue;
    }
    // A name is taken once its set is filed below, so a record whose pictures fail leaves it free
    // for a later file.
    if (sets.count(*name)) {
      engine.log().line("\"" + path + "\" repeats the button image set " + *name + "; the first stays");
      continue;
    }
    BtnImagesAsset set{*name, res.load<engine::Sprite>(*on), res.load<engine::Sprite>(*off)};
    if (!set.sprite_on || !set.sprite_off) {
      engine.log().line("\"" + path + "\": a picture of " + *name + " does not load");
      continue;
    }
    sets.emplace(*name, std::move(set));
  }
  return sets;
}
