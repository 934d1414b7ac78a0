/*
 * Checks the node tree's geometry and copying: lookup by path, world and local points, anchored
 * rectangles, inherited draw order, cloning and a change of parent. Nodes combine their own
 * position, rotation and scale with those of their ancestors, so most expected values here can be
 * worked out by hand from the parent's settings. These tests run no frames, because tree queries
 * must answer for the current state at once. A last test covers the conversion between byte and
 * float colours.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/fields.h"
#include "recorder.h"

using namespace engine;

namespace {

// Rotation goes through float sines and cosines, so points are compared within a small margin and
// not exactly.
void expectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(Tree, FindByPathAndWorldLocalRoundTrip) {
  Engine e;
  Node* root = e.createRoot("Canvas");
  Node* bg = root->createChild("background");
  Node* img = bg->createChild("Image");
  EXPECT_EQ(e.find("Canvas/background/Image"), img);
  EXPECT_EQ(root->find("background/Image"), img);
  EXPECT_EQ(root->find("background/Missing"), nullptr);
  EXPECT_EQ(img->path(), "Canvas/background/Image");

  bg->setLocalPosition({10, 20, 0});
  bg->setLocalEulerAngles({0, 0, 90});
  bg->setLocalScale({2, 2, 1});
  img->setLocalPosition({1, 0, 0});
  // The parent scales (1, 0) to (2, 0), turns it by 90 degrees to (0, 2) and moves it by (10, 20),
  // which gives (10, 22).
  expectNear(img->worldPosition(), {10, 22, 0});
  expectNear(img->toLocal(img->toWorld({3, 4, 0})), {3, 4, 0});
  img->setWorldPosition({0, 0, 0});
  expectNear(img->worldPosition(), {0, 0, 0});
  EXPECT_FLOAT_EQ(img->worldRotationZ(), 90);
}

TEST(Tree, ANodeUnderALayerFlattenedInZStillMapsWorldPointsToLocal) {
  Engine e;
  Node* layer = e.createRoot("Layer");
  layer->setLocalPosition({30, -20, 0});
  // Zero in z leaves the full matrix without an inverse, though x and y can still be undone.
  layer->setLocalScale({2, 1.5f, 0});
  Node* child = layer->createChild("Child");
  child->setLocalPosition({5, 5, 0});
  child->setLocalEulerAngles({0, 0, 90});
  expectNear(child->toLocal(child->toWorld({3, 4, 0})), {3, 4, 0});
  child->setWorldPosition({0, 0, 0});
  expectNear(child->worldPosition(), {0, 0, 0});
  // Solved back through the layer: (0 - 30) / 2 = -15 and (0 + 20) / 1.5 = 13.33.
  expectNear(child->localPosition(), {-15, 20 / 1.5f, 0});
  // Flat in x as well: nothing to invert.
  layer->setLocalScale({0, 1, 0});
  // With nothing to invert, the inverse leaves points as they are and does not divide by zero.
  expectNear(layer->worldMatrix().inverse().transformPoint({1, 2, 3}), {1, 2, 3});
}

TEST(Tree, RectLayoutFollowsAnchorsAndPivot) {
  Engine e;
  Node* canvas = e.createRoot("Canvas");
  canvas->rect().sizeDelta = {540, 960};
  Node* corner = canvas->createChild("corner");
  RectTransform& r = corner->rect();
  r.anchorMin = r.anchorMax = {0, 1};  // top left
  r.pivot = {0, 1};
  r.anchoredPosition = {10, -10};
  r.sizeDelta = {100, 50};
  // The canvas is centred on its origin, so its top left corner is (-270, 480); the offset (10,
  // -10) is added to that, with the pivot on the same corner.
  expectNear(corner->localPosition(), {-270 + 10, 480 - 10, 0});
  Node* stretch = canvas->createChild("stretch");
  stretch->rect().anchorMin = {0, 0};
  stretch->rect().anchorMax = {1, 1};
  stretch->rect().sizeDelta = {-40, -40};
  // With the anchors spread over the whole parent, sizeDelta is added to the parent's size: 540 -
  // 40 = 500 and 960 - 40 = 920.
  EXPECT_EQ(stretch->rectSize(), (Vector2{500, 920}));
  // Moving a rect node moves its anchored position.
  corner->setLocalPosition(corner->localPosition() + Vector3{5, 0, 0});
  EXPECT_FLOAT_EQ(corner->rect().anchoredPosition.x, 15);
}

TEST(Tree, DrawOrderIsInheritedUnlessSet) {
  Node root("root");
  root.setDrawOrder(10);
  Node* a = root.createChild("a");
  Node* b = a->createChild("b");
  // b has no order of its own and neither has a, so the value comes from two levels up; once a
  // sets 3, the nearer one wins.
  EXPECT_EQ(b->drawOrder(), 10);
  a->setDrawOrder(3);
  EXPECT_EQ(b->drawOrder(), 3);
}

struct Holder : ComponentOf<Holder, Controller> {
  const char* typeName() const override { return "Holder"; }
  Ref<Node> inside, outside;
  int designerValue = 0;
  // Names the members that a clone carries over. The node references are listed as well, so that
  // the copy can point them at its own nodes.
  void fields(Fields& f) override { f("inside", inside)("outside", outside)("designerValue", designerValue); }
};

TEST(Tree, CloneCopiesFieldsAndPointsInternalReferencesIntoTheCopy) {
  Engine e;
  Node* world = e.createRoot("world");
  Node* tmpl = e.makeTemplate("Sticker");
  Node* handle = tmpl->createChild("handle");
  auto* h = tmpl->add<Holder>();
  h->inside = handle;
  h->outside = world;
  h->designerValue = 42;
  tmpl->tag = "sticker";

  Node* copy = e.instantiate(*tmpl, world);
  auto* hc = copy->get<Holder>();
  ASSERT_NE(hc, nullptr);
  EXPECT_EQ(hc->designerValue, 42);
  // The template's reference led to its own child, so the copy's must lead to the copy's child; a
  // reference to a node outside the template stays as it was.
  EXPECT_EQ(hc->inside.get(), copy->find("handle"));
  EXPECT_EQ(hc->outside.get(), world);
  EXPECT_EQ(copy->tag, "sticker");
  EXPECT_TRUE(hc->isAwake()) << "an instantiated copy comes alive";
  EXPECT_FALSE(h->isAwake()) << "a template never does";
}

TEST(Tree, SetParentKeepingWorldPosition) {
  Engine e;
  Node* a = e.createRoot("a");
  a->setLocalPosition({100, 0, 0});
  a->setLocalScale({2, 2, 1});
  Node* b = e.createRoot("b");
  b->setLocalPosition({5, 5, 0});
  // With true the local values are worked out again: (5 - 100) / 2 = -47.5 and 5 / 2 = 2.5, at a
  // scale of one half, which cancels the parent's 2.
  b->setParent(a, true);
  expectNear(b->worldPosition(), {5, 5, 0});
  expectNear(b->lossyScale(), {1, 1, 1});
  EXPECT_EQ(e.roots().size(), 1u);
}

TEST(Colour, ByteRoundTripAndClamping) {
  for (int v = 0; v < 256; ++v) {
    const Color32 c{uint8_t(v), uint8_t(v), uint8_t(v), uint8_t(v)};
    ASSERT_EQ(c.toColor().to32(), c) << v;
  }
  // Values outside 0 to 1 are held to the ends, and 0.5 × 255 = 127.5 becomes 127, not 128.
  EXPECT_EQ((Color{2, -1, 0.5f, 1}.to32()), (Color32{255, 0, 127, 255}));
}

}  // namespace
