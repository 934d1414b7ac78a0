/*
 * Builds the parts puzzle screens have in common and turns the level record into albums the
 * LevelManager holds. addLevelManager walks the JSON; for colour-block levels it has pieceTemplate
 * build a node tree of sprites and hit boxes, while classic levels get only a picture and a mask.
 * Sprites that need another name, scale or pivot pass through namedCopy, because loaded sprites
 * are shared.
 */
#include "puzzles/puzzle_design.h"


#include "platform/core/engine.h"
#include "platform/input/box_collider2d.h"
#include "platform/render/camera.h"
#include "platform/render/image.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "puzzles/level_manager.h"
#include "puzzles/puzzle_module.h"
#include "puzzles/scene_blocks.h"
#include "shell/screen_shape.h"

namespace Tessaro {

using namespace engine;

PuzzleView puzzleView(Engine& e, Vector2 portrait, Vector2 landscape) {
  const Settings& s = e.settings();
  PuzzleView v;
  // The comparison is strict, so a square screen takes the portrait box.
  v.wide = s.screenWidth > s.screenHeight;
  v.size = Pelanor::screenShape::viewHolding(s.screenWidth, s.screenHeight, v.wide ? landscape : portrait);
  Node* camNode = e.createRoot("Main Camera");
  auto* cam = camNode->add<Camera>();
  cam->worldWidth = v.size.x;
  cam->background = {0.62f, 0.84f, 1, 1};
  v.canvas = e.createRoot("Canvas");
  v.canvas->add<engine::Canvas>();
  v.canvas->rect();
  return v;
}

Node* sparkle(Engine& e, Node* canvas) {
  Node* fx = uiNode(canvas, "particalEffect", {0.5f, 0.5f}, {0, 0}, {260, 260});
  picture(fx, puzzleSprite(e, "sparkle"));
  // Order 60 lies above a piece waiting in the tray (30) and a lifted one (40).
  fx->setDrawOrder(60);
  fx->setActive(false);
  return fx;
}

std::shared_ptr<Sprite> puzzleSprite(Engine& e, const std::string& name) {
  return e.resources().load<Sprite>("puzzles/ui/" + name);
}

namespace {

// A copy of a cached sprite with its own name and scale, so the shared one stays as loaded.
std::shared_ptr<Sprite> namedCopy(const std::shared_ptr<Sprite>& loaded, const std::string& name, float ppu,
                                  Vector2 pivot) {
  // A sprite that failed to load stays null, and the callers have to cope with that.
  if (!loaded) return nullptr;
  auto s = std::make_shared<Sprite>(*loaded);
  s->name = name;
  s->pixelsPerUnit = ppu;
  s->pivot = pivot;
  return s;
}

std::string baseName(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A cake album's pieces carry their own names (kind and code endings) and the cake board.
Node* pieceTemplate(Engine& e, const std::string& name, const nlohmann::json& parts, bool cake) {
  Node* t = e.makeTemplate(name);
  if (cake)
    t->add<SceneBlocks>();
  else
    t->add<PuzzleModule>();
  // n counts only the parts whose sprite loaded, so default names have no gaps: if the second of
  // three is missing, the third becomes "part2". PuzzleModule looks pieces up by such numbers.
  int n = 0;
  for (const auto& part : parts) {
    auto sprite = namedCopy(e.resources().load<Sprite>(part.value("Sprite", "")), name + "-" + std::to_string(n + 1),
                            kColorBlockPixelsPerUnit, {0.5f, 0.5f});
    if (!sprite) continue;
    Node* p = t->createChild(cake ? part.value("Name", "part" + std::to_string(n + 1)) : "part" + std::to_string(n + 1));
    ++n;
    p->setLocalPosition({part.value("X", 0.0f), part.value("Y", 0.0f), 0});
    // This scale cancels the sprite's pixels per unit: a picture 300 pixels wide is 2 units at 150
    // per unit, and 300 units once scaled.
    p->setLocalScale({kColorBlockPixelsPerUnit, kColorBlockPixelsPerUnit, 1});
    p->setDrawOrder(30);  // above the silhouettes of later blocks while it waits in the tray
    p->add<SpriteRenderer>()->sprite = sprite;
    // The box takes the sprite's own size, before the node's scale, which then enlarges both
    // alike. Multiplying by the scale here would apply it twice.
    p->add<BoxCollider2D>()->size = sprite->worldSize();
  }
  return t;
}

}  // namespace

LevelManager* addLevelManager(Engine& e) {
  auto* manager = e.createRoot("LevelManager")->add<LevelManager>();
  auto record = e.resources().loadRecord("puzzles/levels");
  // Callers get a manager in any case; without a readable record its album lists simply stay
  // empty.
  if (!record || !record->is_object()) return manager;
  for (const auto& album : record->value("ColorBlockAlbums", nlohmann::json::array())) {
    AlbumCB a;
    const bool cake = album.value("Board", "") == "SceneBlocks";
    for (const auto& l : album.value("Levels", nlohmann::json::array())) {
      CBLevel level;
      level.Name = l.value("Name", "");
      level.Pic = e.resources().load<Sprite>(l.value("Pic", ""));
      level.PrefabWithParts = pieceTemplate(e, level.Name, l.value("Parts", nlohmann::json::array()), cake);
      a.Levels.push_back(std::move(level));
    }
    // An album without "Levels" is still added, so positions in the list match those in the
    // record.
    manager->ColorBlockAlbums.push_back(std::move(a));
  }
  for (const auto& album : record->value("ClassicAlbums", nlohmann::json::array())) {
    AlbumClassic a;
    for (const auto& l : album.value("Levels", nlohmann::json::array())) {
      ClassicLevel level;
      level.Name = l.value("Name", "");
      level.Pic = e.resources().load<Sprite>(l.value("Pic", ""));
      const std::string mask = l.value("Mask", "");
      // The mask's copy is named after the last part of its path, so "a/b/mask4" gives "mask4".
      level.Mask = namedCopy(e.resources().load<Sprite>(mask), baseName(mask), 100, {0.5f, 0.5f});
      a.Levels.push_back(std::move(level));
    }
    manager->ClassicAlbums.push_back(std::move(a));
  }
  return manager;
}

}  // namespace Tessaro
