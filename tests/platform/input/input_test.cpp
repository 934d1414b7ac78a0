/*
 * Checks how raw presses, moves and SDL events become the touches, mouse state and back key that a
 * game reads each frame. Events are queued as they arrive and take effect when a frame runs, so a
 * test queues some, steps frames and then looks at the state. The input keeps one change of phase
 * per finger and frame, holding back later events when needed. The remaining tests map window
 * points to game pixels, where the y axis runs up from the bottom, and keep unusable numbers out.
 */
#include <SDL.h>

#include <cmath>

#include "platform/input/pointer_fixture.h"
#include "platform/input/sdl_input.h"

namespace enginetest {
namespace {

using InputTest = PointerFixture;

TEST_F(InputTest, TouchGoesThroughItsPhasesOneFrameEach) {
  input.press(0, {100, 200});
  frames();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.touch(0).phase, TouchPhase::Began);

  input.move(0, {110, 190});
  input.move(0, {130, 180});
  frames();
  EXPECT_EQ(input.touch(0).phase, TouchPhase::Moved);
  // Both moves fall into one frame and are joined: from (100, 200) to (130, 180) is (30, -20).
  EXPECT_EQ(input.touch(0).delta, (Vector2{30, -20}));

  frames();
  EXPECT_EQ(input.touch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(input.touch(0).delta, (Vector2{}));

  input.release(0, {130, 180});
  frames();
  // A lifted finger stays in the list for the one frame that shows it as ended, and is gone in the
  // next.
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.touch(0).phase, TouchPhase::Ended);
  frames();
  EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputTest, PressAndReleaseQueuedTogetherAreSeenOnTwoFrames) {
  input.press(0, {10, 10});
  // This release has to wait a frame. Applied together with its press, it would leave the game no
  // frame in which the touch has begun.
  input.release(0, {10, 10});
  input.pressBack();
  input.releaseBack();
  frames();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.touch(0).phase, TouchPhase::Began);
  // Events keep their order: the back press waits behind the deferred release.
  EXPECT_FALSE(input.backWentDown());
  frames();
  EXPECT_EQ(input.touch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(input.backWentDown());
  // The back release is put off in its turn, for the same reason as the finger's, so the key
  // counts as held for exactly this frame.
  EXPECT_TRUE(input.backHeld());
  frames();
  EXPECT_FALSE(input.backWentDown());
  EXPECT_FALSE(input.backHeld());
}

TEST_F(InputTest, TouchesKeepTheOrderFingersWentDown) {
  input.press(1, {5, 5});
  input.press(0, {6, 6});
  frames();
  ASSERT_EQ(input.touchCount(), 2);
  EXPECT_EQ(input.touch(0).fingerId, 1);
  EXPECT_EQ(input.touch(1).fingerId, 0);
  ASSERT_NE(input.touchById(0), nullptr);
  // The primary press covers touches as well as the left mouse button; no mouse event was sent
  // here.
  EXPECT_TRUE(input.primaryWentDown());
}

TEST_F(InputTest, StrayEventsAreHarmless) {
  // Moves and releases for fingers, keys and buttons that were never down, and a press with a
  // negative finger id, must all be dropped without leaving any state behind.
  input.move(3, {1, 1});
  input.release(4, {1, 1});
  input.press(-2, {1, 1});
  input.releaseBack();
  input.mouseUp(MouseButton::Left, {1, 1});
  frames(2);
  EXPECT_EQ(input.touchCount(), 0);
  EXPECT_FALSE(input.held(MouseButton::Left));
  EXPECT_TRUE(input.pointers().empty());
}

TEST_F(InputTest, MouseIsTheMouseForPollingAndPointerZeroOrMinusOneForEvents) {
  Node* target = panel(root, "target", {0, 0}, {100, 100});
  Recorder* rec = recorder(target, "t");
  for (bool firstFinger : {true, false}) {
    SCOPED_TRACE(firstFinger);
    // The setting changes only the pointer id that nodes see in events, 0 or -1. Polling reports a
    // mouse and no touch in both rounds.
    engine.settings().mouseIsFirstFinger = firstFinger;
    // Both rounds share the fixture's log, so what the first one wrote has to go.
    log.clear();
    input.mouseDown(MouseButton::Left, px(0, 0));
    frames();
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_TRUE(input.held(MouseButton::Left));
    EXPECT_TRUE(input.wentDown(MouseButton::Left));
    EXPECT_EQ(input.primaryWentDown(), true);
    input.mouseUp(MouseButton::Left, px(0, 0));
    frames();
    EXPECT_TRUE(input.wentUp(MouseButton::Left));
    const std::string id = firstFinger ? "(0)" : "(-1)";
    EXPECT_EQ(log, (std::vector<std::string>{"t:down" + id, "t:up" + id, "t:click" + id}));
  }
  EXPECT_EQ(rec->events.back().position, px(0, 0));
}

TEST_F(InputTest, SdlEventsBecomeTouchesMouseAndBack) {
  SDL_Event e{};
  e.type = SDL_FINGERDOWN;
  e.tfinger.touchId = 7;
  // SDL's finger ids can be any number; the game sees small ones given out from 0, so 42 becomes
  // 0.
  e.tfinger.fingerId = 42;
  e.tfinger.x = 0.25f;
  e.tfinger.y = 0.25f;  // SDL counts from the top
  EXPECT_TRUE(handleSdlEvent(input, &e));
  SDL_Event synthetic{};
  synthetic.type = SDL_MOUSEBUTTONDOWN;
  // SDL can send a mouse press of its own for a touch, marked with this id. It must be ignored, or
  // one finger would act as a touch and a mouse button at once.
  synthetic.button.which = SDL_TOUCH_MOUSEID;
  synthetic.button.button = SDL_BUTTON_LEFT;
  handleSdlEvent(input, &synthetic);
  SDL_Event esc{};
  esc.type = SDL_KEYDOWN;
  esc.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
  handleSdlEvent(input, &esc);
  frames();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.touch(0).fingerId, 0);
  // Finger positions are fractions of the window: 0.25 × 1080 = 270, and (1 - 0.25) × 1920 = 1440
  // once y is turned to count from the bottom.
  EXPECT_EQ(input.touch(0).position, (Vector2{270, 1440}));
  EXPECT_FALSE(input.held(MouseButton::Left));
  EXPECT_TRUE(input.backWentDown());

