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

// The frames around a lift: the 16 copies of a whole stroke are let go and drawn live until the
// cache takes them, while the next stroke begins; the peer is the frames just before the lift.
constexpr int kAroundLift = 30;

Timed aroundLift(bool after) {
  return [after]() {
    Glow* g = glow();
    if (!g) return 0.0;
    if (g->moves > 0) g->finishStroke();  // what the row before left growing
    g->startStroke();
    while (g->moves < benchdrawing::kPoints - kAroundLift) g->growOne();
    auto t0 = std::chrono::steady_clock::now();
    if (after) {
      while (g->moves < benchdrawing::kPoints) g->growOne();
      t0 = std::chrono::steady_clock::now();
      g->finishStroke();  // two frames
      g->startStroke();   // one
      for (int i = 3; i < kAroundLift; ++i) g->growOne();
    } else {
      while (g->moves < benchdrawing::kPoints) g->growOne();
    }
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    g->finishStroke();
    g->moves = 0;
    return s / kAroundLift;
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
  RowSpec lift{"glow frame: the 30 after 16 copies of 300 points are lifted", "ms", Goal::OursAtMost, 16.7,
               "the 30 before"};
  lift.iterations = 1;  // each draws a whole stroke first
  timedRow(lift, aroundLift(true), aroundLift(false));
}

}  // namespace bench
