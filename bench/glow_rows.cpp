// The glow screen's frame in the table: 16 copies of a stroke growing under the finger on a canvas
// holding 200 touches drawn at 16 copies, against the same frame with the caches off.
#include <chrono>
#include <memory>

#include "drawing/glow_session.h"
#include "rows.h"
#include "table.h"

namespace bench {
namespace {

using benchdrawing::Glow;

Glow* glow() {
  static std::unique_ptr<Glow> g;
  if (!g) g = std::make_unique<Glow>();
  return g->ready() ? g.get() : nullptr;
}

Timed side(bool caches) {
  return [caches]() {
    Glow* g = glow();
    if (!g) return 0.0;
    engine::Renderer& r = g->game->game().renderer();
    r.setCachesEnabled(caches);
    if (g->moves == 0 || g->moves >= benchdrawing::kPoints) {
      if (g->moves > 0) g->finishStroke();
      g->startStroke();
    }
    const auto t0 = std::chrono::steady_clock::now();
    g->growOne();
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    r.setCachesEnabled(true);
    return s;
  };
}

}  // namespace

void addGlowRows() {
  timedRow({"glow frame: 16 copies grow, 200 touches x 16 copies", "ms", Goal::OursAtMost, 16.7, "caches off"},
           side(true), side(false), [](std::string& why) {
             Glow* g = glow();
             if (!g) return why = "the glow screen did not take its touches", false;
             if (g->moves == 0) g->startStroke();
             for (int i = 0; i < 40; ++i) g->growOne();
             if (g->cachedMatchesEverythingRedrawn()) return true;
             return why = "the cached frame differs from the one redrawn", false;
           });
}

}  // namespace bench
