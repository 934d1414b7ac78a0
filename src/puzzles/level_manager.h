// LevelManager: the puzzle levels as the screen designer filled them in — colour-block albums
// (a thumbnail and a Template of pieces per level) and classic albums (a picture and its cut
// mask). Published as LevelManager::Instance when it comes alive; readers always go through it.
//
// The look-ups take an album and a level counted from 0 and never index outside the lists: an
// index past either end is brought to the nearest level there is, and says so in the log.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/controller.h"
#include "platform/core/node.h"

namespace engine {
class Fields;
struct Sprite;
}  // namespace engine

namespace Tessaro {

struct CBLevel {
  std::string Name;
  std::shared_ptr<engine::Sprite> Pic;       // thumbnail and finished picture
  engine::Ref<engine::Node> PrefabWithParts;  // Template: "part1".. pieces and the level's board
  void fields(engine::Fields& f);
};
struct AlbumCB {
  std::vector<CBLevel> Levels;
  void fields(engine::Fields& f);
};
struct ClassicLevel {
  std::string Name;
  std::shared_ptr<engine::Sprite> Pic;   // 512 × 512
  std::shared_ptr<engine::Sprite> Mask;  // same size; its name picks the piece count
};
struct AlbumClassic {
  std::vector<ClassicLevel> Levels;
};

class LevelManager : public engine::ComponentOf<LevelManager, engine::Controller> {
 public:
  const char* typeName() const override { return "LevelManager"; }
  static inline engine::Ref<LevelManager> Instance;

  std::vector<AlbumCB> ColorBlockAlbums;
  std::vector<AlbumClassic> ClassicAlbums;

  // nullptr only when that list holds no level at all.
  const CBLevel* colorBlockLevel(int album, int level) const;
  const ClassicLevel* classicLevel(int album, int level) const;
  // Levels in that album (the album brought into range as above); 0 when there is none.
  int classicLevelCount(int album) const;
  int colorBlockLevelCount(int album) const;

  void awake() override { Instance = this; }
  void start() override { Instance = this; }
  void fields(engine::Fields& f) override;
};

// An index brought into 0 … count − 1 (0 when count is 0); logs what it did when it had to.
int clampIndex(engine::Engine* engine, const char* what, int index, int count);

}  // namespace Tessaro
