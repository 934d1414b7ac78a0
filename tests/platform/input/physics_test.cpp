/*
 * Places colliders on nodes and checks which ones point queries and rays report. The polygon tests
 * ask the collider in its own space, and the first repeats each question through the engine, so a
 * wrong shape and a wrong transform fail at different lines. The overlap and ray tests then add
 * draw order, layer masks, distance limits and parent transforms. Expected numbers are worked out
 * by hand from positions, sizes and scales, so a change to a default size or to the fixture's
 * camera changes them too.
 */
#include "platform/input/box_collider2d.h"
#include "platform/input/box_collider3d.h"
#include "platform/input/physics2d.h"
#include "platform/input/physics3d.h"
#include "platform/input/pointer_fixture.h"
#include "platform/input/polygon_collider2d.h"

namespace enginetest {
namespace {

using PhysicsTest = PointerFixture;

TEST_F(PhysicsTest, ConcavePolygonPointQueries) {
  // A "U": the notch between the arms (x 1..3, y 1..4) is outside.
  Node* n = root->createChild("u");
  n->setLocalPosition({100, 0, 0});
  n->setLocalScale({10, 10, 1});
  auto* poly = n->add<PolygonCollider2D>();
  // Tracing the outline as one ring makes it concave, so a test against its bounding box or convex
  // hull would wrongly take in the notch.
  poly->setOutline({{0, 0}, {4, 0}, {4, 4}, {3, 4}, {3, 1}, {1, 1}, {1, 4}, {0, 4}});
  struct Case {
    Vector2 local;
    bool inside;
  } cases[] = {
      {{0.5f, 2}, true},    {{3.5f, 3.9f}, true}, {{2, 0.5f}, true},  // arms and base
      {{2, 2}, false},      {{2, 3.99f}, false},                       // in the notch
      {{0, 2}, true},       {{2, 1}, true},       {{4, 4}, true},      // on edges and a vertex
      {{1, 4}, true},       {{-0.1f, 2}, false},  {{2, 4.5f}, false}, {{5, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.local.x << "," << c.local.y);
    EXPECT_EQ(poly->containsLocal(c.local), c.inside);
    // Undoes nothing but the node's own scale and position: local (0.5, 2) becomes 100 + 0.5 * 10
    // = 105 and 2 * 10 = 20.
    const Vector2 world{100 + c.local.x * 10, c.local.y * 10};
    EXPECT_EQ(Physics2D::overlapPoint(engine, world) == poly, c.inside);
  }
  poly->paths.clear();
  // World (120, 5) is local (2, 0.5), a point in the base that was inside above, so only the
  // emptied paths can explain the miss.
  EXPECT_EQ(Physics2D::overlapPoint(engine, {120, 5}), nullptr);
}

TEST_F(PhysicsTest, PolygonPathsMakeHoles) {
  auto* poly = root->createChild("ring")->add<PolygonCollider2D>();
  poly->setPath(0, {{-10, -10}, {10, -10}, {10, 10}, {-10, 10}});
  // Both rings run the same way round, so the hole must not depend on the inner one being wound in
  // reverse.
  poly->setPath(1, {{-5, -5}, {5, -5}, {5, 5}, {-5, 5}});
  EXPECT_TRUE(poly->containsLocal({7, 0}));
  EXPECT_FALSE(poly->containsLocal({0, 0}));
}

TEST_F(PhysicsTest, OverlapPointOrderAndLayers) {
  Node* a = root->createChild("a");
  a->add<BoxCollider2D>()->size = {10, 10};
  Node* b = root->createChild("b");
  auto* bb = b->add<BoxCollider2D>();
  bb->size = {4, 4};
  // The offset moves b's box to 1..5 on both axes, so (3, 3) lies in all three boxes while (-3,
  // -3) lies only in those of a and c.
  bb->offset = {3, 3};
  b->layer = 8;
  Node* c = root->createChild("c");
  c->add<BoxCollider2D>()->size = {10, 10};
  // Created last, c would come first by tree order; the lower draw order has to outweigh that and
  // put it at the end.
  c->setDrawOrder(-1);

  EXPECT_EQ(Physics2D::overlapPoint(engine, {3, 3})->node(), b);
  auto all = Physics2D::overlapPointAll(engine, {3, 3});
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[1]->node(), a);
  EXPECT_EQ(all[2]->node(), c);
  EXPECT_EQ(Physics2D::overlapPoint(engine, {3, 3}, ~layerBit(8))->node(), a);
  EXPECT_EQ(Physics2D::overlapPoint(engine, {-3, -3}, layerBit(8)), nullptr);  // outside b's box
  EXPECT_TRUE(Physics2D::overlapPointAll(engine, {50, 50}).empty());
}

TEST_F(PhysicsTest, BoxRaycastNearestByLayerThroughTransforms) {
  auto box = [&](const char* name, Vector3 at, int layer) {
    Node* n = root->createChild(name);
    n->setLocalPosition(at);
    n->layer = layer;
    return n->add<BoxCollider3D>();
  };
  BoxCollider3D* nearBox = box("near", {0, 0, 5}, 3);
  BoxCollider3D* farBox = box("far", {0, 0, 20}, 4);
  farBox->size = {10, 10, 2};

  // The direction has length 2, yet the distance is in world units: from z -10 to the near face at
  // 5 - 0.5 = 4.5 is 14.5.
  auto hit = Physics3D::raycast(engine, {0, 0, -10}, {0, 0, 2}, 100);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, nearBox);
  EXPECT_FLOAT_EQ(hit->distance, 14.5f);
  EXPECT_FLOAT_EQ(hit->point.z, 4.5f);

