/*
 * Checks which colliders a point or a ray finds in the world, and in which order. The tests build
 * objects with the fixture's helpers and mostly compare the names returned by overlapPointAll,
 * with raycast as a second view of the same scene. For points, the smaller z comes first, and at
 * equal depth the object later in the hierarchy does. Other tests cover what takes a collider out
 * of the queries or brings it back, and how transforms, sprites and copies shape it.
 */
#include <gtest/gtest.h>

#include "physics_fixture.h"

namespace tv {
namespace {

using Names = std::vector<std::string>;

TEST_F(PhysicsTest, NearestToTheCameraComesFirst) {
  box("far", {0, 0, 2}, {4, 4});
  box("middle", {0, 0, 0}, {4, 4});
  box("near", {0, 0, -1}, {4, 4});
  // This box has the smallest z of all but does not cover the point, so depth counts only among
  // colliders that are hit.
  box("elsewhere", {10, 0, -5}, {1, 1});
  EXPECT_EQ(namesAt({0.5f, 0.5f}), (Names{"near", "middle", "far"}));
  // A zero direction turns the ray into a point query, and the hit point is then the start itself.
  const RaycastHit2D hit = physics2d::raycast(world, {0.5f, 0.5f}, {0, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->gameObject().name(), "near");
  EXPECT_EQ(hit.point, (Vec2{0.5f, 0.5f}));
}

TEST_F(PhysicsTest, AtEqualDepthTheOneDrawnOnTopComesFirst) {
  // Hierarchy order: a, a/child, a/child/grandchild, b, c.
  GameObject* a = box("a", {0, 0, 0}, {4, 4});
  GameObject* child = box("child", {0, 0, 0}, {4, 4}, &a->transform());
  box("grandchild", {0, 0, 0}, {4, 4}, &child->transform());
  GameObject* b = box("b", {0, 0, 0}, {4, 4});
  box("c", {0, 0, 0}, {4, 4});
  EXPECT_EQ(namesAt({0, 0}), (Names{"c", "b", "grandchild", "child", "a"}));
  // Re-parenting b to none makes it the last root, on top.
  b->transform().setParent(nullptr);
  EXPECT_EQ(namesAt({0, 0})[0], "b");
  // Depth still wins over drawing order (a's children move with it).
  a->transform().setLocalPosition({0, 0, -0.5f});
  // Moving a to z = -0.5 takes its children along, so all three now stand before b and c at z = 0.
  // Within each depth the later object in the hierarchy still leads, and b has been the last root
  // since it was re-parented.
  EXPECT_EQ(namesAt({0, 0}), (Names{"grandchild", "child", "a", "b", "c"}));
}

TEST_F(PhysicsTest, InactiveObjectsAndDisabledCollidersAreIgnored) {
  GameObject* parent = box("parent", {0, 0, 0}, {4, 4});
  box("child", {0, 0, -1}, {4, 4}, &parent->transform());
  GameObject* off = box("off", {0, 0, -2}, {4, 4});
  GameObject* disabled = box("disabled", {0, 0, -3}, {4, 4});
  off->setActive(false);
  disabled->getComponent<BoxCollider2D>()->setEnabled(false);
  EXPECT_EQ(namesAt({0, 0}), (Names{"child", "parent"}));
  parent->setActive(false);  // takes the child with it
  EXPECT_EQ(namesAt({0, 0}), Names{});
  EXPECT_FALSE(physics2d::raycast(world, {0, 0}, {0, 0}));
  parent->setActive(true);
  off->setActive(true);
  // Activating the parent brings the child back as well. The object named disabled stays out
  // although its z is the smallest, because its collider is still switched off.
  EXPECT_EQ(namesAt({0, 0}), (Names{"off", "child", "parent"}));
}

TEST_F(PhysicsTest, CollidersAddedToInactiveObjectsJoinWhenActivated) {
  GameObject* go = world.createObject("late");
  go->setActive(false);
  go->addComponent<BoxCollider2D>()->setSize({2, 2});
  EXPECT_EQ(namesAt({0, 0}), Names{});
  go->setActive(true);
  EXPECT_EQ(namesAt({0, 0}), Names{"late"});
}

TEST_F(PhysicsTest, LayerMasksFilter) {
  box("default", {0, 0, -1}, {4, 4});
  box("ui", {0, 0, 0}, {4, 4})->setLayer(5);
  box("border", {0, 0, 1}, {4, 4})->setLayer(31);
  struct Case {
    uint32_t mask;
    Names want;
  };
  // Bit n of the mask admits layer n, so 1u << 5 finds just the object on layer 5, and the box
  // without a set layer answers to bit 0. The shift is unsigned because layer 31 uses the top bit.
  // The ray must agree with the first name in the list, or hit nothing where the list is empty.
  for (const Case& c : {Case{kAllLayers, {"default", "ui", "border"}}, Case{1u << 5, {"ui"}},
                        Case{(1u << 31) | 1u, {"default", "border"}}, Case{1u << 7, {}}}) {
    EXPECT_EQ(namesAt({1, 1}, c.mask), c.want) << std::hex << c.mask;
    const RaycastHit2D hit = physics2d::raycast(world, {1, 1}, {0, 0}, c.mask);
    EXPECT_EQ(hit.collider ? hit.collider->gameObject().name() : "",
              c.want.empty() ? "" : c.want[0]);
  }
}

TEST_F(PhysicsTest, BoxUnderRotatedAndScaledParent) {
  GameObject* parent = world.createObject("parent");
  parent->transform().setLocalRotationZ(90);
  parent->transform().setLocalScale({2, 1, 1});
  // The child's position (1, 0) is scaled to (2, 0) and then turned by 90 degrees to (0, 2). Its
  // size of 1 x 0.5 becomes 2 x 0.5 and, once turned, 0.5 wide and 2 high. It therefore covers x
  // from -0.25 to 0.25 and y from 1 to 3, which decides the points below.
  GameObject* child = box("child", {1, 0, 0}, {1, 0.5f}, &parent->transform());
  auto* collider = child->getComponent<BoxCollider2D>();
  // Local x (scaled by 2) turns to world y, local y to world -x.
  const Bounds b = collider->bounds();
  EXPECT_NEAR(b.center.x, 0, 1e-5f);
  EXPECT_NEAR(b.center.y, 2, 1e-5f);
  EXPECT_NEAR(b.extents.x, 0.25f, 1e-5f);
  EXPECT_NEAR(b.extents.y, 1, 1e-5f);
  struct Case {
    Vec2 p;
    bool inside;
  };
  for (const Case c : {Case{{0.2f, 2.9f}, true}, Case{{-0.2f, 1.1f}, true}, Case{{0.3f, 2}, false},
                       Case{{0, 3.1f}, false}, Case{{1, 0}, false}}) {
    EXPECT_EQ(collider->overlapPoint(c.p), c.inside) << c.p.x << "," << c.p.y;
    EXPECT_EQ(namesAt(c.p).size(), c.inside ? 1u : 0u) << c.p.x << "," << c.p.y;
  }
}

TEST_F(PhysicsTest, BoxAtAnAngleAgreesWithTheTransform) {
  GameObject* parent = world.createObject("parent");
  parent->transform().setLocalPosition({3, -1, 0});
  parent->transform().setLocalRotationZ(30);
  // A mirrored, uneven scale above a rotated child skews the box into a parallelogram, so a test
  // against an upright or merely rotated rectangle would fail here.
  parent->transform().setLocalScale({-1.5f, 0.75f, 1});
  GameObject* child = box("child", {0.5f, 0.2f, 0}, {2, 1}, &parent->transform());
  child->transform().setLocalRotationZ(-75);
  auto* collider = child->getComponent<BoxCollider2D>();
  collider->setOffset({0.3f, -0.1f});
  // Compare against the engine's own inverse transform on a grid of points.
  int inside = 0;
  for (float x = 0; x <= 6; x += 0.125f) {
    for (float y = -4; y <= 2; y += 0.125f) {
      const Vec3 local = child->transform().inverseTransformPoint({x, y, 0});
      // In local space the box reaches 1 and 0.5 from its offset. Points within 0.001 of an edge
      // count neither as inside nor as clearly outside and are skipped, because rounding could
      // decide them either way.
      const bool want = std::fabs(local.x - 0.3f) < 0.999f && std::fabs(local.y + 0.1f) < 0.499f;
      const bool clearlyOut =
          std::fabs(local.x - 0.3f) > 1.001f || std::fabs(local.y + 0.1f) > 0.501f;
      if (want) ++inside;
      if (want || clearlyOut) {
        EXPECT_EQ(collider->overlapPoint({x, y}), want) << x << "," << y;
      }
      if (want) {
        const Bounds b = collider->bounds();
        EXPECT_TRUE(b.containsXY({x, y})) << x << "," << y;
      }
    }
  }
  // Guards against a grid that misses the box and so checks nothing inside it. The box covers 2 x
  // 1 x 1.5 x 0.75 = 2.25 square units, and at 64 grid points per unit that makes roughly 144.
  EXPECT_GT(inside, 20);
}

TEST_F(PhysicsTest, BoxTakesTheSpriteSizeUnlessSet) {
  auto tex = std::make_shared<Texture2D>(200, 50);
  GameObject* go = world.createObject("sprite");
  // 200 x 50 pixels at 100 per unit give a box of 2 x 0.5. With the pivot at the corner, the
  // centre lies half of that away, at (1, 0.25).
  go->addComponent<SpriteRenderer>()->setSprite(Sprite::create(tex, {0, 0, 200, 50}, {0, 0}, 100));
  auto* autoBox = go->addComponent<BoxCollider2D>();
  EXPECT_EQ(autoBox->size(), (Vec2{2, 0.5f}));
  EXPECT_EQ(autoBox->offset(), (Vec2{1, 0.25f}));  // pivot at the lower left
  EXPECT_TRUE(autoBox->overlapPoint({1.9f, 0.4f}));
  EXPECT_FALSE(autoBox->overlapPoint({-0.1f, 0.1f}));

  GameObject* other = world.createObject("sized");
  other->setActive(false);
  other->addComponent<SpriteRenderer>()->setSprite(Sprite::fromTexture(tex));
  // The size is set while the object is inactive, and activation must not replace it with the
  // sprite's own.
  other->addComponent<BoxCollider2D>()->setSize({0.5f, 0.5f});
  other->setActive(true);
  EXPECT_EQ(other->getComponent<BoxCollider2D>()->size(), (Vec2{0.5f, 0.5f}));
}

TEST_F(PhysicsTest, FlattenedObjectCoversNothing) {
  // A zero scale in x leaves the box no width, and then not even its centre counts as covered.
  box("flat", {0, 0, 0}, {2, 2})->transform().setLocalScale({0, 1, 1});
  EXPECT_EQ(namesAt({0, 0}), Names{});
}

TEST_F(PhysicsTest, DestroyedCollidersLeaveTheQueries) {
  GameObject* a = box("a", {0, 0, 0}, {2, 2});
  GameObject* b = box("b", {0, 0, 0}, {2, 2});
  world.destroy(a);
  // One collider goes with its whole object and the other alone, while b itself lives on. The
  // frame that follows lets both removals finish before the query.
  b->destroyComponent(b->getComponent<BoxCollider2D>());
  world.runFrame(1 / 60.0f);
  EXPECT_EQ(namesAt({0, 0}), Names{});
  box("c", {0, 0, 0}, {2, 2});
  EXPECT_EQ(namesAt({0, 0}), Names{"c"});
}

TEST_F(PhysicsTest, CopiesCollideLikeTheOriginal) {
  GameObject* a = box("a", {0, 0, 0}, {2, 2});
  GameObject* copy = world.instantiate(*a);
  copy->setName("copy");
  // The copy is moved away from the original, so each query point can find just one of them and
  // shows that the copy's collider follows its own transform.
  copy->transform().setLocalPosition({5, 0, 0});
  EXPECT_EQ(namesAt({0, 0}), Names{"a"});
  EXPECT_EQ(namesAt({5.5f, 0.5f}), Names{"copy"});
}

TEST_F(PhysicsTest, RayWithDirectionFindsTheFirstColliderAlongIt) {
  box("near", {3, 0, 5}, {1, 1});
  box("far", {6, 0, -5}, {1, 1});
  box("behind", {-3, 0, 0}, {1, 1});
  // Along a ray the distance from the start decides and not z: near wins although far has the
  // smaller z. Its left edge is at 3 - 0.5 = 2.5. The direction has length 2, which must not shift
  // the hit point.
  const RaycastHit2D hit = physics2d::raycast(world, {0, 0}, {2, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->gameObject().name(), "near");
  EXPECT_NEAR(hit.point.x, 2.5f, 1e-5f);
  EXPECT_NEAR(hit.point.y, 0, 1e-5f);
  EXPECT_FALSE(physics2d::raycast(world, {0, 0}, {0, 1}));
  // Starting inside a collider hits it at the start.
  const RaycastHit2D inside = physics2d::raycast(world, {6, 0.2f}, {-1, 0});
  ASSERT_TRUE(inside);
  EXPECT_EQ(inside.collider->gameObject().name(), "far");
  EXPECT_EQ(inside.point, (Vec2{6, 0.2f}));
}

}  // namespace
}  // namespace tv
