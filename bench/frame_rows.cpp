// Frames of the real colouring page with 200 and 1,000 finished strokes (and fills between them):
// nothing changes, one stroke grows, an undo, a zoom step, a pan; each against the same frame
// drawn with the caches off (everything redrawn). And a stroke grown to 2,000 moves against the
// same frame with that stroke drawn whole.
#include <algorithm>
#include <fstream>
#include <memory>
#include <string>

#include "page.h"
#include "platform/render/renderer.h"
#include "platform/render/stroke_renderer.h"
#include "shell/wheel/circle_scroll_rect.h"
#include "rows.h"
#include "table.h"

namespace bench {
namespace {

using namespace engine;

// One page at a time: a thousand strokes take a while to paint and a lot of memory to hold.
struct Pages {
  std::unique_ptr<Page> page;
  int strokes = -1;
  Page* with(int n) {
    if (strokes != n || !page) {
      page.reset();
      page = std::make_unique<Page>("sea", "whale");
      strokes = n;
      if (!page->ok()) return nullptr;
      page->paint(n, n);
      page->game().runFor(3);  // the wheels settle: a turning wheel redraws itself every frame
    }
    return page->ok() ? page.get() : nullptr;
  }
};
Pages& pages() {
  static Pages p;
  return p;
}

// Builds the ours/peer pair of one kind of frame: the same steps with the caches on and off.
template <class Before, class Step>
void framePair(const std::string& work, int strokes, Before before, Step step) {
  auto side = [=](bool on) -> Timed {
    return [=]() {
      Page* p = pages().with(strokes);
      if (!p) return 0.0;
      p->setCaches(on);
      before(*p);
      return step(*p);
    };
  };
  // Checked in the row's own state: its steps taken once with the caches on.
  timedRow({work, "ms", Goal::OursAtMost, 16.7, "caches off"}, side(true), side(false), [=](std::string& why) {
    Page* p = pages().with(strokes);
    if (!p) return why = "the page did not load", false;
    p->setCaches(true);
    before(*p);
    step(*p);
    return p->cachedMatchesUncached(why);
  });
}

void growingRestart(Page& p) {
  if (p.pc().currentLineRenderer && p.liveMoves() < 60) return;
  if (p.pc().currentLineRenderer) {
    const size_t before = p.pc().HistoryOperations.size();
    p.endLive();
    if (p.pc().HistoryOperations.size() >= before) p.pc().ClearLastOne();
    p.frame();
    p.frame();
  }
  p.beginLive({200, 500});
  p.growLive();
  p.frame();
}

// A turn of the colour wheel under way: started towards a button twenty places along when none is.
void keepWheelTurning(Page& p) {
  CircleScrollRect* w = p.pc().colorCircleScrollRect.get();
  if (!w || w->list_item.empty() || w->routineCount() > 0) return;
  w->startRoutine(w->MoveItem((w->curId + 20) % int(w->list_item.size())));
  p.frame();
}

// Zooms to `times` the starting zoom (1, 2, 4, 8 or 12) and draws frames until the caches have
// caught up (two frames in a row with nothing baked).
void settleAt(Page& p, float times) {
  Pelanor::PaintController& pc = p.pc();
  while (pc.scale < pc.minScale * times * 0.99f && pc.scale < pc.maxScale) pc.Zoom(true);
  while (pc.scale > pc.minScale * times * 1.01f) pc.Zoom(false);
  p.settle();
}

long residentKb() {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

}  // namespace

void addFrameRows() {
  for (int n : {200, 1000}) {
    const std::string at = ", " + std::to_string(n) + " strokes";
    framePair("frame: nothing changes" + at, n, [](Page&) {}, [](Page& p) { return p.timedFrame(); });
    framePair("frame: the colour wheel turns" + at, n, keepWheelTurning, [](Page& p) { return p.timedFrame(); });
    framePair("frame: a stroke grows" + at, n, growingRestart, [](Page& p) {
      p.growLive();
      return p.timedFrame();
    });
    framePair(
        "frame: undo" + at, n,
        [](Page& p) {
          if (p.pc().currentLineRenderer) {
            p.endLive();
            p.pc().ClearLastOne();
          }
          p.stroke({300, 900}, 40, paletteColour(3));
          p.frame();
          p.frame();
        },
        [](Page& p) {
          p.pc().ClearLastOne();
          return p.timedFrame();
        });
    framePair("frame: zoom step" + at, n, [](Page&) {}, zoomStepFrame);
    framePair("frame: pan at 2x" + at, n, [](Page&) {}, panStepFrame);
  }
  // Undos deeper than every snapshot kept in a texture: the slowest of 80 in a row, one a frame
  // as a child taps, on the page with 1,000 strokes; the peer is one undo with the caches off.
  // Each repetition goes 80 steps further down the history.
  auto deepUndo = [](bool cached) -> Timed {
    return [cached]() {
      Page* p = pages().with(1000);
      if (!p) return 0.0;
      p->setCaches(cached);
      if (p->pc().currentLineRenderer) p->endLive();
      double slowest = 0;
      for (int u = 0; u < (cached ? 80 : 1); ++u) {
        p->pc().ClearLastOne();
        slowest = std::max(slowest, p->timedFrame());
      }
      return slowest;
    };
  };
  RowSpec deep{"frame: the slowest of 80 undos in a row, 1000 strokes", "ms", Goal::OursAtMost, 16.7, "caches off"};
  deep.iterations = 1;
  timedRow(deep, deepUndo(true), deepUndo(false), [=](std::string& why) {
    deepUndo(true)();
    return pages().with(1000)->cachedMatchesUncached(why);
  });
  // The stroke under the finger at 2,000 moves, on the page with 200 strokes.
  auto grown = [](bool whole) -> Timed {
    return [whole]() {
      Page* p = pages().with(200);
      if (!p) return 0.0;
      p->setCaches(true);
      if (p->pc().scale > p->pc().minScale) {
        p->pc().Zoom(false);
        p->frame();
      }
      if (!p->pc().currentLineRenderer || p->liveMoves() < 2000 || p->liveMoves() > 2400) {
        if (p->pc().currentLineRenderer) {
          p->endLive();
          p->pc().ClearLastOne();
        }
        p->beginLive({200, 500});
        for (int i = 0; i < 2000; ++i) {
          p->growLive();
          if (i % 50 == 0) p->frame();
        }
        p->frame();
      }
      StrokeRenderer* live = p->pc().currentLineRenderer.get();
      if (whole && live) live->endColor.a = live->endColor.a == 1 ? 0.999f : 1;  // a taper draws it whole
      p->growLive();
      return p->timedFrame();
    };
  };
  timedRow({"frame: a stroke grows at 2,000 moves, 200 strokes", "ms", Goal::OursAtMost, 16.7,
            "that stroke drawn whole"},
           grown(false), grown(true));
  // The idle page zoomed twelve times against the same page at the starting zoom, once settled.
  auto idleAt = [](float times) -> Timed {
    return [times]() {
      Page* p = pages().with(1000);
      if (!p) return 0.0;
      p->setCaches(true);
      if (p->pc().currentLineRenderer) {
        p->endLive();
        p->pc().ClearLastOne();
      }
      settleAt(*p, times);
      return p->timedFrame();
    };
  };
  timedRow({"frame: idle at 12x, 1000 strokes", "ms", Goal::RatioAtMost, 1.5, "idle at 1x"}, idleAt(12), idleAt(1));
  // Memory of the same page settled at 1x, then at 12x (resident, in this process).
  if (Page* p = pages().with(1000)) {
    p->setCaches(true);
    settleAt(*p, 1);
    const long at1 = residentKb();
    settleAt(*p, 12);
    const long at12 = residentKb();
    settleAt(*p, 1);
    valueRow({"memory: idle at 12x, 1000 strokes", "MB", Goal::RatioAtMost, 1.1, "idle at 1x"}, double(at12) / 1024,
             double(at1) / 1024);
  }
}

}  // namespace bench
