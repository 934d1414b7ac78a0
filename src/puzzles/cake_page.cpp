#include "puzzles/cake_page.h"

#include <algorithm>

#include "platform/anim/animator.h"
#include "platform/anim/tweens.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/fields.h"
#include "platform/input/collider2d.h"
#include "platform/render/image.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/ui/button.h"
#include "puzzles/level_manager.h"
#include "puzzles/puzzle_common.h"
#include "puzzles/scene_blocks.h"
#include "puzzles/tessaro_config.h"
#include "puzzles/tutorial.h"
#include "shell/sound/audio_sources.h"
#include "shell/sound/sound_manager.h"

namespace Tessaro {

using engine::Node;
using engine::Vector3;

namespace {

Node* child(Node* n, int i) { return n && i >= 0 && i < int(n->childCount()) ? n->child(size_t(i)) : nullptr; }

void moveTo(engine::Engine& e, Node* n, Vector3 to, double seconds) {
  if (auto* tw = e.service<engine::Tweens>(); tw && n) tw->moveTo(n, to, seconds);
}

// Sent away to the right; on a narrow screen 800 units may not reach the edge, so it then hides.
void sendAway(engine::Engine& e, Node* n, Vector3 to, double seconds) {
  if (auto* tw = e.service<engine::Tweens>(); tw && n) {
    engine::Ref<Node> away = n;
    tw->moveTo(n, to, seconds, [away] {
      if (Node* m = away.get()) m->setActive(false);
    });
  }
}

void lockButton(Node* n) {
  if (auto* b = n ? n->get<engine::Button>() : nullptr) b->interactable = false;
}

// The middle of a UI node's picture, in world units.
Vector3 middleOf(Node* n) {
  if (!n) return {};
  const engine::Vector2 c = n->localRect().center();
  return n->toWorld({c.x, c.y, 0});
}

// The hints: 0 taps a cake, 1 a cream bag, 2 drags the first decoration home (first level only).
// A child who has played before gets the taps only after a longer wait.
float tapHintDelay() { return Config::sharedConfig().CurrentLevel == 1 ? 1.0f : 5.0f; }

void tapHint(int phase, Node* on) {
  if (Tutorial* t = Tutorial::Instance.get(); t && on) {
    t->setPhase(phase, middleOf(on), middleOf(on));
    t->ShowPointerAndTapOnPosition(phase, tapHintDelay());
  }
}

void stopHints() {
  if (Tutorial* t = Tutorial::Instance.get()) t->StopTutorial();
}

void setFlag(Node* n, bool on) {
  if (auto* a = n ? n->get<engine::Animator>() : nullptr) a->setBool("flag", on);
}

}  // namespace

int CakePage::blobCount() { return Config::sharedConfig().CurrentLevel == 2 ? 12 : 13; }

void CakePage::awake() {
  if (!instance) instance = this;
}

void CakePage::start() {
  if (!instance) instance = this;
  engine::Engine& e = *engine();
  Config& c = Config::sharedConfig();
  c.CurrentTheme = kCakeAlbum + 1;
  // Counted in the cake album itself: the album after it does not exist.
  c.NLevelsInTheme = LevelManager::Instance ? LevelManager::Instance->colorBlockLevelCount(kCakeAlbum) : 0;
  // Opened by its name alone with another puzzle's level, or past the last cake: the first cake.
  if (c.CurrentLevel < 1 || c.CurrentLevel > std::max(c.NLevelsInTheme, 1))
    c.CurrentLevel = 1;
  c.GameMode = GameMode::CakeMode;
  if (widthOverHeight(e) >= 1.89f) {
    screenScale = 0.9f;
    if (Node* n = findNamed(e, "cakeBack")) n->setLocalScale({0.9f, 0.9f, 0.9f});
    if (Node* n = findNamed(e, "back")) {
      const Vector3 p = n->localPosition();
      n->setLocalPosition({p.x - 95, p.y - 10, 0});
    }
  }
  if (c.CurrentLevel == 2) levelTwoBlobs();
  tapHint(0, findNamed(e, "Select2"));
}

void CakePage::levelTwoBlobs() {
  struct Row {
    float x[3], y[3];
    Vector3 rot;
  };
  static const Row rows[4] = {{{-600, -500, -400}, {240, 140, 40}, {0, 0, -50}},
                              {{-115, -215, -315}, {-245, -145, -45}, {0, 180, 40}},
                              {{-600, -500, -400}, {-240, -140, -40}, {0, 0, 40}},
                              {{-115, -215, -315}, {245, 145, 45}, {0, 180, -50}}};
  for (int r = 0; r < 4; ++r)
    for (int k = 0; k < 3; ++k)
      if (Node* blob = child(cream.get(), r * 3 + k)) {
        blob->setWorldPosition({rows[r].x[k], rows[r].y[k], 0});
        blob->setLocalEulerAngles(rows[r].rot);  // the blob ring is not turned
      }
}

void CakePage::SelectCake(int num) {
  engine::Engine& e = *engine();
  stopHints();
  const Vector3 dish = CakeDish ? CakeDish->worldPosition() : Vector3{};
  for (int i = 1; i <= 3; ++i) {
    Node* s = findNamed(e, "Select" + std::to_string(i));
    if (!s) continue;
    lockButton(s);
    SootherPositions[size_t(i)] = s->worldPosition();
    if (i == num)
      moveTo(e, s, dish + Vector3{212, 0, 0}, 2);
    else
      sendAway(e, s, s->worldPosition() + Vector3{800, 0, 0}, 2);
  }
  startRoutine(CreamAppend(num));
  if (Node* shown = child(findNamed(e, "cake"), 0))
    if (auto* img = shown->get<engine::Image>())
      img->sprite = e.resources().load<engine::Sprite>("puzzles/picture/Select" + std::to_string(num));
}

engine::Routine CakePage::CreamAppend(int num) {
  engine::Engine& e = *engine();
  const std::string name = "Select" + std::to_string(num);
  co_await engine::seconds(1.5);
  setFlag(findNamed(e, name), true);
  co_await engine::seconds(0.5);
  setFlag(findNamed(e, name), false);
  if (Node* shown = child(findNamed(e, "cake"), 0)) shown->setActive(true);
  co_await engine::seconds(1);
  if (num >= 1 && num <= 3) sendAway(e, findNamed(e, name), SootherPositions[size_t(num)] + Vector3{800, 0, 0}, 3);
  co_await engine::seconds(1);
  for (int i = 1; i <= 3; ++i)
    moveTo(e, findNamed(e, "BigSoother" + std::to_string(i)), SootherPositions[size_t(i)], 2);
  co_await engine::seconds(2);
  tapHint(1, findNamed(e, "BigSoother2"));
}

void CakePage::SelectCream(int num) {
  engine::Engine& e = *engine();
  stopHints();
  Node* first = child(cream.get(), 0);
  for (int i = 1; i <= 3; ++i) {
    Node* b = findNamed(e, "BigSoother" + std::to_string(i));
    if (!b) continue;
    lockButton(b);
    if (i == num && first)
      moveTo(e, b, first->worldPosition(), 2);
    else
      sendAway(e, b, b->worldPosition() + Vector3{800, 0, 0}, 2);
  }
  startRoutine(CreamCircle(num));
}

engine::Routine CakePage::CreamCircle(int num) {
  engine::Engine& e = *engine();
  Node* bag = findNamed(e, "BigSoother" + std::to_string(num));
  float w = 0;
  if (auto* img = bag ? bag->get<engine::Image>() : nullptr)
    if (img->sprite && img->sprite->texture) w = float(img->sprite->texture->width());
  const std::shared_ptr<engine::Sprite> sprites[3] = {cream1, cream2, cream3};
  const int blobs = blobCount();
  for (int k = 0; k < blobs; ++k) {
    if (Node* spot = findNamed(e, "cream" + std::to_string(k + 1)))
      moveTo(e, bag, spot->worldPosition() + Vector3{w / 5.5f, 0, 0}, k == 0 ? 0.5 : 0.2);
    // The first blob waits for the bag to arrive from its longer first move.
    co_await engine::seconds(k == 0 ? 0.5 : 0.3);
    if (Node* blob = child(cream.get(), k)) {
      if (num >= 1 && num <= 3)
        if (auto* r = blob->get<engine::SpriteRenderer>()) r->sprite = sprites[num - 1];
      if (num >= 1 && num <= 3)
        if (auto* img = blob->get<engine::Image>()) img->sprite = sprites[num - 1];
      blob->setActive(true);
    }
  }
  if (num >= 1 && num <= 3) sendAway(e, bag, SootherPositions[size_t(num)] + Vector3{800, 0, 0}, 2);
  startRoutine(InitLater());
}

engine::Routine CakePage::InitLater() {
  co_await engine::seconds(0.5);
  const Config& c = Config::sharedConfig();
  if (LevelManager* levels = LevelManager::Instance.get())
    if (const CBLevel* l = levels->colorBlockLevel(c.CurrentTheme - 1, c.CurrentLevel - 1)) LoadCakeBlocks(*l);
  co_await engine::seconds(0.1);
  if (auto* board = SceneBlocks::Instance.get()) {
    board->InitPartsCakeBlock();
    if (Tutorial* t = Tutorial::Instance.get(); t && c.CurrentLevel == 1) {
      t->setPhase(2, board->gripPoint(board->colorIndex), board->fingerAtHome(board->colorIndex));
      t->ShowPointerAndMoveToPosition(2, 0.5f);
    }
  }
}

void CakePage::LoadCakeBlocks(const CBLevel& level) {
  const Vector3 scale{screenScale, screenScale, screenScale};
  buildLevel(level, Canvas.get(), {"cake", {-15, 50, 0}, scale, 0.5f, false}, [](int, const Node& n) {
    return "character" + (n.name.size() > 4 ? n.name.substr(n.name.size() - 4) : n.name);
  });
}

void CakePage::Retry() {
  if (auto* board = SceneBlocks::Instance.get()) board->Retry();
}

void CakePage::GoBack() {
  playBtnSound();
  startRoutine(GoLastScene());
}

engine::Routine CakePage::GoLastScene() {
  co_await engine::seconds(0.5);
  engine()->loadScreen("Menu");
  if (auto* sources = AudioSources::instance.get())
    if (auto* music = sources->MusicAudioSource(); music && !music->mute()) music->play();
}

void CakePage::fields(engine::Fields& f) {
  PuzzlePage::fields(f);
  f("screenScale", screenScale)("cream", cream)("Canvas", Canvas)("CakeDish", CakeDish)("cream1", cream1)
   ("cream2", cream2)("cream3", cream3);
}

}  // namespace Tessaro
