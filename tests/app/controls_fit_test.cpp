// Every control a child uses on the colouring page, the picture browser and the drawing screens,
// at every screen shape the game meets, through the real screen table (so the shapes are drawn as
// the app draws them): at least 1 cm on a phone (165 pixels at 1080 across, scaled with the drawn width), wholly
// on the screen, off the picture, and the first thing a finger on its centre meets. A sticker
// dragged into each corner of the picture keeps its delete and resize controls the same way. The
// puzzle screens fill the whole screen whatever its shape: their controls take 165 pixels (1 cm on
// a phone, more on a tablet), the level grid shows whole and the tray's pieces are large enough to
// pick up; so does the cake page at each of its steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>
#include <vector>

#include "app/screen_table.h"
#include "app/wiring.h"
#include "platform/core/engine.h"
#include "platform/input/pointer_raycaster.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/control_lookup.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "puzzles/tessaro_config.h"
#include "test_game.h"

namespace {

using engine::Node;
using engine::Vector2;

struct Box {
  float x0, y0, x1, y1;
  bool overlaps(const Box& o, float slack) const {
    return x0 < o.x1 - slack && o.x0 < x1 - slack && y0 < o.y1 - slack && o.y0 < y1 - slack;
  }
  bool inside(const Box& o, float slack) const {
    return x0 >= o.x0 - slack && y0 >= o.y0 - slack && x1 <= o.x1 + slack && y1 <= o.y1 + slack;
  }
};

struct Shape {
  int width, height;
};
const Shape kShapes[] = {{1080, 1920}, {1080, 2340}, {1536, 2048}, {1200, 1920}, {1920, 1080}};

class Screens : public ::testing::TestWithParam<Shape> {
 protected:
  void open(const std::string& screen, double seconds) {
    game.reset();  // a test that walks several screens ends each game as the fixture would
    game = std::make_unique<enginetest::TestGame>(enginetest::TestGameOptions{.width = GetParam().width,
                                                                              .height = GetParam().height});
    game->log().setEchoToStderr(false);
    shared.wire(game->game());
    app::registerScreens(game->engine());
    ASSERT_TRUE(game->open(screen));
    game->runFor(seconds);
  }
  engine::Engine& e() { return game->engine(); }
  const engine::Camera& camera() { return *engine::Camera::main(e()); }

  // Screen pixels (origin bottom left) around the node's rectangle, however it leans.
  Box screenBox(const Node& n) {
    const engine::Rect r = n.localRect();
    Box b{1e30f, 1e30f, -1e30f, -1e30f};
    for (Vector2 c : {Vector2{r.x, r.y}, Vector2{r.x + r.width, r.y}, Vector2{r.x, r.y + r.height},
                      Vector2{r.x + r.width, r.y + r.height}}) {
      const Vector2 s = camera().worldToScreen(n.toWorld({c.x, c.y, 0}).xy());
      b = {std::min(b.x0, s.x), std::min(b.y0, s.y), std::max(b.x1, s.x), std::max(b.y1, s.y)};
    }
    return b;
  }
  // A sprite's picture in screen pixels (pieces are not turned).
  Box spriteBox(const Node& n, const engine::SpriteRenderer& r) {
    const engine::Rect b = r.localBounds();
    Box box{1e30f, 1e30f, -1e30f, -1e30f};
    for (Vector2 c : {Vector2{b.x, b.y}, Vector2{b.x + b.width, b.y + b.height}}) {
      const Vector2 p = camera().worldToScreen(n.toWorld({c.x, c.y, 0}).xy());
      box = {std::min(box.x0, p.x), std::min(box.y0, p.y), std::max(box.x1, p.x), std::max(box.y1, p.y)};
    }
    return box;
  }
  // A leaning control (the mode carousel's) is a round button: its disc must be on the screen, not
  // the corners of its turned square.
  Box fingerBox(const Node& n) {
    if (std::fabs(std::remainder(n.worldRotationZ(), 360.0f)) < 0.5f) return screenBox(n);
    const Box b = screenBox(n);
    const float r = sidePixels(n) / 2, cx = (b.x0 + b.x1) / 2, cy = (b.y0 + b.y1) / 2;
    return {cx - r, cy - r, cx + r, cy + r};
  }
  // The control's own shorter side in pixels (a leaning button is no larger for leaning).
  float sidePixels(const Node& n) {
    const engine::Rect r = n.localRect();
    const engine::Vector3 s = n.lossyScale();
    return std::min(r.width * std::fabs(s.x), r.height * std::fabs(s.y)) / camera().unitsPerPixel();
  }
  float fingerPixels() { return 165.0f * float(e().settings().screenWidth) / 1080.0f; }
  Box screen() { return {0, 0, float(e().settings().screenWidth), float(e().settings().screenHeight)}; }
  bool reachable(const Node& n) {
    const Node* hit = engine::PointerRaycaster::topmostAt(e(), engine::screenPointOfNode(e(), n));
    for (; hit; hit = hit->parent())
      if (hit == &n) return true;
    return false;
  }

