/*
 * Offers the puzzle screens stateless helpers for finding and showing nodes, formatting numbers
 * and converting between screen and world. Those that depend on a node, sound manager, camera or
 * screen size first check for it, and otherwise do nothing or return a plain fallback.
 */
#include "puzzles/puzzle_common.h"

#include <cmath>
#include <cstdio>

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "shell/sound/sound_manager.h"

namespace Tessaro {

engine::Node* findNamed(const engine::Engine& engine, std::string_view name) {
  engine::Node* found = nullptr;
  engine.forEachNode([&](engine::Node& n) {
    // The callback cannot stop the walk, so the test on found is what keeps the first match.
    if (!found && n.name == name && !n.destroyPending()) found = &n;
  });
  return found;
}

void setShown(const engine::Ref<engine::Node>& node, bool on) {
  if (auto* n = node.get()) n->setActive(on);
}

void playBtnSound() {
  if (auto* s = Pelanor::SoundManager::instance.get()) s->PlayBtnSound();
}

std::string num(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", double(v));
  // Two decimals are printed, so stripping zeros stops at the point: "150.00" becomes "150." and
  // then "150", while -0.001 goes through "-0.00" to "-0" and ends as "0".
  std::string s = buf;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  if (s == "-0") s = "0";
  return s;
}

float widthOverHeight(engine::Engine& e) {
  const auto& s = e.settings();
  return s.screenHeight > 0 ? float(s.screenWidth) / float(s.screenHeight) : 0.0f;
}

double heightOverWidth(engine::Engine& e) {
  const auto& s = e.settings();
  return s.screenWidth > 0 ? double(s.screenHeight) / double(s.screenWidth) : 0.0;
}

engine::Vector3 spriteMiddle(const engine::SpriteRenderer& piece) {
  const engine::Vector2 c = piece.localBounds().center();
  return piece.node()->toWorld({c.x, c.y, 0});
}

engine::Vector3 fingerFor(const engine::Engine& e, engine::Vector3 piece, engine::Vector2 offset) {
  const engine::Camera* cam = engine::Camera::main(e);
  if (!cam) return piece;
  // The offset is in screen pixels, so it is added between the two conversions.
  const engine::Vector2 w = cam->screenToWorld(cam->worldToScreen({piece.x, piece.y}) + offset);
  return {w.x, w.y, 0};
}

}  // namespace Tessaro
