// BtnImagesAsset: a button's two pictures, selected (sprite_on) and normal (sprite_off), filed by the
// button's name. The sets are records in the built-in resources folder "btnImagesAssetFolder", one
// JSON file each: {"btnName": "Fill", "sprite_on": "modes/fill_on", "sprite_off": "modes/fill_off"}
// with sprite paths of the resources folder.
#pragma once

#include <map>
#include <memory>
#include <string>

namespace engine {
class Engine;
struct Sprite;
}  // namespace engine

struct BtnImagesAsset {
  std::string btnName;
  std::shared_ptr<engine::Sprite> sprite_on, sprite_off;
};

// Every set of the folder under its btnName, files in name order. A file that is not a set, names
// a picture that does not load, or repeats an earlier name is logged and skipped.
std::map<std::string, BtnImagesAsset> loadBtnImagesAssets(engine::Engine& engine,
                                                          const std::string& folder = "btnImagesAssetFolder");