  // The mask skips the nearer box. The far one is 2 deep, so its face is at 19 and the distance is
  // 29, which the limit of 20 below then rules out.
  hit = Physics3D::raycast(engine, {0, 0, -10}, {0, 0, 1}, 100, layerBit(4));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, farBox);
  EXPECT_FLOAT_EQ(hit->distance, 29);
  EXPECT_FALSE(Physics3D::raycast(engine, {0, 0, -10}, {0, 0, 1}, 20, layerBit(4)));
  EXPECT_FALSE(Physics3D::raycast(engine, {0, 0, -10}, {0, 0, -1}, 100));
  EXPECT_FALSE(Physics3D::raycast(engine, {0, 0, -10}, {0, 0, 0}, 100));

  // A flat, scaled and turned box under a parent: the sticker's shape.
  Node* parent = root->createChild("parent");
  parent->setLocalPosition({100, 0, 0});
  parent->setLocalScale({2, 2, 1});
  Node* sticker = parent->createChild("sticker");
  sticker->layer = 9;
  sticker->setLocalEulerAngles({0, 0, 45});
  auto* flat = sticker->add<BoxCollider3D>();
  // No depth at all must still be hit. The parent's scale makes the square 20 wide, and turned by
  // 45 degrees it reaches about 14.1 along x: 13 is inside, while (9, 9) is outside although an
  // unturned square would hold it.
  flat->size = {10, 10, 0};
  EXPECT_TRUE(Physics3D::raycast(engine, {100 + 13, 0, -10}, {0, 0, 1}, 100, layerBit(9)));  // along the diagonal
  EXPECT_FALSE(Physics3D::raycast(engine, {100 + 9, 9, -10}, {0, 0, 1}, 100, layerBit(9)));  // a corner cut off

  // Scaled to nothing on one axis, it covers nothing (it once took the ray as if unscaled at the origin).
  parent->setLocalPosition({300, 300, 0});
  sticker->setLocalScale({0, 1, 1});
  EXPECT_FALSE(Physics3D::raycast(engine, {0, 0, -10}, {0, 0, 1}, 100, layerBit(9)));
  EXPECT_FALSE(Physics3D::raycast(engine, {300, 300, -10}, {0, 0, 1}, 100, layerBit(9)));
}

TEST_F(PhysicsTest, ScreenPointToRayStartsUnderThePointAtTheCamerasDepth) {
  Camera* cam = Camera::main(engine);
  cam->node()->setLocalPosition({10, 0, -10});
  // The pixel is 540 right of the screen's centre, which is 270 units at 2 pixels a unit; the
  // camera's own x of 10 makes 280.
  const Ray ray = Physics3D::screenPointToRay(*cam, {1080, 960});
  EXPECT_EQ(ray.origin, (Vector3{280, 0, -10}));
  EXPECT_EQ(ray.direction, (Vector3{0, 0, 1}));
  root->createChild("box")->add<BoxCollider3D>()->center = {280, 0, 0};
  auto hit = Physics3D::raycast(engine, ray, 100);
  ASSERT_TRUE(hit);
  EXPECT_FLOAT_EQ(hit->distance, 9.5f);
}

}  // namespace
}  // namespace enginetest
