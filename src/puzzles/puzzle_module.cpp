/*
 * Turns one pointer into drags and taps, and settles a released piece either at its home in
 * PartsPositions or back in the tray. update tells press, move and release apart by comparing the
 * current touch count with lastTouchCount; a release goes to drop or tapPlace, which apply the
 * same tolerance and end in place or sendBack. The static partList records progress, and
 * CheckFinish compares its count with the goal to finish the puzzle or open the next block. A tray
 * must be laid out before pieces are handled, because returning or lifting one reads the PartsInit
 * arrays.
 */
#include "puzzles/puzzle_module.h"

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
#include "puzzles/game_page.h"
#include "puzzles/puzzle_common.h"
#include "puzzles/tessaro_config.h"
#include "shell/sound/sound_manager.h"

namespace Tessaro {

using engine::Node;
using engine::Vector2;
using engine::Vector3;

bool isClassicMode() { return Config::sharedConfig().GameMode == GameMode::Classic; }
bool isColorBlockMode() { return Config::sharedConfig().GameMode == GameMode::ColorBlock; }

namespace {

bool startsWith(const std::string& s, std::string_view prefix) { return s.rfind(prefix, 0) == 0; }

// The number a piece or silhouette name ends with ("part12" → 12), −1 when none.
int trailingNumber(const std::string& name) {
  size_t i = name.size();
  while (i > 0 && std::isdigit(static_cast<unsigned char>(name[i - 1]))) --i;
  // A name without digits at its end must leave here, since std::stoi throws on an empty string.
  return i == name.size() ? -1 : std::stoi(name.substr(i));
}

engine::Tweens* tweens(const engine::Engine* e) { return e ? e->service<engine::Tweens>() : nullptr; }

}  // namespace

// This is the way from the piece to the finger, so update subtracts it. With the finger at (500,
// 300) a classic piece rides at (360, 500) and a colour-block piece at (500, 500).
Vector2 PuzzleModule::dragOffset() { return isClassicMode() ? Vector2{140, -200} : Vector2{0, -200}; }

Vector3 PuzzleModule::fingerAtHome(int d) const {
  // The hints may ask for an index that has no home; they get a default vector rather than a read
  // past the list.
  if (d < 0 || d >= int(PartsPositions.size())) return {};
  return fingerFor(*engine(), PartsPositions[size_t(d)], dragOffset());
}

void PuzzleModule::start() {
  Instance = this;
  // partList is static and outlives the board, so names left from the previous puzzle would count
  // as placed here.
  partList.clear();
  // Homes have to be recorded while the pieces still lie where the level put them, before a tray
  // layout moves them.
  recordHomes();
  if (isColorBlockMode())
    for (int i = 1; i <= nParts; ++i)
      if (Node* p = findNamed(*engine(), "part" + std::to_string(i))) {
        enableHitArea(p, false);
        p->setActive(false);
      }
}

void PuzzleModule::InitPartsClassicBlock() {
  partList.clear();
  tapSelectedIndex = -1;
  const size_t n = size_t(nParts);
  PartsInitPostions.assign(n, {});
  PartsInitRotations.assign(n, {});
  PartsInitScales.assign(n, {});
  randomOrder.resize(n);
  std::vector<int> key(n);
  for (size_t i = 0; i < n; ++i) {
    randomOrder[i] = int(i);
    key[i] = engine()->random().rangeInt(1, 10000);
  }
  // Shuffles by sorting random keys in descending order and swapping the piece indexes along with
  // them: keys 5, 90, 40 turn the order 0, 1, 2 into 1, 2, 0. Writing k + 1 < n instead of k < n -
  // 1 matters for an empty board, where the unsigned n - 1 would wrap round.
  for (size_t pass = 0; pass < n; ++pass)
    for (size_t k = 0; k + 1 < n; ++k)
      if (key[k] < key[k + 1]) {
        std::swap(key[k], key[k + 1]);
        std::swap(randomOrder[k], randomOrder[k + 1]);
      }

  // s is the tray scale and g the gap between neighbours, chosen by piece count; counts not listed
  // keep 25 and 70. With nine pieces on a screen taller than 2.1 times its width the gap is
  // negative, which moves the pieces 20 units closer together.
  float s = 25, g = 70;
  if (nParts == 16) {
    s = 99.0099f;
    g = 200;
  } else if (nParts == 9) {
    s = 50;
    g = heightOverWidth(*engine()) > 2.0999999046325684 ? -20.0f : 0.0f;
  } else if (nParts == 6) {
    s = 50;
    g = 70;
  }
  Node* mark = findNamed(*engine(), "mark");
  Vector3 at = mark ? mark->worldPosition() : Vector3{};
  at.z = 0;
  for (size_t k = 0; k < n; ++k) {
    const int p = randomOrder[k];
    Node* piece = partNode(p);
    if (!piece) continue;
    if (k > 0) {
      auto* r = Parts[size_t(p)].get();
      const float w = r->sprite && r->sprite->texture ? float(r->sprite->texture->width()) : 0.0f;
      // The row grows to the left, each step being this piece's texture width plus the gap: 300
      // pixels with a gap of 70 moves 370 units.
      at = {at.x - w - g, at.y, 0};
    }
    // Classic slots are stored under the piece's own index, not its place in the row;
    // trayCompaction and sendBack rely on that.
    layInTray(piece, at, s, size_t(p));
  }
}

void PuzzleModule::InitPartsColorBlock() {
  // Blocks are played in piece order, so the number already placed is also the index of the next
  // block's first piece. With two placed and a block of two, pieces 2 and 3 follow, named "part3"
  // and "part4".
  colorIndex = placedCount();
  const int count = blocks < int(blocksArray.size()) ? blocksArray[size_t(blocks)] : 0;
  PartsInitPostions.assign(size_t(std::max(count, 0)), {});
  PartsInitRotations.assign(PartsInitPostions.size(), {});
  PartsInitScales.assign(PartsInitPostions.size(), {});
  for (int a = 0; a < count; ++a) {
    const int p = colorIndex + a;
    Node* piece = partNode(p);
    if (!piece) continue;
    auto* r = Parts[size_t(p)].get();
    const float m = r->sprite ? std::max(r->sprite->rect.width, r->sprite->rect.height) : 1.0f;
    engine()->log().line("ww =" + num(m));
    // Scale times longer side is constant at 21375, so large and small pieces fill the tray
    // evenly: 300 pixels give 71.25 and 150 pixels give 142.5.
    const float s = 42750.0f / (2 * m);
    engine()->log().line("scale=" + num(s));
    if (Node* named = findNamed(*engine(), "part" + std::to_string(p + 1))) {
      enableHitArea(named, true);
      named->setActive(true);
    }
    piece->setActive(true);
    Vector3 at;
    if (a == 0) {
      Node* mark2 = findNamed(*engine(), "mark2");
      // The first piece lies on "mark2" and a following one 200 units left of its neighbour, whose
      // position is read back, so the pieces must be laid in ascending order.
      at = mark2 ? mark2->worldPosition() : Vector3{};
    } else if (Node* before = partNode(p - 1)) {
      at = before->worldPosition();
      at.x -= 200;
    }
    at.z = 0;
    // Unlike the classic tray, slots here count from 0 within the block, which is why other
    // methods subtract colorIndex.
    layInTray(piece, at, s, size_t(a));
  }
}

void PuzzleModule::GoBack() {
  lastTouchCount = 0;
  if (auto* s = Pelanor::SoundManager::instance.get()) s->PlayPoppingBubble();
  engine()->loadScreen("LevelSelect");
}

void PuzzleModule::update() {
  Vector2 pointer;
  int n = 0;
  if (!readFinger(pointer, n)) return;
  const Vector2 offset = dragOffset();

  const bool pressed = !(pointer == Vector2{0, 0}) && lastTouchCount == 0;
  if (pressed) {
    const Vector2 world = toWorld(pointer);
    engine::Collider2D* hit = engine::Physics2D::overlapPoint(*engine(), world);
    Node* hitNode = hit ? hit->node() : nullptr;
    const bool onPlaced = hitNode && !partList.empty() &&
                          std::find(partList.begin(), partList.end(), hitNode->name) != partList.end();
    // A placed piece: the press is tried again next tick — unless a lifted piece waits for a tap
    // on its place, which may lie over a placed one.
    if (onPlaced && tapSelectedIndex < 0) return;
    // Treating the placed piece as empty ground lets the release reach tapPlace for the lifted
    // piece.
    if (onPlaced) hitNode = nullptr;
    pressPointer_ = pointer;
    pointerWandered_ = false;
    if (hitNode && startsWith(hitNode->name, "part") && !isDraging) press(hitNode);
    // Must be read after press, so that a drag begun there is not also taken for a tap on empty
    // ground.
    pressOnNothing_ = !isDraging;
  } else if (n != 0 && lastTouchCount != 0) {
    // The mark stays set until the next press, so a finger that slides 40 pixels away and comes
    // back no longer counts as tapping. Exactly 30 pixels still does.
    if (Vector2::distance(pointer, pressPointer_) > kTapSlop) pointerWandered_ = true;
    if (isDraging)
      if (Node* piece = DragingPart.get()) {
        // The offset is in screen pixels and has to be subtracted before the conversion to world
        // units.
        const Vector2 w = toWorld(pointer - offset);
        piece->setWorldPosition({w.x, w.y, 0});
      }
  } else if (n == 0 && lastTouchCount != 0) {
    lastTouchCount = 0;
    if (isDraging) {
      isDraging = false;
      drop(pointer);
    } else if (pressOnNothing_ && !pointerWandered_ && tapSelectedIndex >= 0) {
      tapPlace(pressPointer_);
    }
  }
  lastTouchCount = n;
  CheckFinish();
}

void PuzzleModule::press(Node* hitNode) {
  int idx = -1;
  // A name beginning with "part" is not enough: a node that is not among this board's pieces keeps
  // idx at -1 and is not picked up.
  for (int i = 0; i < nParts; ++i)
    if (partNode(i) == hitNode) {
      idx = i;
      break;
    }
  if (idx >= 0) pickUp(idx, 50);
}

void PuzzleModule::drop(Vector2 pointer) {
  const int d = DragingPartIndex;
  Node* piece = partNode(d);
  if (!piece) return;
  // A press and release on the spot is a tap: the piece is lifted for a tap on its place.
  const bool tapped = !pointerWandered_;
  const Vector3 at = piece->worldPosition();
  const Vector3 t = PartsPositions[size_t(d)];
  // The axes are tested separately, so the catch area is a square: with a tolerance of 50, a piece
  // off by 40 on both axes still snaps home.
  if (std::fabs(at.x - t.x) <= tolerance && std::fabs(at.y - t.y) <= tolerance) {
    place(d, pointer);
    return;
  }
  engine()->log().line("放置" + std::to_string(d) + "失败，回到原位, (" + num(at.x) + "," + num(at.y) + ") -> (" +
                       num(t.x) + "," + num(t.y) + ");");
  // The return has to come before lift, because it sets draw order 20 and lift then raises the
  // piece to 40.
  sendBack(d);
  if (tapped && (isClassicMode() || isColorBlockMode())) {
    lift(d);
  } else {
    tapSelectedIndex = -1;
  }
}

void PuzzleModule::sendBack(int d) {
  Node* piece = partNode(d);
  if (isClassicMode()) {
    trayCompaction();
    restoreSlot(piece, d);
  } else if (isColorBlockMode()) {
    blockCompaction();
    // Converts the piece index to a slot of the current block: piece 5 with colorIndex 4 returns
    // to slot 1.
    restoreSlot(piece, d - colorIndex);
  }
  piece->setDrawOrder(20);
}

void PuzzleModule::place(int d, Vector2 pointer) {
  Node* piece = partNode(d);
  const Vector3 t = PartsPositions[size_t(d)];
  // The name is entered before the compaction below, which closes the gap only if this piece
  // already counts as placed.
  partList.push_back(piece->name);
  if (auto* page = GamePage::instance.get()) page->position = t;
  // A tray movement still running would otherwise pull the piece away from its home again.
  if (auto* tw = tweens(engine())) tw->kill(piece);
  piece->setWorldPosition(t);
  piece->setLocalScale(PartsScales[size_t(d)]);
  if (tapSelectedIndex == d) tapSelectedIndex = -1;
  engine()->log().line("放置" + std::to_string(d) + "到位置(x" + num(pointer.x) + ",y" + num(pointer.y) + ")");
  piece->setDrawOrder(20);
  if (isClassicMode()) {
    trayCompaction();
  } else if (isColorBlockMode()) {
    // Later pieces lie above earlier ones: with currentBlocks at 2, piece 0 gets 22 and piece 1
    // gets 23.
    piece->setDrawOrder(currentBlocks + d + 20);
    blockCompaction();
    // Piece and silhouette are matched by the number ending their names, so placing "part3"
    // destroys "character3".
    const int number = trailingNumber(piece->name);
    if (auto* page = GamePage::instance.get())
      for (auto& ref : page->blackParts)
        if (auto* r = ref.get(); r && r->node() && !r->node()->destroyPending() &&
                                 trailingNumber(r->node()->name) == number)
          if (Node* c = findNamed(*engine(), "character" + std::to_string(number))) c->destroy();
  }
  if (auto* page = GamePage::instance.get()) page->isPartFish = true;
}

void PuzzleModule::trayCompaction() {
  int k = 0;
  auto* tw = tweens(engine());
  for (int i = 0; i < nParts && i < int(randomOrder.size()); ++i) {
    const int q = randomOrder[size_t(i)];
    if (isPlaced(q)) continue;
    // The k-th remaining piece moves to the k-th place of the row, whose position is stored under
    // the piece that started there. With order 2, 0, 1 and piece 2 placed, piece 0 moves to the
    // place of 2 and piece 1 to that of 0.
    if (tw) tw->moveTo(partNode(q), PartsInitPostions[size_t(randomOrder[size_t(k)])], 0.5);
    ++k;
  }
  index = k;
}

void PuzzleModule::lift(int d) {
  // Only one piece is lifted at a time; the previous one goes back unless it has been placed
  // meanwhile.
  if (tapSelectedIndex >= 0 && tapSelectedIndex != d && !isPlaced(tapSelectedIndex)) sendBack(tapSelectedIndex);
  tapSelectedIndex = d;
  Node* piece = partNode(d);
  // The enlargement starts from the stored tray scale, not the current one, so lifting the same
  // piece twice does not add up.
  const size_t slot = size_t(isClassicMode() ? d : d - colorIndex);
  if (auto* tw = tweens(engine()); tw && piece && slot < PartsInitScales.size())
    tw->scaleTo(piece, PartsInitScales[slot] * 1.25f, 0.3);
  if (piece) piece->setDrawOrder(40);
}

Vector3 PuzzleModule::centreOffsetOnBoard(int d) const {
  auto* r = Parts[size_t(d)].get();
  if (!r) return {};
  const engine::Rect b = r->localBounds();
  Node* piece = r->node();
  const Vector3 parentScale = piece->parent() ? piece->parent()->lossyScale() : Vector3{1, 1, 1};
  // Uses the scale the piece has at home, not its smaller or larger tray scale, since the result
  // is compared with the home position. A local centre at x 0.5, scale 2 and parent scale 3 give 3
  // units.
  const Vector3 s = PartsScales[size_t(d)];
  const Vector2 c = b.center();
  return {c.x * s.x * parentScale.x, c.y * s.y * parentScale.y, 0};
}

void PuzzleModule::tapPlace(Vector2 pointer) {
  const int d = tapSelectedIndex;
  // Cleared before any test, so a lift is good for one attempt; after a miss the child has to tap
  // the piece again.
  tapSelectedIndex = -1;
  Node* piece = partNode(d);
  if (!piece || isPlaced(d) || !piece->activeInHierarchy()) return;
  // The tap names where the piece's middle goes; the drop rule then judges its position.
  const Vector2 w = toWorld(pointer);
  const Vector3 at = Vector3{w.x, w.y, 0} - centreOffsetOnBoard(d);
  const Vector3 t = PartsPositions[size_t(d)];
  if (std::fabs(at.x - t.x) <= tolerance && std::fabs(at.y - t.y) <= tolerance) {
    place(d, pointer);
    return;
  }
  engine()->log().line("放置" + std::to_string(d) + "失败，回到原位, (" + num(at.x) + "," + num(at.y) + ") -> (" +
                       num(t.x) + "," + num(t.y) + ");");
  sendBack(d);
}

void PuzzleModule::CheckFinish() {
  int goal = 0;
  if (isClassicMode())
    goal = int(PartsPositions.size());
  else if (isColorBlockMode())
    goal = currentBlocks;
  else
    return;
  // In colour-block mode currentBlocks is a running total, as it is compared with the number of
  // pieces placed so far, not with those of one block.
  if (placedCount() != goal) return;
  GamePage* page = GamePage::instance.get();
  if (isClassicMode() || placedCount() >= nParts) {
    if (page) page->isFinish = true;
    return;
  }
  advanceBlock();
  // Reveals the silhouettes of the new block. If currentBlocks went from 2 to 4, c takes 2 and 3
  // and the names are "character3" and "character4".
  for (int c = placedCount(); c < currentBlocks; ++c) {
    enableHitArea(findNamed(*engine(), "character" + std::to_string(c + 1)), true);
    if (page && c < int(page->blackParts.size()))
      if (auto* r = page->blackParts[size_t(c)].get()) {
        r->node()->setActive(true);
        r->node()->setDrawOrder(c + currentBlocks + 20);
      }
  }
  InitPartsColorBlock();
}

void PuzzleModule::fields(engine::Fields& f) {
  DragBoard::fields(f);
  f("randomOrder", randomOrder)("tapSelectedIndex", tapSelectedIndex);
}

}  // namespace Tessaro
