/*
 * Plays the cake board in batches: start hides the pieces, InitPartsCakeBlock lays the next batch
 * in the tray, and update follows the finger through pick-up, drag and release. On release, drop
 * either fixes the piece in a free home of its kind or sends it back to its slot; CheckFinish then
 * sees whether the batch is done and brings out the next. partList holds the placed pieces and
 * partContainer the homes they took, and the two grow together.
 */
#include "puzzles/scene_blocks.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/anim/tweens.h"
#include "platform/core/engine.h"
#include "platform/core/fields.h"
#include "platform/input/collider2d.h"
#include "platform/input/input.h"
#include "platform/input/physics2d.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "puzzles/cake_page.h"
#include "puzzles/puzzle_common.h"
#include "shell/sound/sound_manager.h"

namespace Tessaro {

using engine::Node;
using engine::Vector2;
using engine::Vector3;

namespace {

// A string no longer than n comes back whole; without that check s.size() - n would wrap round and
// substr would throw.
std::string tail(const std::string& s, size_t n) { return s.size() <= n ? s : s.substr(s.size() - n); }

bool contains(const std::vector<std::string>& v, const std::string& s) {
  return std::find(v.begin(), v.end(), s) != v.end();
}

}  // namespace

// Uses the same offset as the drag in update, so the hinted finger and the real one agree. An
// index outside the recorded homes gives the zero vector.
Vector3 SceneBlocks::fingerAtHome(int d) const {
  if (d < 0 || d >= int(PartsPositions.size())) return {};
  return fingerFor(*engine(), PartsPositions[size_t(d)], kDragOffset);
}

void SceneBlocks::start() {
  Instance = this;
  // The list is static and outlives the component, so names from an earlier board would otherwise
  // still count as placed.
  partList.clear();
  partContainer.clear();
  recordHomes();
  for (int i = 0; i < nParts; ++i) {
    enableHitArea(partNode(i), false);
    partNode(i)->setActive(false);
  }
  if (Node* m = findNamed(*engine(), "model")) modelPotion = m->worldPosition();
  if (Node* m = findNamed(*engine(), "model1")) modelPotion1 = m->worldPosition();
}

// Pieces come out in index order, starting at the number already placed: with 4 placed and a batch
// of 2, piece 4 goes to modelPotion and piece 5 to modelPotion1. A batch index past the end of
// blocksArray, or a negative entry, gives an empty batch.
void SceneBlocks::InitPartsCakeBlock() {
  colorIndex = placedCount();
  const int count = blocks < int(blocksArray.size()) ? std::max(blocksArray[size_t(blocks)], 0) : 0;
  PartsInitPostions.assign(size_t(count), {});
  PartsInitRotations.assign(size_t(count), {});
  PartsInitScales.assign(size_t(count), {});
  for (int a = 0; a < count; ++a) {
    Node* piece = partNode(colorIndex + a);
    if (!piece) continue;
    enableHitArea(piece, true);
    piece->setActive(true);
    auto* r = Parts[size_t(colorIndex + a)].get();
    const int h = r->sprite && r->sprite->texture ? r->sprite->texture->height() : 0;
    engine()->log().line("height=" + std::to_string(h));
    const Vector3 slot = a == 0 ? modelPotion : modelPotion1;
    layInTray(piece, {slot.x, slot.y, 0}, 120, size_t(a));
  }
}

void SceneBlocks::GoBack() {
  lastTouchCount = 0;
  if (auto* s = Pelanor::SoundManager::instance.get()) s->PlayPoppingBubble();
  engine()->loadScreen("LevelSelect");
}

void SceneBlocks::update() {
  Vector2 pointer;
  int n = 0;
  if (!readFinger(pointer, n)) return;
  // The piece rides left of the finger, so the child sees where it goes.
  const Vector2 offset = kDragOffset;

  // A pick-up needs a fresh press, which is what a lastTouchCount of 0 stands for; a pointer at
  // exactly (0, 0) is taken as no position.
  if (!(pointer == Vector2{0, 0}) && lastTouchCount == 0) {
    engine::Collider2D* hit = engine::Physics2D::overlapPoint(*engine(), toWorld(pointer));
    Node* hitNode = hit ? hit->node() : nullptr;
    // Leaving early keeps lastTouchCount at 0, so a finger that slides off a placed piece can
    // still pick up a free one.
    if (hitNode && contains(partList, hitNode->name)) return;  // a placed piece: try again next tick
    for (int i = 0; hitNode && !isDraging && i < nParts; ++i)
      if (partNode(i) == hitNode) pickUp(i, 100);
  } else if (n != 0 && lastTouchCount != 0) {
    if (Node* piece = isDraging ? DragingPart.get() : nullptr) {
      // The offset comes off before the conversion to world space: a pointer at x 600 puts the
      // piece where x 350 would be.
      const Vector2 w = toWorld(pointer - offset);
      piece->setWorldPosition({w.x, w.y, 0});
    }
  } else if (n == 0 && lastTouchCount != 0 && isDraging) {
    drop(DragingPartIndex);
  }
  lastTouchCount = n;
  CheckFinish();
}

void SceneBlocks::drop(int d) {
  Node* piece = partNode(d);
  lastTouchCount = 0;
  isDraging = false;
  if (!piece) return;
  const Vector3 at = piece->worldPosition();
  const std::string kind = tail(piece->name, 2);
  // The first free home of the piece's kind within tolerance; a taken one nearby does not hide a
  // free one further on (homes of a kind may lie close together).
  int last = d, stop = -1;
  // The tolerance is checked on x and y apart, so the catch area is a square, edges included. stop
  // stays -1 when no free home matches, while last only serves the log line of a failed drop.
  isPlace = false;
  for (int i = 0; i < nParts; ++i) {
    Node* c = partNode(i);
    if (!c || tail(c->name, 2) != kind) continue;
    last = i;
    const Vector3 t = PartsPositions[size_t(i)];
    if (std::fabs(at.x - t.x) <= tolerance && std::fabs(at.y - t.y) <= tolerance) {
      if (contains(partContainer, c->name)) {
        isPlace = true;
        continue;
      }
      stop = i;
      break;
    }
  }
  if (stop >= 0) {
    isPlace = false;
    const Vector3 t = PartsPositions[size_t(stop)];
    // The position is written before the flag, so the page never sees the flag with the place of
    // an earlier piece.
    if (auto* page = CakePage::instance.get()) {
      page->position = t;
      page->isPartFish = true;
    }
    // A tween still running on the piece could pull it away from its home again.
    if (auto* tw = engine()->service<engine::Tweens>()) tw->kill(piece);
    piece->setWorldPosition(t);
    piece->setLocalScale(PartsScales[size_t(stop)]);
    engine()->log().line("放置" + std::to_string(stop) + "到位置(x" + num(at.x) + ",y" + num(at.y) + ")");
    // The piece's own name goes here and the home's name into partContainer; they differ when a
    // piece lands in the home of its twin.
    partList.push_back(piece->name);
    const std::string home = partNode(stop)->name;
    partContainer.push_back(home);
    piece->setDrawOrder(currentBlocks + stop + 20);
    blockCompaction();
    // Silhouettes are matched on the last four characters of the home's name, not the two that
    // make a kind, so a twin with another four-character ending keeps its silhouette.
    if (auto* page = CakePage::instance.get())
      for (auto& ref : page->blackParts)
        if (auto* r = ref.get(); r && r->node() && !r->node()->destroyPending() &&
                                 tail(r->node()->name, 4) == tail(home, 4))
          r->node()->destroy();
    return;
  }
  isPlace = false;
  const Vector3 t = PartsPositions[size_t(last)];
  engine()->log().line("放置" + std::to_string(last) + "失败，回到原位, (" + num(at.x) + "," + num(at.y) + ") -> (" +
                       num(t.x) + "," + num(t.y) + ");");
  blockCompaction();
  // The slot counts from the start of the batch: with colorIndex 4, piece 5 returns to slot 1.
  restoreSlot(piece, d - colorIndex);
  piece->setDrawOrder(20);
}

void SceneBlocks::CheckFinish() {
  if (placedCount() != currentBlocks) return;
  CakePage* page = CakePage::instance.get();
  if (placedCount() >= nParts) {
    // The test on nParts keeps an empty board from counting as finished.
    if (page && nParts > 0) page->isFinish = true;
    return;
  }
  advanceBlock();
  // The range is empty until advanceBlock raises currentBlocks, because the two counts were equal
  // above. If it goes from 2 to 4, silhouettes 2 and 3 appear.
  for (int c = placedCount(); c < currentBlocks; ++c) {
    if (Node* p = partNode(c)) enableHitArea(findNamed(*engine(), "character" + tail(p->name, 4)), true);
    if (page && c < int(page->blackParts.size()))
      if (auto* r = page->blackParts[size_t(c)].get()) {
        r->node()->setActive(true);
        r->node()->setDrawOrder(c + currentBlocks + 20);
      }
  }
  InitPartsCakeBlock();
}

void SceneBlocks::fields(engine::Fields& f) {
  DragBoard::fields(f);
  f("partContainer", partContainer)("isPlace", isPlace);
}

}  // namespace Tessaro
