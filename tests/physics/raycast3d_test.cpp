/*
 * Casts rays into a world of mesh and box colliders and checks which collider is hit, where, how
 * far away and at which texture coordinate. Nearly all rays start at z = -10 and run along +z, so
 * a surface facing them at depth z is hit at distance z + 10. The surfaces share one quad shape,
 * whose texture coordinates are linear in x and y, so expected values can be worked out by hand.
 */
#include <gtest/gtest.h>

#include "physics_fixture.h"
#include "platform/render/camera.h"

namespace tv {
namespace {

// The quad of a touch surface: corners (-2, -1) .. (2, 1), texture coordinates 0..1.
Mesh quad() {
  Mesh m;
  m.vertices = {{-2, -1, 0}, {-2, 1, 0}, {2, 1, 0}, {2, -1, 0}};
  m.uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  // The triangles share the diagonal from (-2, -1) to (2, 1). On the whole quad u is (x + 2) / 4
  // and v is (y + 1) / 2, so (1, 0.5) gives (0.75, 0.75).
  m.triangles = {0, 1, 2, 0, 2, 3};
  return m;
}

Ray towards(float x, float y) {
  return {{x, y, -10}, {0, 0, 1}};
}

class Raycast3DTest : public PhysicsTest {
 protected:
  GameObject* surface(const std::string& name, Vec3 pos) {
    GameObject* go = world.createObject(name);
    go->transform().setLocalPosition(pos);
    go->addComponent<MeshCollider>()->setMesh(quad());
    return go;
  }
};

TEST_F(Raycast3DTest, TextureCoordinateAtKnownPoints) {
  surface("wacom", {0, 0, 0});
  struct Case {
    Vec2 p, uv;
  };
  // (0, 0) and (1, 0.5) lie on the shared diagonal and (-2, -1) on a corner, so hits on edges must
  // count and a ray must not slip between the triangles.
  for (const Case c :
       {Case{{0, 0}, {0.5f, 0.5f}}, Case{{-2, -1}, {0, 0}}, Case{{1, 0.5f}, {0.75f, 0.75f}},
        Case{{-1, 0.9f}, {0.25f, 0.95f}}, Case{{0.5f, 0.5f}, {0.625f, 0.75f}}}) {
    const auto hit = physics3d::raycast(world, towards(c.p.x, c.p.y));
    ASSERT_TRUE(hit) << c.p.x << "," << c.p.y;
    EXPECT_NEAR(hit->textureCoord.x, c.uv.x, 1e-5f) << c.p.x << "," << c.p.y;
    EXPECT_NEAR(hit->textureCoord.y, c.uv.y, 1e-5f) << c.p.x << "," << c.p.y;
    EXPECT_NEAR(hit->distance, 10, 1e-5f);
    EXPECT_EQ(hit->point, (Vec3{c.p.x, c.p.y, 0}));
  }
  EXPECT_FALSE(physics3d::raycast(world, towards(2.1f, 0)));
  EXPECT_FALSE(physics3d::raycast(world, {{0, 0, 1}, {0, 0, 1}})) << "behind the ray's start";
}

TEST_F(Raycast3DTest, TextureCoordinateOnRotatedAndScaledObject) {
  GameObject* go = surface("wacom", {1, 2, 3});
  go->transform().setLocalRotationZ(90);
  go->transform().setLocalScale({0.5f, 2, 1});
  // Local (x, y) lands at (1 - 2y, 2 + 0.5x).
  struct Case {
    Vec2 local, uv;
  };
  // (1.5, -0.5) lies in the quad's second triangle and lands at (2, 2.75). Its texture coordinate
  // stays that of the local point, whatever the turn and scale.
  for (const Case c : {Case{{0, 0}, {0.5f, 0.5f}}, Case{{1.5f, -0.5f}, {0.875f, 0.25f}},
                       Case{{-1.9f, 0.9f}, {0.025f, 0.95f}}}) {
    const Vec2 w{1 - 2 * c.local.y, 2 + 0.5f * c.local.x};
    const auto hit = physics3d::raycast(world, towards(w.x, w.y));
    ASSERT_TRUE(hit) << w.x << "," << w.y;
    EXPECT_NEAR(hit->textureCoord.x, c.uv.x, 1e-5f);
    EXPECT_NEAR(hit->textureCoord.y, c.uv.y, 1e-5f);
    EXPECT_NEAR(hit->distance, 13, 1e-5f);
  }
  // Inside the unscaled quad but outside the scaled one.
  EXPECT_FALSE(physics3d::raycast(world, towards(1, 3.1f)));
}

TEST_F(Raycast3DTest, NearestFirstAcrossMeshesAndBoxes) {
  // The farther surface is made first, so taking the first collider found would give the wrong
  // answer.
  surface("far", {0, 0, 5});
  surface("near", {0, 0, 1});
  GameObject* button = world.createObject("button");
  button->transform().setLocalPosition({1, 0, 0});
  button->addComponent<BoxCollider>()->setSize({1, 1, 1});  // front face at z = -0.5
  auto hit = physics3d::raycast(world, towards(1, 0));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->gameObject().name(), "button");
  EXPECT_NEAR(hit->distance, 9.5f, 1e-5f);
  EXPECT_NEAR(hit->point.z, -0.5f, 1e-5f);
  // The box covers x from 0.5 to 1.5, so this ray passes it and meets the nearer of the two
  // surfaces.
  hit = physics3d::raycast(world, towards(-1, 0));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->gameObject().name(), "near");
}

TEST_F(Raycast3DTest, DefaultMaskSkipsLayerTwoAndInactiveOrDisabledAreIgnored) {
  // The three surfaces to be skipped all lie in front of the plain one, so wrongly counting one of
  // them would change the name that is reported.
  GameObject* ignored = surface("ignoreRaycast", {0, 0, -1});
  ignored->setLayer(2);
  GameObject* off = surface("off", {0, 0, -2});
  off->setActive(false);
  GameObject* disabled = surface("disabled", {0, 0, -3});
  disabled->getComponent<MeshCollider>()->setEnabled(false);
  surface("plain", {0, 0, 0});
  auto hit = physics3d::raycast(world, towards(0, 0));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->gameObject().name(), "plain");
  // Asking for all layers brings back layer 2 only; the inactive and the disabled surface lie
  // nearer still and stay ignored.
  hit = physics3d::raycast(world, towards(0, 0), kAllLayers);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->gameObject().name(), "ignoreRaycast");
  EXPECT_FALSE(physics3d::raycast(world, towards(0, 0), 1u << 9));
}

TEST_F(Raycast3DTest, BadMeshesAndRaysAreHarmless) {
  GameObject* go = world.createObject("broken");
  Mesh m = quad();
  // The mesh has four vertices, so index 7 points past them, and the last two indices make no
  // whole triangle. With a coordinate removed as well, fewer texture coordinates than vertices are
  // left.
  m.triangles = {0, 1, 7, 0, 2};  // an index out of range, and a dangling pair
  m.uv.pop_back();
  go->addComponent<MeshCollider>()->setMesh(m);
  EXPECT_FALSE(physics3d::raycast(world, towards(0, 0)));
  EXPECT_FALSE(physics3d::raycast(world, {{0, 0, -10}, {0, 0, 0}}));
}

}  // namespace
}  // namespace tv