  // The shown controls a finger uses; for a slider its handle is what the finger takes.
  std::vector<Node*> controls() {
    std::vector<Node*> out;
    e().forEachNode(
        [&](Node& n) {
          if (!n.activeInHierarchy() || !n.hasRect()) return;
          if (auto* s = n.get<engine::Slider>()) {
            if (Node* h = s->handleRect.get()) out.push_back(h);
          } else if (n.get<engine::Button>() || n.get<engine::Toggle>()) {
            out.push_back(&n);
          }
        },
        false);
    return out;
  }

  // Size, on the screen, off the picture (when there is one) and first under a finger.
  void checkControl(Node& n, const Box* picture, float finger = 0) {
    SCOPED_TRACE(n.path());
    EXPECT_GE(sidePixels(n), finger > 0 ? finger : fingerPixels());
    const Box b = fingerBox(n);
    EXPECT_TRUE(b.inside(screen(), 0.5f)) << b.x0 << "," << b.y0 << " – " << b.x1 << "," << b.y1;
    if (picture) EXPECT_FALSE(b.overlaps(*picture, 0.5f)) << b.x0 << "," << b.y0 << " – " << b.x1 << "," << b.y1;
    EXPECT_TRUE(reachable(n));
  }

  app::SharedWiring shared;  // before the game: its teardown still writes preferences
  std::unique_ptr<enginetest::TestGame> game;
};

TEST_P(Screens, EveryControlOfTheColouringPageIsChildSizedOnScreenAndOffThePicture) {
  open("PaintGamePage", 2.0);
  Node* frame = e().find("Canvas/PictureFrame");
  ASSERT_TRUE(frame);
  const Box picture = screenBox(*frame);
  EXPECT_TRUE(picture.inside(screen(), 0.5f));
  const std::vector<Node*> shown = controls();
  // Tool row, five colours, zoom out and in, line width, save, five modes.
  EXPECT_GE(shown.size(), 5u + 5u + 4u + 5u);
  for (Node* n : shown) checkControl(*n, &picture);

  // The sticker wheel's buttons, and a sticker in each corner of the picture.
  engine::Component* stickerMode = engine::findControlByOperation(e(), "OnSelectMode", "Sticker");
  ASSERT_TRUE(stickerMode);
  ASSERT_TRUE(engine::clickControl(e(), *stickerMode));
  game->runFor(0.5);
  Node* first = e().find("Canvas/WheelPanel/stickSelectPanel/Content/Sticker0");
  ASSERT_TRUE(first && first->activeInHierarchy());
  for (Node* n : controls())
    if (n->path().find("stickSelectPanel") != std::string::npos) checkControl(*n, &picture);
  ASSERT_TRUE(engine::clickControl(e(), *first->get<engine::Button>()));
  game->frame(3);
  Node* holder = e().find("Canvas/StickersHolder");
  ASSERT_TRUE(holder && holder->childCount() > 0);
  Node* sticker = holder->child(holder->childCount() - 1);
  const Vector2 centre = frame->worldPosition().xy();
  const float reach = frame->rectSize().x * frame->lossyScale().x / 2 - 20;
  Vector2 at = centre;
  for (Vector2 corner : {Vector2{-1, 1}, Vector2{1, 1}, Vector2{1, -1}, Vector2{-1, -1}}) {
    const Vector2 to{centre.x + corner.x * reach, centre.y + corner.y * reach};
    SCOPED_TRACE(testing::Message() << "corner " << corner.x << "," << corner.y);
    game->dragWorld(at, to, 12);
    game->frame(2);
    at = to;
    EXPECT_NEAR(sticker->worldPosition().x, to.x, 1.0f);
    EXPECT_NEAR(sticker->worldPosition().y, to.y, 1.0f);
    for (const char* name : {"Delete", "Resize"}) {
      Node* control = sticker->find(name);
      ASSERT_TRUE(control && control->activeInHierarchy()) << name;
      SCOPED_TRACE(name);
      EXPECT_GE(sidePixels(*control), fingerPixels());
      EXPECT_TRUE(screenBox(*control).inside(picture, 0.5f));
      EXPECT_TRUE(reachable(*control));
    }
    EXPECT_FALSE(screenBox(*sticker->find("Delete")).overlaps(screenBox(*sticker->find("Resize")), 0.5f));
  }
}

TEST_P(Screens, EveryControlOfThePictureBrowserIsChildSizedAndItsFirstCardsWhollyShown) {
  open("MainMenu", 3.0);
  // The album chooser, then an album's pictures.
  for (int step = 0; step < 2; ++step) {
    SCOPED_TRACE(step == 0 ? "albums" : "pictures");
    size_t cells = 0;
    for (Node* n : controls()) {
      const bool inGrid = n->path().find("/grid/") != std::string::npos;
      if (!inGrid) {
        checkControl(*n, nullptr);
        continue;
      }
      // A card of a scrolling grid: child-sized; the first row wholly in view and reachable.
      SCOPED_TRACE(n->path());
      EXPECT_GE(sidePixels(*n), fingerPixels());
      if (cells++ < 2) {
        EXPECT_TRUE(screenBox(*n).inside(screen(), 0.5f));
        EXPECT_TRUE(reachable(*n));
      }
    }
    EXPECT_GE(cells, 2u);
    if (step == 0) {
      engine::Component* album = engine::findControlByOperation(e(), "LoadTextures", "animals");
      ASSERT_TRUE(album);
      ASSERT_TRUE(engine::clickControl(e(), *album));
      game->runFor(2.0);
    }
  }
}

// The drawing screens: every control child-sized, on the screen and first under a finger. The
// free-drawing screen's wheels are walked with each wheel shown.
TEST_P(Screens, EveryControlOfTheDrawingScreensIsChildSizedAndOnScreen) {
  struct Row {
    const char* screen;
    size_t least;  // controls shown at the start
    bool wheels;
  };
  for (const Row& row : {Row{"FreeDraw", 4 + 5 + 5, true}, Row{"GlowDraw", 4, false}, Row{"SketchDraw", 3, false}}) {
    SCOPED_TRACE(row.screen);
    open(row.screen, 2.0);
    EXPECT_GE(controls().size(), row.least);  // tools, pens, colours; back, copies, clear, keep
    for (Node* n : controls()) checkControl(*n, nullptr);
    if (!row.wheels) continue;
    engine::Component* stickerMode = engine::findControlByOperation(e(), "OnSelectMode", "Sticker");
    ASSERT_TRUE(stickerMode);
    ASSERT_TRUE(engine::clickControl(e(), *stickerMode));
    game->runFor(0.5);
    size_t stickers = 0;
    for (Node* n : controls())
      if (n->path().find("stickSelectPanel") != std::string::npos) {
        ++stickers;
        checkControl(*n, nullptr);
      }
    EXPECT_GE(stickers, 3u);
  }
}

// The puzzle screens: the level chooser with its whole grid in view, the puzzle page in both
// modes with its tray pieces, and the victory screen.
TEST_P(Screens, EveryControlOfThePuzzleScreensIsChildSizedAndTheirPiecesLargeEnough) {
  constexpr float kFinger = 165;
  Tessaro::Config& config = Tessaro::Config::sharedConfig();
  for (Tessaro::GameMode mode : {Tessaro::GameMode::Classic, Tessaro::GameMode::ColorBlock}) {
    SCOPED_TRACE(mode == Tessaro::GameMode::Classic ? "classic" : "colour-block");
    config.GameMode = mode;
    config.CurrentTheme = 0;
    config.CurrentLevel = 0;
    open("LevelSelect", 1.0);
    size_t cards = 0;
    for (Node* n : controls()) {
      const bool card = n->path().find("/content/") != std::string::npos;
      cards += card;
      checkControl(*n, nullptr, kFinger);  // a card too: all four rows whole, none under another
    }
    EXPECT_EQ(cards, 20u);

    open("GamePage", 1.5);
    for (Node* n : controls()) checkControl(*n, nullptr, kFinger);
    // The tray's pieces: each wholly on the screen and, along its longer side, at least 100
    // pixels (the classic tray's row runs on past the screen's left edge: those come in later).
    size_t pieces = 0;
    e().forEachNode(
        [&](Node& n) {
          auto* r = n.get<engine::SpriteRenderer>();
          if (!r || !r->sprite || !n.activeInHierarchy() || n.name.rfind("part", 0) != 0) return;
          if (n.path().find("BlackPuzzle") != std::string::npos) return;
          const Box box = spriteBox(n, *r);
          if (box.x0 < 0) return;  // further along the classic row
          SCOPED_TRACE(n.path());
          ++pieces;
          EXPECT_TRUE(box.inside(screen(), 0.5f)) << box.x0 << "," << box.y0 << " – " << box.x1 << "," << box.y1;
          EXPECT_GE(std::max(box.x1 - box.x0, box.y1 - box.y0), 100.0f);
        },
        false);
    EXPECT_GE(pieces, 2u);
  }
  // The victory screen's own controls, before the celebration's balloons rise over them (a balloon
  // passing over the next button takes the tap: it pops).
  open("Vectory", 0.3);
  for (Node* n : controls())
    if (n->path().find("Celebration") == std::string::npos) checkControl(*n, nullptr, kFinger);
}

// The cake page from the cakes to the decorations: its choices, the cream bags once they have come
// in and the back button child-sized and wholly on the screen; the bags wait wholly off it until
// then, and the tray's decorations are large enough to pick up.
TEST_P(Screens, EveryControlOfTheCakePageIsChildSizedAndOnScreen) {
  constexpr float kFinger = 165;
  Tessaro::Config::sharedConfig().CurrentLevel = 1;
  open("CakePage", 1.0);
  auto isBag = [](const Node& n) { return n.name.rfind("BigSoother", 0) == 0; };
  size_t cakes = 0;
  for (Node* n : controls()) {
    if (isBag(*n)) {
      EXPECT_GE(screenBox(*n).x0, screen().x1) << n->path() << " waits off the right edge";
      continue;
    }
    cakes += n->name.rfind("Select", 0) == 0;
    checkControl(*n, nullptr, kFinger);
  }
  EXPECT_EQ(cakes, 3u);

  struct Step {
    const char* op;
    const char* arg;
    double seconds;
    size_t bags;  // shown afterwards
  };
  for (const Step& step : {Step{"SelectCake", "2", 6.5, 3}, Step{"SelectCream", "2", 6.5, 0}}) {
    SCOPED_TRACE(step.op);
    engine::Component* choice = engine::findControlByOperation(e(), step.op, step.arg);
    ASSERT_TRUE(choice);
    ASSERT_TRUE(engine::clickControl(e(), *choice));
    game->runFor(step.seconds);
    size_t bags = 0;
    for (Node* n : controls()) {
      bags += isBag(*n);
      checkControl(*n, nullptr, kFinger);
    }
    EXPECT_EQ(bags, step.bags);
  }

  // The decorations waiting in the tray.
  size_t pieces = 0;
  e().forEachNode(
      [&](Node& n) {
        auto* r = n.get<engine::SpriteRenderer>();
        if (!r || !r->sprite || !n.activeInHierarchy() || n.path().find("Puzzle/") == std::string::npos) return;
        if (n.path().find("BlackPuzzle") != std::string::npos) return;
        const Box box = spriteBox(n, *r);
        SCOPED_TRACE(n.path());
        ++pieces;
        EXPECT_TRUE(box.inside(screen(), 0.5f)) << box.x0 << "," << box.y0 << " – " << box.x1 << "," << box.y1;
        EXPECT_GE(std::max(box.x1 - box.x0, box.y1 - box.y0), 100.0f);
      },
      false);
  EXPECT_EQ(pieces, 2u);
}

INSTANTIATE_TEST_SUITE_P(Shapes, Screens, ::testing::ValuesIn(kShapes), [](const auto& info) {
  return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
});

}  // namespace