  // The second finger goes down before the first is lifted, so id 0 is still taken at that moment.
  SDL_Event second = e;
  second.tfinger.fingerId = 43;
  handleSdlEvent(input, &second);
  e.type = SDL_FINGERUP;
  handleSdlEvent(input, &e);
  SDL_Event mouse{};
  mouse.type = SDL_MOUSEBUTTONDOWN;
  mouse.button.which = 0;
  mouse.button.button = SDL_BUTTON_LEFT;
  mouse.button.x = 0;
  mouse.button.y = 0;
  handleSdlEvent(input, &mouse);
  SDL_Event back{};
  back.type = SDL_KEYUP;
  // Escape pressed the back key and AC_BACK lets it go: both keys work one shared back state.
  back.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
  handleSdlEvent(input, &back);
  frames();
  ASSERT_NE(input.touchById(1), nullptr);  // the second finger takes the next free id
  EXPECT_EQ(input.touchById(0)->phase, TouchPhase::Ended);
  EXPECT_TRUE(input.held(MouseButton::Left));
  EXPECT_EQ(input.mousePosition(), (Vector2{0, 1919}));  // top-left pixel
  EXPECT_FALSE(input.backHeld());
  // A null event is turned down with false and not read.
  EXPECT_FALSE(handleSdlEvent(input, nullptr));
}

