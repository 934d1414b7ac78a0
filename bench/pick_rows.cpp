// A colour picked on the colouring page: the frame after the pick (the brush button's sample line
// takes the colour, the tool row redraws) against the same page's frame with nothing picked.
#include <memory>
#include <string>
#include <vector>

#include "page.h"
#include "platform/core/node.h"
#include "rows.h"
#include "shell/wheel/circle_scroll_rect.h"
#include "table.h"

namespace bench {
namespace {

Page* page() {
  static std::unique_ptr<Page> p;
  if (!p) {
    p = std::make_unique<Page>("sea", "whale");
    if (!p->ok()) return nullptr;
    p->paint(200, 200);
    p->game().runFor(3);  // the wheels settle
  }
  return p->ok() ? p.get() : nullptr;
}

// The shown colour buttons, picked in turn as a child taps along the wheel.
void pickNext(Page& p) {
  static size_t next = 0;
  CircleScrollRect* w = p.pc().colorCircleScrollRect.get();
  if (!w || w->list_item.empty()) return;
  Item* it = w->list_item[next++ % w->list_item.size()].get();
  if (it && it->node()) p.pc().OnColorSelected(it->node());
}

}  // namespace

void addPickRows() {
  timedRow({"frame: a colour picked, 200 strokes", "ms", Goal::Shown, 0, "nothing picked"},
           [] {
             Page* p = page();
             if (!p) return 0.0;
             pickNext(*p);
             return p->timedFrame();
           },
           [] {
             Page* p = page();
             return p ? p->timedFrame() : 0.0;
           });
}

}  // namespace bench
