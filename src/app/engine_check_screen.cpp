/*
 * Builds a fixed scene under two roots, a camera and a canvas: two coloured squares, one of them
 * turned, a line of text in two scripts, and a button. A tap on the button writes one log line,
 * which is how a script can tell that the input arrived.
 */
#include "app/engine_check_screen.h"

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/image.h"
#include "platform/render/text.h"
#include "platform/ui/button.h"

namespace app {

using namespace engine;

namespace {

Node* panel(Node* parent, const char* name, Vector2 pos, Vector2 size, Color colour) {
  Node* n = parent->createChild(name);
  n->rect().anchoredPosition = pos;
  n->rect().sizeDelta = size;
  n->add<Image>()->color = colour;
  return n;
}

}  // namespace

void buildEngineCheckScreen(Engine& engine) {
  Node* cam = engine.createRoot("Main Camera");
  cam->add<Camera>()->background = {1.0f, 0.97f, 0.9f, 1};
  Node* canvas = engine.createRoot("Canvas");
  canvas->add<Canvas>();
  canvas->rect();
  panel(canvas, "Blue", {-120, 200}, {200, 200}, {0.2f, 0.5f, 0.95f, 1});
  // Both squares have sides of 200 and sit 80 apart on each axis, so before the turn they share a
  // 120 by 120 area.
  Node* red = panel(canvas, "Red", {-40, 120}, {200, 200}, {0.95f, 0.3f, 0.3f, 1});
  red->setLocalEulerAngles({0, 0, 15});
  Node* title = canvas->createChild("Title");
  title->rect().anchoredPosition = {0, 380};
  title->rect().sizeDelta = {480, 80};
  auto* text = title->add<Text>();
  text->text = "Glimmerby 你好";
  text->fontSize = 44;
  text->color = {0.25f, 0.2f, 0.45f, 1};
  Node* button = panel(canvas, "TapMe", {0, -250}, {260, 110}, {0.3f, 0.8f, 0.45f, 1});
  // The handler keeps a reference to the engine, so the engine must outlive this button.
  button->add<Button>()->onClick.add("EngineCheckTap", [&engine] { engine.log().line("engine check: tapped"); });
}

}  // namespace app
