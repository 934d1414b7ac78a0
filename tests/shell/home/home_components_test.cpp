// The small components of the home screen that other screens use too: TextEn,
// GraphicIgnoreRaycast and the back-key EscapeEvent.
#include "home_game.h"
#include "platform/render/camera.h"
#include "platform/render/image.h"
#include "platform/render/text.h"
#include "platform/ui/button.h"
#include "platform/ui/control_lookup.h"
#include "shell/home/escape_event.h"
#include "shell/home/graphic_ignore_raycast.h"
#include "shell/home/text_en.h"

namespace hometest {
namespace {

// A camera and a canvas, so UI nodes lay out and take taps.
engine::Node* bareCanvas(engine::Engine& e) {
  // The world width of 1080 equals the default screen width in makeGame.
  e.createRoot("Main Camera")->add<engine::Camera>()->worldWidth = 1080;
  engine::Node* canvas = e.createRoot("Canvas");
  canvas->add<engine::Canvas>();
  canvas->rect();
  return canvas;
}

// Both nodes get the same component, the same designed text and the same two contents, so the
// node's name is the one difference that can explain the result. "Message" takes content_ch, not
// content_en; "Title" keeps what its Text was given.
TEST_F(HomeGame, TextEnSetsOnlyALabelNamedMessage) {
  game->engine().screens().add("Labels", [](engine::Engine& e) {
    engine::Node* canvas = bareCanvas(e);
    for (const char* name : {"Message", "Title"}) {
      engine::Node* n = canvas->createChild(name);
      n->add<engine::Text>()->text = "designed";
      auto* t = n->add<Pelanor::TextEn>();
      t->content_ch = "你好";
      t->content_en = "hello";
    }
  });
  ASSERT_TRUE(game->open("Labels"));
  EXPECT_EQ(node("Message")->get<engine::Text>()->text, "你好");
  EXPECT_EQ(node("Title")->get<engine::Text>()->text, "designed");
}

// The decoration is created after the button and is larger, 400 against 300 on a side, so it lies
// over the whole button. A tap on the button's centre meets the decoration first.
TEST_F(HomeGame, AGraphicThatIgnoresRaycastsLetsTheTapThroughToTheButtonBeneath) {
  int taps = 0;
  game->engine().screens().add("Overlay", [&taps](engine::Engine& e) {
    engine::Node* canvas = bareCanvas(e);
    engine::Node* b = canvas->createChild("Button");
    b->rect().sizeDelta = {300, 300};
    b->add<engine::Image>();
    b->add<engine::Button>()->onClick.add("Tapped", [&taps] { ++taps; });
    engine::Node* deco = canvas->createChild("Sparkle");
    deco->rect().sizeDelta = {400, 400};
    deco->add<engine::Image>();
    deco->add<Glimmerby::GraphicIgnoreRaycast>();
  });
  ASSERT_TRUE(game->open("Overlay"));
  auto* ignore = node("Sparkle")->get<Glimmerby::GraphicIgnoreRaycast>();
  EXPECT_FALSE(ignore->hitTest(engine::screenPointOfNode(game->engine(), *node("Sparkle")), nullptr));
  tap("Button");
  EXPECT_EQ(taps, 1);
  // Without it the decoration takes the tap.
  node("Sparkle")->removeComponent(ignore);
  // The count stays at 1 although the same spot is tapped again, which shows that the component,
  // and not the layout, let the first tap through.
  tap("Button");
  EXPECT_EQ(taps, 1);
}

struct EscapeCase {
  const char* sceneName;
  bool leave;
  const char* screenAfter;
  bool quits;
};

// Leaving wins over a scene name: the last case sets both, and the game stays on "Page" and asks
// to quit instead of opening "HomeScene".
TEST_F(HomeGame, EscapeEventGoesBackQuitsOrDoesNothing) {
  const EscapeCase cases[] = {
      {"HomeScene", false, "HomeScene", false},
      {"", false, "Page", false},
      {"Nowhere", false, "Page", false},  // logged by the engine; the child stays
      {"HomeScene", true, "Page", true},
  };
  for (const EscapeCase& c : cases) {
    SCOPED_TRACE(std::string(c.sceneName) + (c.leave ? " leaving" : ""));
    // Each case needs its own game, because a screen change or a quit request from one case would
    // still be there in the next.
    makeGame();
    game->engine().screens().add("Page", [c](engine::Engine& e) {
      auto* esc = bareCanvas(e)->add<Pelanor::EscapeEvent>();
      esc->sceneName = c.sceneName;
      esc->leaveTheApplication = c.leave;
    });
    ASSERT_TRUE(game->open("Page"));
    game->back();
    game->frame(3);
    EXPECT_EQ(game->engine().screenName(), c.screenAfter);
    EXPECT_EQ(game->engine().quitRequested(), c.quits);
    // Quitting through this component goes to the engine alone; "DoExit" is the home screen's own
    // way out and must not be called here.
    EXPECT_EQ(host().count("DoExit"), 0u);
  }
}

}  // namespace
}  // namespace hometest
