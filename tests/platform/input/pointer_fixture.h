// A real engine on a 1080×1920 screen whose main camera holds 540 world units across (2 px a unit),
// with Input and PointerDispatcher as its hooks; plus a plain graphic and a component that records
// the pointer events it takes.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/input/pointer_dispatcher.h"
#include "platform/render/camera.h"
#include "platform/render/graphic.h"

namespace enginetest {

using namespace engine;

class TestGraphic : public ComponentOf<TestGraphic, Graphic> {
 public:
  const char* typeName() const override { return "TestGraphic"; }
};

// Appends "name:event(pointerId)" to a shared log for every event its mask takes.
class Recorder : public ComponentOf<Recorder> {
 public:
  const char* typeName() const override { return "Recorder"; }
  std::string label;
  uint32_t mask = kPointerDown | kPointerUp | kPointerClick | kBeginDrag | kDrag | kEndDrag;
  std::vector<std::string>* log = nullptr;
  bool useOnUp = false;
  std::vector<PointerEvent> events;

  uint32_t pointerMask() const override { return mask; }
  void onPointerDown(PointerEvent& e) override { note("down", e); }
  void onPointerUp(PointerEvent& e) override {
    note("up", e);
    if (useOnUp) e.used = true;
  }
  void onPointerClick(PointerEvent& e) override { note("click", e); }
  void onBeginDrag(PointerEvent& e) override { note("begin", e); }
  void onDrag(PointerEvent& e) override { note("drag", e); }
  void onEndDrag(PointerEvent& e) override { note("end", e); }

 private:
  void note(const char* what, const PointerEvent& e) {
    events.push_back(e);
    if (log) log->push_back(label + ":" + what + "(" + std::to_string(e.pointerId) + ")");
  }
};

class PointerFixture : public ::testing::Test {
 protected:
  PointerFixture() : input(engine), dispatcher(engine, input) {
    engine.settings().screenWidth = 1080;
    engine.settings().screenHeight = 1920;
    engine.clock().setFixedFrame(1.0 / 60);
    engine.provide<Input>(&input);
    engine.hooks().pollInput = [this] { input.beginFrame(); };
    engine.hooks().dispatchPointers = [this] { dispatcher.dispatch(); };
    Node* cam = engine.createRoot("Main Camera");
    cam->add<Camera>()->worldWidth = 540;
    root = engine.createRoot("Root");
  }

  // Screen pixels of a world point (origin of the world at the screen's centre).
  static Vector2 px(float wx, float wy) { return {(wx + 270) * 2, (wy + 480) * 2}; }

  // A UI node with a rectangle and a graphic, centred at a world point.
  Node* panel(Node* parent, const std::string& name, Vector2 centre, Vector2 size, std::optional<int> order = {}) {
    Node* n = parent->createChild(name);
    n->rect().sizeDelta = size;
    n->rect().anchoredPosition = centre;
    n->setDrawOrder(order);
    n->add<TestGraphic>();
    return n;
  }

  Recorder* recorder(Node* n, const std::string& label, uint32_t mask = ~0u) {
    auto* r = n->add<Recorder>();
    r->label = label;
    r->log = &log;
    if (mask != ~0u) r->mask = mask;
    return r;
  }

  void frames(int n = 1) {
    for (int i = 0; i < n; ++i) engine.frame();
  }
  void tap(Vector2 p, int id = 0) {
    input.press(id, p);
    frames();
    input.release(id, p);
    frames();
  }

  // The first logged event, or "<none>".
  std::string first() const { return log.empty() ? "<none>" : log.front(); }

  Engine engine;
  Input input;
  PointerDispatcher dispatcher;
  Node* root = nullptr;
  std::vector<std::string> log;
};

}  // namespace enginetest