TEST_F(InputTest, PointsThatAreNotFiniteOrFarOffNeverReachTheGame) {
  Node* target = panel(root, "target", {0, 0}, {300, 300});
  Recorder* rec = recorder(target, "t");
  engine.settings().mouseIsFirstFinger = false;  // the mouse as pointer -1, apart from the finger
  const float nan = std::nanf(""), inf = INFINITY;
  // Such a press is dropped whole. There is no earlier point to fall back on, so neither a touch
  // nor a held button may come of it.
  input.press(1, {nan, 5});
  input.mouseDown(MouseButton::Right, {5, inf});
  frames();
  EXPECT_EQ(input.touchCount(), 0);
  EXPECT_FALSE(input.held(MouseButton::Right));
  EXPECT_TRUE(engine.log().contains("Input: a press at a point that is not finite, ignored"));

  // A gesture under way keeps its last finite point; its release still ends it, there.
  const Vector2 at = px(0, 0);
  input.press(0, at);
  input.mouseDown(MouseButton::Left, at);
  frames();
  input.move(0, {inf, -inf});
  input.mouseMove({nan, nan});
  frames();
  EXPECT_EQ(input.touch(0).position, at);
  EXPECT_EQ(input.mousePosition(), at);
  // Dropping the release for its bad point would leave the finger down for good, so the gesture
  // ends at the last point that was usable.
  input.release(0, {nan, 0});
  input.mouseUp(MouseButton::Left, {0, nan});
  frames();
  EXPECT_EQ(input.touch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(input.touch(0).position, at);
  EXPECT_FALSE(input.held(MouseButton::Left));
  for (const PointerEvent& e : rec->events) {
    EXPECT_TRUE(std::isfinite(e.position.x) && std::isfinite(e.position.y) && std::isfinite(e.delta.x)) << e.pointerId;
  }
  // Finger and mouse press the same panel as separate pointers, so each gets its own down, up and
  // click.
  EXPECT_EQ(log, (std::vector<std::string>{"t:down(0)", "t:down(-1)", "t:up(0)", "t:click(0)", "t:up(-1)", "t:click(-1)"}));

  // A finite point absurdly far off is held millions of pixels away, where lengths still add up.
  input.press(2, {1e30f, -3e38f});
  frames();
  ASSERT_NE(input.touchById(2), nullptr);
  // Each axis is limited on its own and keeps its sign. The limit is 2 to the power of 22, where
  // neighbouring floats are still only half a pixel apart.
  EXPECT_EQ(input.touchById(2)->position, (Vector2{4194304, -4194304}));

  // Wheel steps are kept as they come, however many (they were once squeezed into an int).
  input.mouseWheel(nan, at);
  // The step that is not a number must be left out, since adding it would spoil the sum; 3e9 is
  // more than a 32-bit int can hold.
  input.mouseWheel(3e9f, at);
  frames();
  EXPECT_EQ(input.wheelSteps(), 3e9f);
}

TEST(WindowToScreen, WindowUnitsBecomeTheGamesPixelsFromTheBottomLeft) {
  struct Case {
    const char* name;
    // Window size in its own units, then drawable size in pixels, then the game's area within
    // those pixels. In the wide window, 480 units are 960 pixels, and less the column's left edge
    // at 656 that gives 304. A size of zero counts as one pixel a unit, so the minimised row
    // yields 1920 - 20 = 1900.
    WindowMapping mapping;
    // The expected point may lie outside the screen: 100 units are 200 pixels, and 200 - 656 =
    // -456. It is passed on like that and not pulled to the edge.
    Vector2 screen, windowPoint, expected;
  } cases[] = {
      {"one to one", {{1080, 1920}, {1080, 1920}, {}}, {1080, 1920}, {270, 480}, {270, 1440}},
      {"sizes left out: as the screen", {}, {1080, 1920}, {270, 480}, {270, 1440}},
      {"HiDPI, two pixels a unit", {{540, 960}, {1080, 1920}, {}}, {1080, 1920}, {270, 480}, {540, 960}},
      {"HiDPI, one and a half", {{720, 1280}, {1080, 1920}, {}}, {1080, 1920}, {180, 1280}, {270, 0}},
      {"HiDPI, column in a wide window", {{960, 540}, {1920, 1080}, {656, 0, 608, 1080}}, {608, 1080}, {480, 270},
       {304, 540}},
      {"left of the column: off the screen", {{960, 540}, {1920, 1080}, {656, 0, 608, 1080}}, {608, 1080}, {100, 0},
       {-456, 1080}},
      {"a minimised window", {{0, 0}, {0, 0}, {0, 0, 0, 0}}, {1080, 1920}, {10, 20}, {10, 1900}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(windowToScreen(c.mapping, c.screen, c.windowPoint), c.expected);
  }
  // An empty game area of a window that has a size maps to finite points all the same.
  const Vector2 p = windowToScreen({{540, 960}, {1080, 1920}, {0, 0, 0, 0}}, {0, 0}, {5, 5});
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

TEST_F(InputTest, HiDpiMouseAndFingersLandWhereTheyPoint) {
  // The mouse counts the window's points, half its drawable pixels: the window's centre is the screen's.
  const WindowMapping hiDpi{{540, 960}, {1080, 1920}, {}};
  SDL_Event mouse{};
  mouse.type = SDL_MOUSEBUTTONDOWN;
  mouse.button.button = SDL_BUTTON_LEFT;
  mouse.button.x = 270;
  mouse.button.y = 480;
  handleSdlEvent(input, &mouse, hiDpi);
  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.x = 0.25f;
  finger.tfinger.y = 0.75f;
  handleSdlEvent(input, &finger, hiDpi);
  frames();
  // Unit 270 covers pixel columns 540 and 541, so its middle is 540.5. Unit 480 covers rows 960
  // and 961 from the top, which are 959 and 958 from the bottom.
  EXPECT_EQ(input.mousePosition(), (Vector2{540.5f, 958.5f}));  // the centre of its two-pixel unit
  ASSERT_EQ(input.touchCount(), 1);
  // Fingers come as fractions of the window, so the two pixels per unit do not enter: 0.25 × 1080
  // = 270 and (1 - 0.75) × 1920 = 480.
  EXPECT_EQ(input.touch(0).position, (Vector2{270, 480}));
}

}  // namespace
}  // namespace enginetest
