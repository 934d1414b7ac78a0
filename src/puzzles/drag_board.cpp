#include "puzzles/drag_board.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/anim/tweens.h"
#include "platform/core/engine.h"
#include "platform/core/fields.h"
#include "platform/input/collider2d.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "puzzles/puzzle_common.h"

namespace Tessaro {

using engine::Node;
using engine::Vector2;
using engine::Vector3;

void DragBoard::enableHitArea(Node* n, bool on) {
  if (!n) return;
  if (auto* c = n->get<engine::Collider2D>()) c->enabled = on;
}

Vector2 DragBoard::toWorld(Vector2 screen) const {
  const engine::Camera* cam = engine::Camera::main(*engine());
  return cam ? cam->screenToWorld(screen) : screen;
}

Node* DragBoard::partNode(int i) const {
  if (i < 0 || i >= int(Parts.size())) return nullptr;
  auto* r = Parts[size_t(i)].get();
  return r ? r->node() : nullptr;
}

bool DragBoard::isPlaced(int part) const {
  const Node* n = partNode(part);
  return n && std::find(placed_->begin(), placed_->end(), n->name) != placed_->end();
}

Vector3 DragBoard::gripPoint(int d) const {
  auto* r = d >= 0 && d < int(Parts.size()) ? Parts[size_t(d)].get() : nullptr;
  return r ? spriteMiddle(*r) : Vector3{};
}

void DragBoard::recordHomes() {
  std::vector<engine::SpriteRenderer*> found;
  node()->getAllInChildren(found, true);
  Parts.assign(found.begin(), found.end());
  nParts = int(Parts.size());
  PartsPositions.clear();
  PartsScales.clear();
  PartsRotations.clear();
  for (auto* r : found) {
    PartsPositions.push_back(r->node()->worldPosition());
    PartsScales.push_back(r->node()->localScale());
    PartsRotations.push_back(engine::Tweens::worldEuler(*r->node()));
  }
}

void DragBoard::layInTray(Node* piece, Vector3 at, float scale, size_t slot) {
  piece->setWorldPosition(at);
  piece->setLocalScale({scale, scale, 1});
  PartsInitPostions[slot] = piece->worldPosition();
  PartsInitRotations[slot] = piece->localEulerAngles();
  PartsInitScales[slot] = piece->localScale();
}

void DragBoard::restoreSlot(Node* piece, int slot) {
  if (auto* tw = engine()->service<engine::Tweens>(); tw && slot >= 0 && slot < int(PartsInitScales.size())) {
    tw->scaleTo(piece, PartsInitScales[size_t(slot)], 0.5);
    tw->rotateTo(piece, PartsInitRotations[size_t(slot)], 0.5);
  }
}

void DragBoard::blockCompaction() {
  int k = 0;
  auto* tw = engine()->service<engine::Tweens>();
  const int count = blocks < int(blocksArray.size()) ? blocksArray[size_t(blocks)] : 0;
  for (int i = 0; i < count; ++i) {
    const int q = colorIndex + i;
    if (isPlaced(q) || k >= int(PartsInitPostions.size())) continue;
    if (tw) tw->moveTo(partNode(q), PartsInitPostions[size_t(k)], 0.5);
    ++k;
  }
  index = k;
}

void DragBoard::advanceBlock() {
  ++blocks;
  if (blocks >= int(blocksArray.size())) blocksArray.resize(size_t(blocks) + 1, 0);
  int end = currentBlocks + blocksArray[size_t(blocks)];
  if (end > nParts) {
    blocksArray[size_t(blocks)] = nParts - currentBlocks;
    end = nParts;
  }
  currentBlocks = end;
}

void DragBoard::pickUp(int i, int drawOrder) {
  Node* piece = partNode(i);
  if (!piece) return;
  isDraging = true;
  DragingPart = piece;
  DragingPartIndex = i;
  if (auto* tw = engine()->service<engine::Tweens>()) {
    tw->scaleTo(piece, PartsScales[size_t(i)], 0.3);
    tw->rotateTo(piece, PartsRotations[size_t(i)], 0.5);
  }
  piece->setDrawOrder(drawOrder);
}

bool DragBoard::readFinger(Vector2& pointer, int& count) {
  auto* input = engine()->service<engine::Input>();
  if (!input) return false;
  const bool back = input->backHeld();
  if (back && !lastBackKey) {
    lastBackKey = true;
    return false;
  }
  lastBackKey = back;
  pointer = {0, 0};
  count = 0;
  // A touch that ended this frame is no longer down: a quick second tap must read as a new press.
  for (const engine::Touch& t : input->touches())
    if (t.phase != engine::TouchPhase::Ended && count++ == 0) pointer = t.position;
  if (count == 0 && input->held(engine::MouseButton::Left)) {
    pointer = input->mousePosition();
    count = 1;
  }
  return true;
}

void DragBoard::fields(engine::Fields& f) {
  Controller::fields(f);
  auto points = [](const std::vector<Vector3>& v) {
    nlohmann::json a = nlohmann::json::array();
    for (auto& p : v) a.push_back({p.x, p.y, p.z});
    return a;
  };
  f("Parts", Parts)("nParts", nParts)("PartsPositions", PartsPositions, points)("PartsScales", PartsScales, points)
   ("PartsInitPostions", PartsInitPostions, points)("PartsInitScales", PartsInitScales, points)
   ("blocksArray", blocksArray)("blocks", blocks)("currentBlocks", currentBlocks)("colorIndex", colorIndex)
   ("index", index)("tolerance", tolerance)("isDraging", isDraging)("DragingPart", DragingPart)
   ("DragingPartIndex", DragingPartIndex)("lastTouchCount", lastTouchCount)("lastBackKey", lastBackKey);
  f.show("partList", *placed_);
}

}  // namespace Tessaro
