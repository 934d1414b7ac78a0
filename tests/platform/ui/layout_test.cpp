#include "platform/input/pointer_fixture.h"
#include "platform/render/rect_mask.h"
#include "platform/ui/grid_layout.h"
#include "platform/ui/scroll_view.h"

namespace enginetest {
namespace {

using LayoutTest = PointerFixture;

Node* gridNode(Node* parent, Vector2 size, int children) {
  Node* g = parent->createChild("grid");
  g->rect().sizeDelta = size;
  g->rect().pivot = {0.5f, 1};
  for (int i = 0; i < children; ++i) g->createChild("cell" + std::to_string(i))->rect().pivot = {0.5f, 0.5f};
  return g;
}

TEST_F(LayoutTest, GridPlacesActiveChildrenFromTheUpperLeft) {
  struct Case {
    const char* what;
    GridLayout::Constraint constraint;
    int count;
    Vector2 spacing;
    int cell;          // which active cell to look at
    Vector2 expected;  // its anchored position from the grid's upper-left corner
  } cases[] = {
      {"fixed 3, first", GridLayout::Constraint::FixedColumnCount, 3, {10, 20}, 0, {10 + 50, -5 - 50}},
      {"fixed 3, second row", GridLayout::Constraint::FixedColumnCount, 3, {10, 20}, 4, {10 + 110 + 50, -5 - 120 - 50}},
      {"flexible: 4 fit in 460", GridLayout::Constraint::Flexible, 0, {10, 20}, 4, {10 + 50, -5 - 120 - 50}},
      {"negative spacing overlaps", GridLayout::Constraint::FixedColumnCount, 2, {20, -50}, 3, {10 + 120 + 50, -5 - 50 - 50}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Node* g = gridNode(root, {460, 600}, 7);
    g->child(1)->setActive(false);  // skipped: cell 4 of the layout is child 5
    auto* grid = g->add<GridLayout>();
    grid->padding = {10, 0, 5, 0};
    grid->cellSize = {100, 100};
    grid->spacing = c.spacing;
    grid->constraint = c.constraint;
    grid->constraintCount = c.count;
    grid->layout();
    Node* cell = g->child(static_cast<size_t>(c.cell >= 1 ? c.cell + 1 : c.cell));
    EXPECT_EQ(cell->rect().anchoredPosition, c.expected);
    EXPECT_EQ(cell->rectSize(), (Vector2{100, 100}));
    // Anchored to the upper-left corner of the grid, whose pivot sits on its top edge.
    EXPECT_EQ(cell->localPosition().xy(), (c.expected + Vector2{-230, 0}));
    g->destroy();
  }
}

TEST_F(LayoutTest, GridFitsItsHeightAndLaysOutEveryFrame) {
  Node* g = gridNode(root, {300, 10}, 5);
  auto* grid = g->add<GridLayout>();
  grid->cellSize = {100, 50};
  grid->spacing = {0, 10};
  grid->padding = {0, 0, 4, 6};
  grid->fitHeight = true;
  frames(2);
  EXPECT_EQ(grid->columnCount(), 3);
  EXPECT_EQ(g->rectSize(), (Vector2{300, 4 + 50 + 10 + 50 + 6}));
  g->createChild("late")->rect();
  g->createChild("later")->rect();
  frames();
  EXPECT_EQ(g->rectSize().y, 4 + 3 * 50 + 2 * 10 + 6);
  EXPECT_EQ(g->child(6)->rect().anchoredPosition, (Vector2{50, -4 - 120 - 25}));
}

// A 200×200 viewport (masked) holding a 200-wide grid of 100-high cells.
struct Scroller {
  Node* view;
  Node* content;
  ScrollView* scroll;
};
Scroller makeScroller(Node* root, int cells) {
  Node* view = root->createChild("scroll");
  view->rect().sizeDelta = {200, 200};
  view->add<TestGraphic>();
  view->add<RectMask>();
  Node* content = gridNode(view, {200, 0}, cells);
  content->rect().anchorMin = {0, 1};
  content->rect().anchorMax = {1, 1};
  content->rect().sizeDelta = {0, 0};
  auto* grid = content->add<GridLayout>();
  grid->cellSize = {200, 100};
  grid->fitHeight = true;
  auto* scroll = view->add<ScrollView>();
  scroll->content = content;
  return {view, content, scroll};
}

TEST_F(LayoutTest, ScrollViewDragsWithinTheContentAndScrollsToTop) {
  Scroller s = makeScroller(root, 5);  // 500 high in a 200 view: 300 to scroll
  frames(2);
  EXPECT_EQ(s.content->localPosition().y, 100);  // top edge on the view's top edge

  // A finger dragging up 120 world units (240 px) moves the content up by as much.
  input.press(0, px(0, 0));
  frames();
  input.move(0, px(0, 120));
  frames();
  EXPECT_NEAR(s.content->localPosition().y, 220, 1e-3);
  input.move(0, px(0, 900));  // far beyond: clamped at the bottom of the content
  frames();
  input.release(0, px(0, 900));
  frames();
  EXPECT_NEAR(s.content->localPosition().y, 400, 1e-3);

  s.scroll->scrollToTop();
  EXPECT_NEAR(s.content->localPosition().y, 100, 1e-3);

  // Dragging the other way at the top changes nothing; short content stays at the top.
  s.scroll->scrollBy({0, -50});
  EXPECT_NEAR(s.content->localPosition().y, 100, 1e-3);
  for (size_t i = 1; i < 5; ++i) s.content->child(i)->setActive(false);
  frames(2);
  s.scroll->scrollBy({0, 80});
  EXPECT_NEAR(s.content->localPosition().y, 100, 1e-3);
}

TEST_F(LayoutTest, CellsOutsideTheViewportAreNotHit) {
  Scroller s = makeScroller(root, 5);
  s.content->child(2)->add<TestGraphic>();
  recorder(s.content->child(2), "cell2", kPointerDown);
  frames(2);
  tap(px(0, -150));  // where cell 2 lies, below the viewport
  EXPECT_TRUE(log.empty());
  s.scroll->scrollBy({0, 100});
  tap(px(0, -50));
  EXPECT_EQ(log, (std::vector<std::string>{"cell2:down(0)"}));
}

}  // namespace
}  // namespace enginetest
