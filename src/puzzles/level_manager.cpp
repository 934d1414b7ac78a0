/*
 * Looks up puzzle levels by album and level without ever indexing outside the lists. Both kinds of
 * album share the same templates, which bring each index into range through clampIndex and answer
 * nullptr or 0 where there is nothing to choose from.
 */
#include "puzzles/level_manager.h"

#include "platform/core/engine.h"
#include "platform/core/fields.h"

namespace Tessaro {

int clampIndex(engine::Engine* engine, const char* what, int index, int count) {
  if (count <= 0) return 0;
  // With a count of 10, index 12 becomes 9 and −1 becomes 0. A null engine gives the same result
  // without the log line.
  const int inRange = index < 0 ? 0 : index >= count ? count - 1 : index;
  if (inRange != index && engine)
    engine->log().line(std::string(what) + " " + std::to_string(index) + " is outside the catalogue (0 to " +
                       std::to_string(count - 1) + "): using " + std::to_string(inRange));
  return inRange;
}

namespace {

template <class Album>
auto* levelOf(engine::Engine* e, const std::vector<Album>& albums, int album, int level) {
  using Level = typename decltype(Album::Levels)::value_type;
  // Needed before clampIndex, which returns 0 for an empty list, and there is no element 0 to
  // read.
  if (albums.empty()) return static_cast<const Level*>(nullptr);
  const auto& levels = albums[size_t(clampIndex(e, "album", album, int(albums.size())))].Levels;
  // An empty album gives nullptr; no other album is tried.
  if (levels.empty()) return static_cast<const Level*>(nullptr);
  // Points into the album's own vector, so it must not be kept across a change to the lists.
  return &levels[size_t(clampIndex(e, "level", level, int(levels.size())))];
}

template <class Album>
int countOf(engine::Engine* e, const std::vector<Album>& albums, int album) {
  if (albums.empty()) return 0;
  return int(albums[size_t(clampIndex(e, "album", album, int(albums.size())))].Levels.size());
}

}  // namespace

const CBLevel* LevelManager::colorBlockLevel(int album, int level) const {
  return levelOf(engine(), ColorBlockAlbums, album, level);
}
const ClassicLevel* LevelManager::classicLevel(int album, int level) const {
  return levelOf(engine(), ClassicAlbums, album, level);
}
int LevelManager::classicLevelCount(int album) const { return countOf(engine(), ClassicAlbums, album); }
int LevelManager::colorBlockLevelCount(int album) const { return countOf(engine(), ColorBlockAlbums, album); }

void CBLevel::fields(engine::Fields& f) { f("Name", Name)("PrefabWithParts", PrefabWithParts); }
void AlbumCB::fields(engine::Fields& f) { f("Levels", Levels); }

void LevelManager::fields(engine::Fields& f) {
  Controller::fields(f);
  // Levels per album, in the dump.
  f("ColorBlockAlbums", ColorBlockAlbums, [](const std::vector<AlbumCB>& albums) {
     nlohmann::json a = nlohmann::json::array();
     for (auto& album : albums) a.push_back(album.Levels.size());
     return a;
   })("ClassicAlbums", ClassicAlbums, [](const std::vector<AlbumClassic>& albums) {
     nlohmann::json a = nlohmann::json::array();
     for (auto& album : albums) a.push_back(album.Levels.size());
     return a;
   });
}

}  // namespace Tessaro
