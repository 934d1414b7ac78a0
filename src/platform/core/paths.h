// Where things live: the installed assets folder, the built-in resources folder and the writable data folder.
#pragma once

#include <string>

namespace engine {

struct Paths {
  std::string assets;     // read-only picture catalogue installed with the app
  std::string resources;  // built-in resources loaded by path
  std::string data;       // writable per-app folder
  std::string pictures;   // where drawings kept for the parents go (outside the app's own folders)

  // "file:///…" address of a file in the data folder; that is how the game reads its own copies.
  std::string dataUrl(const std::string& fileName) const;
  std::string dataFile(const std::string& fileName) const { return data + "/" + fileName; }
  // "file:///…" root of the assets folder, ending in "/".
  std::string assetsUrl() const;

  // $XDG_DATA_HOME/glimmerby, else ~/.local/share/glimmerby.
  static std::string defaultDataFolder();
  // $XDG_PICTURES_DIR/Glimmerby, else ~/Pictures/Glimmerby.
  static std::string defaultPicturesFolder();
  // The folder holding the running program ("" when the system cannot say).
  static std::string executableFolder();
  // Creates the folder and its parents; false when that fails.
  static bool ensureFolder(const std::string& path);
};

std::string fileUrl(const std::string& absoluteOrRelativePath);

}  // namespace engine
