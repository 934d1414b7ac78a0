/*
 * Feeds presses, moves and releases to the fixture's input, runs frames, and compares the shared
 * log of recorded events with the exact expected sequence. A press picks the topmost target under
 * the pointer, and the later events of that gesture go to it or to handlers above it in the tree.
 * Input is only acted on when a frame runs, so each step needs its own frames() call before the
 * log is read. Some tests also ask PointerRaycaster directly, which shows what lies under a point
 * apart from how events are delivered.
 */
#include "platform/input/box_collider2d.h"
#include "platform/input/pointer_fixture.h"
#include "platform/input/pointer_raycaster.h"
#include "platform/render/rect_mask.h"

namespace enginetest {
namespace {

using Strings = std::vector<std::string>;
using DispatchTest = PointerFixture;

TEST_F(DispatchTest, TopmostTargetByDrawOrderThenTreeOrder) {
  Node* high = panel(root, "high", {0, 0}, {100, 100}, 5);
  Node* low = panel(root, "low", {0, 0}, {100, 100}, 1);
  // Shares its draw order with low, so being the later sibling is what puts it on top once high is
  // inactive.
  Node* later = panel(root, "later", {0, 0}, {100, 100}, 1);
  recorder(high, "high");
  recorder(low, "low");
  recorder(later, "later");
  tap(px(0, 0));
  // Comparing the whole log also proves that the two panels underneath heard nothing.
  EXPECT_EQ(log, (Strings{"high:down(0)", "high:up(0)", "high:click(0)"}));

  log.clear();
  tap(px(150, 0));  // outside all three
  EXPECT_TRUE(log.empty());

  high->setActive(false);
  tap(px(0, 0));
  EXPECT_EQ(first(), "later:down(0)");
}

TEST_F(DispatchTest, LetThroughGraphicsAndMasks) {
  Node* below = panel(root, "below", {0, 0}, {100, 100}, 1);
  recorder(below, "below");

  Node* noRaycast = panel(root, "noRaycast", {0, 0}, {100, 100}, 2);
  // Each layer from here up has a recorder of its own, so one that wrongly takes the tap shows up
  // by name in the log.
  noRaycast->get<TestGraphic>()->raycastTarget = false;
  recorder(noRaycast, "noRaycast");

  Node* group = root->createChild("group");
  group->setDrawOrder(3);
  group->add<OpacityGroup>()->blocksRaycasts = false;
  recorder(panel(group, "inGroup", {0, 0}, {100, 100}), "inGroup");

  Node* disabled = panel(root, "disabled", {0, 0}, {100, 100}, 4);
  disabled->get<TestGraphic>()->enabled = false;
  recorder(disabled, "disabled");

  // A child sticking out of its masked parent is hit only inside the mask.
  Node* mask = panel(root, "mask", {0, 0}, {40, 40}, 5);
  mask->get<TestGraphic>()->raycastTarget = false;
  mask->add<RectMask>();
  recorder(panel(mask, "masked", {0, 0}, {100, 100}), "masked");

  // The mask spans x -20..20 and the panels -50..50. At x 40 the masked child is cut away and
  // everything else above lets the tap through, so it reaches the lowest panel; at x 10 the child
  // is inside the mask and wins.
  tap(px(40, 0));
  EXPECT_EQ(first(), "below:down(0)");
  log.clear();
  tap(px(10, 0));
  EXPECT_EQ(first(), "masked:down(0)");

  // Turning blocking back on shows that the flag alone let the tap through: at order 3 the group
  // now lies over below, at order 1.
  group->get<OpacityGroup>()->blocksRaycasts = true;
  log.clear();
  tap(px(40, 0));
  EXPECT_EQ(first(), "inGroup:down(0)");
}

TEST_F(DispatchTest, EventsBubbleToTheNearestHandlerOfEachKind) {
  Node* parent = root->createChild("parent");
  Recorder* a = recorder(parent, "a", kPointerDown | kPointerClick);
  // A second handler on the same node: both hear the press, in the order they were added, since
  // the search stops at a node and not at one component.
  recorder(parent, "b", kPointerDown);
  Node* mid = parent->createChild("mid");
  recorder(mid, "mid", kPointerUp);
  Node* leaf = panel(mid, "leaf", {0, 0}, {50, 50});
  a->enabled = true;
  leaf->add<Recorder>()->mask = 0;  // takes nothing: not a stop
  tap(px(0, 0));
  EXPECT_EQ(log, (Strings{"a:down(0)", "b:down(0)", "mid:up(0)", "a:click(0)"}));

  log.clear();
  // With a disabled nothing on the path takes clicks, so the click is dropped, while b still takes
  // the press from the same node.
  a->enabled = false;
  tap(px(0, 0));
  EXPECT_EQ(log, (Strings{"b:down(0)", "mid:up(0)"}));
}

TEST_F(DispatchTest, DragBeginsOnlyPastTheThresholdAndSuppressesTheClick) {
  Node* target = panel(root, "t", {0, 0}, {300, 300});
  Recorder* rec = recorder(target, "t");
  const Vector2 start = px(0, 0);
  input.press(0, start);
  frames();
  // One pixel short of the threshold, so the press is still a possible click and nothing is
  // logged.
  input.move(0, start + Vector2{dispatcher.dragThreshold - 1, 0});
  frames();
  EXPECT_EQ(log, (Strings{"t:down(0)"}));
  EXPECT_FALSE(dispatcher.isDragging(0));

  input.move(0, start + Vector2{dispatcher.dragThreshold + 5, 0});
  frames();
  // Crossing the threshold sends begin and the first drag in the same frame.
  EXPECT_EQ(log, (Strings{"t:down(0)", "t:begin(0)", "t:drag(0)"}));
  EXPECT_TRUE(dispatcher.isDragging(0));
  // The delta counts from the previous frame's position, not from the press: (threshold + 5) -
  // (threshold - 1) = 6.
  EXPECT_EQ(rec->events.back().delta, (Vector2{6, 0}));
  EXPECT_EQ(rec->events.back().pressPosition, start);

  input.move(0, start + Vector2{40, 10});
  frames();
  frames();  // no movement: no drag event
  input.release(0, start + Vector2{40, 10});
  frames();
  // The up comes before the end of the drag, and there is no click although the recorder's mask
  // takes clicks and the finger never left the target.
  EXPECT_EQ(log, (Strings{"t:down(0)", "t:begin(0)", "t:drag(0)", "t:drag(0)", "t:up(0)", "t:end(0)"}));
}

TEST_F(DispatchTest, ClickNeedsTheSameTargetAndNoUse) {
  Node* left = panel(root, "left", {-100, 0}, {100, 100});
  Node* right = panel(root, "right", {100, 0}, {100, 100});
  // The mask leaves out the drag events on purpose: with a drag handler, the long move below would
  // become a drag and lose its click.
  Recorder* l = recorder(left, "left", kPointerDown | kPointerUp | kPointerClick);
  recorder(right, "right", kPointerDown | kPointerUp | kPointerClick);

  // Without a drag handler, moving far still clicks if the finger ends on the same target.
  input.press(0, px(-120, 0));
  frames();
  input.move(0, px(-80, 0));
  frames();
  input.release(0, px(-80, 0));
  frames();
  EXPECT_EQ(log, (Strings{"left:down(0)", "left:up(0)", "left:click(0)"}));

  log.clear();
  input.press(0, px(-100, 0));
  frames();
  // Released over the other panel: the up still goes to the one that was pressed, and right hears
  // nothing at all.
  input.release(0, px(100, 0));
  frames();
  EXPECT_EQ(log, (Strings{"left:down(0)", "left:up(0)"}));

  log.clear();
  // Marking the up event as used withholds the click that would otherwise follow on the same
  // target.
  l->useOnUp = true;
  tap(px(-100, 0));
  EXPECT_EQ(log, (Strings{"left:down(0)", "left:up(0)"}));
}

TEST_F(DispatchTest, TwoFingersAreSeparateGestures) {
  Node* left = panel(root, "left", {-100, 0}, {100, 100});
  Node* right = panel(root, "right", {100, 0}, {100, 100});
  recorder(left, "left");
  recorder(right, "right");
  input.press(0, px(-100, 0));
  // Both presses land before one frame runs, and the second finger lifts first, so each pointer
  // must keep its own target and its own click.
  input.press(1, px(100, 0));
  frames();
  input.release(1, px(100, 0));
  frames();
  input.release(0, px(-100, 0));
  frames();
  EXPECT_EQ(log, (Strings{"left:down(0)", "right:down(1)", "right:up(1)", "right:click(1)", "left:up(0)",
                          "left:click(0)"}));
}

TEST_F(DispatchTest, HitAreasAreTargetsToo) {
  Node* piece = root->createChild("piece");
  piece->setLocalPosition({50, 50, 0});
  // The node has no graphic; the collider alone makes it a target, covering 40..60 on both axes.
  piece->add<BoxCollider2D>()->size = {20, 20};
  piece->setDrawOrder(2);
  recorder(piece, "piece");
  Node* under = panel(root, "under", {0, 0}, {300, 300}, 1);
  recorder(under, "under");
  tap(px(55, 45));
  EXPECT_EQ(first(), "piece:down(0)");
  // The list runs from the top down, so the piece with draw order 2 comes before the panel with 1.
  EXPECT_EQ(PointerRaycaster::allAt(engine, px(55, 45)), (std::vector<Node*>{piece, under}));
}

// A node of no size covers nothing: it once caught every tap over its rectangle as though it
// had its full size at the world's origin, taking the whole screen from the controls beneath.
TEST_F(DispatchTest, ANodeScaledToNothingIsNotHitAndHidesNothing) {
  Node* button = panel(root, "button", {-150, -300}, {100, 100}, 1);
  recorder(button, "button");
  struct Case {
    const char* name;
    Vector3 scale;
    // True scales only the holder, so the zero has to reach the shade and the area through their
    // parent.
    bool onParent;
    bool stillHit;         // at its own centre
    const char* buttonTap;  // who takes a tap on the button
  } cases[] = {
      {"both axes", {0, 0, 1}, false, false, "button"},   {"x alone", {0, 1, 1}, false, false, "button"},
      {"y alone", {1, 0, 1}, false, false, "button"},     {"every axis", {0, 0, 0}, false, false, "button"},
      {"parent", {0, 0, 1}, true, false, "button"},       {"parent, x alone", {0, 1, 1}, true, false, "button"},
      {"small", {0.01f, 0.01f, 1}, false, true, "button"},
      {"flat in z, still whole", {1, 1, 0}, false, true, "area"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Node* holder = root->createChild("holder");
    holder->setDrawOrder(10);
    holder->setLocalPosition({120, 200, 0});
    // A shade over the whole screen and a hit area, as a pop-up scaled away while hidden holds.
    Node* shade = panel(holder, "shade", {}, {2000, 4000});
    recorder(shade, "shade");
    // Created after the shade, the area lies above it, which is why the row that keeps its full
    // size expects "area" and not "shade".
    Node* area = holder->createChild("area");
    area->add<BoxCollider2D>()->size = {2000, 4000};
    recorder(area, "area");
    (c.onParent ? holder : shade)->setLocalScale(c.scale);
    if (!c.onParent) area->setLocalScale(c.scale);

    log.clear();
    tap(px(-150, -300));
    const std::string to = c.buttonTap;
    EXPECT_EQ(log, (Strings{to + ":down(0)", to + ":up(0)", to + ":click(0)"}));
    EXPECT_EQ(PointerRaycaster::topmostAt(engine, px(120, 200)) != nullptr &&
                  PointerRaycaster::topmostAt(engine, px(120, 200)) != button,
              c.stillHit);
    // The next row builds a holder of its own, so this one has to be gone before that tap.
    holder->destroy();
    frames();
  }
}

// A camera holding no width is drawn at a unit a pixel; taps map the same way (they all fell on its
// centre, and world points came back infinite).
TEST_F(DispatchTest, ACameraWithoutWidthMapsTapsAsItIsDrawn) {
  Camera* cam = Camera::main(engine);
  Node* centre = panel(root, "centre", {0, 0}, {20, 20});
  Node* right = panel(root, "right", {100, 0}, {20, 20});
  for (float width : {0.0f, -540.0f}) {
    SCOPED_TRACE(width);
    cam->worldWidth = width;
    // Uses raw pixels because px() assumes 2 pixels a unit. At one pixel a unit, 640 is 100 right
    // of the centre at 540 and hits right; at the usual scale it would be world x 50 and hit
    // neither panel.
    EXPECT_EQ(PointerRaycaster::topmostAt(engine, {640, 960}), right);
    EXPECT_EQ(PointerRaycaster::topmostAt(engine, {540, 960}), centre);
    EXPECT_EQ(cam->worldToScreen({100, 0}), (Vector2{640, 960}));
  }
}

TEST_F(DispatchTest, TargetsDestroyedMidGestureOnlyDropEvents) {
  Node* target = panel(root, "t", {0, 0}, {300, 300});
  recorder(target, "t");
  input.press(0, px(0, 0));
  frames();
  input.move(0, px(30, 0));
  frames();
  // The drag has begun by now, so the later move and release would normally log a drag, an up and
  // an end.
  target->destroy();
  input.move(0, px(60, 0));
  frames();
  input.release(0, px(60, 0));
  frames();
  EXPECT_EQ(log, (Strings{"t:down(0)", "t:begin(0)", "t:drag(0)"}));

  // A reset input ends the gesture without a click.
  log.clear();
  Node* other = panel(root, "o", {0, 0}, {300, 300});
  recorder(other, "o");
  input.press(0, px(0, 0));
  frames();
  // The pointer never moved, so a plain release here would have clicked; the reset still sends the
  // up, which lets a handler undo its pressed state.
  input.reset();
  frames();
  EXPECT_EQ(log, (Strings{"o:down(0)", "o:up(0)"}));
}

}  // namespace
}  // namespace enginetest
