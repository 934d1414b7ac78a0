/*
 * On screens below the 1.5 ratio, shrinks nodes tagged "theme" to 0.8 and shifts three of them,
 * picked by name, by fixed local distances; taller screens keep the designed layout.
 */
#include "puzzles/select.h"

#include "platform/core/engine.h"
#include "puzzles/puzzle_common.h"

namespace Tessaro {

void Select::start() {
  engine::Engine& e = *engine();
  if (heightOverWidth(e) >= 1.5) return;
  e.forEachNode([](engine::Node& n) {
    if (n.tag != "theme") return;
    n.setLocalScale({0.8f, 0.8f, 1});
    const engine::Vector3 p = n.localPosition();
    if (n.name == "theme1") n.setLocalPosition({p.x, p.y - 100, p.z});
    if (n.name == "theme2") n.setLocalPosition({p.x - 50, p.y, p.z});
    if (n.name == "theme3") n.setLocalPosition({p.x, p.y + 150, p.z});
  });
}

}  // namespace Tessaro
