/*
 * Checks the orthographic camera's conversions between screen pixels and world points, its pixel
 * rectangle, and the order in which cameras are listed. Screen y grows upwards from the bottom,
 * the orthographic size is half the view's height in units, and a screen point's z is the distance
 * in front of the camera. Each test sets the world's screen size before asking the camera, because
 * the conversions depend on both the screen and the viewport.
 */
#include "platform/render/camera.h"

#include <gtest/gtest.h>

#include "platform/scene/world.h"

using namespace tv;

namespace {

// The defaults give a camera that covers the whole screen at depth 0, so a test names only what it
// is about.
struct CameraFixture : ::testing::Test {
  World world;
  Camera* makeCamera(Vec3 pos, float size, Rect viewport = {0, 0, 1, 1}, float depth = 0) {
    GameObject* go = world.createObject("cam");
    go->transform().setLocalPosition(pos);
    Camera* c = go->addComponent<Camera>();
    c->setOrthographicSize(size);
    c->setViewport(viewport);
    c->setDepth(depth);
    return c;
  }
};

TEST_F(CameraFixture, PixelRectFollowsViewportAndScreen) {
  world.setScreenSize(1080, 1920);
  Camera* c = makeCamera({0, 0, -10}, 5, {0.25f, 0.5f, 0.5f, 0.5f});
  EXPECT_EQ(c->pixelRect(), (Rect{270, 960, 540, 960}));
  EXPECT_EQ(c->pixelWidth(), 540);
  EXPECT_EQ(c->pixelHeight(), 960);
  EXPECT_FLOAT_EQ(c->aspect(), 540.0f / 960.0f);
  // Reaching past the screen is clipped to it.
  c->setViewport({-0.5f, 0.5f, 1.0f, 1.0f});
  // The viewport spans x from -0.5 to 0.5 and y from 0.5 to 1.5 of the screen. Clipping leaves 0
  // to 0.5 and 0.5 to 1, hence a size of 540 x 960.
  EXPECT_EQ(c->pixelRect(), (Rect{0, 960, 540, 960}));
}

TEST_F(CameraFixture, ScreenCornersMapToTheViewEdges) {
  world.setScreenSize(1080, 1920);
  Camera* c = makeCamera({2, 3, -10}, 5);
  // The size of 5 spans half the height, and the width follows from the aspect: 5 * 1080 / 1920 =
  // 2.8125 units to each side.
  const float halfW = 5.0f * 1080.0f / 1920.0f;
  struct Case {
    Vec3 screen;
    Vec3 world;
  } cases[] = {
      {{0, 0, 0}, {2 - halfW, -2, -10}},
      {{1080, 1920, 0}, {2 + halfW, 8, -10}},
      {{540, 960, 0}, {2, 3, -10}},
      {{540, 960, 10}, {2, 3, 0}},
  };
  for (const Case& k : cases) {
    const Vec3 w = c->screenToWorldPoint(k.screen);
    EXPECT_NEAR(w.x, k.world.x, 1e-5f);
    EXPECT_NEAR(w.y, k.world.y, 1e-5f);
    EXPECT_NEAR(w.z, k.world.z, 1e-5f);
  }
}

TEST_F(CameraFixture, ScreenWorldScreenRoundTrips) {
  world.setScreenSize(720, 1280);
  const Rect viewports[] = {{0, 0, 1, 1}, {0.1f, 0.2f, 0.5f, 0.3f}, {0.5f, 0, 0.5f, 1}};
  // Some points fall outside the smaller viewports and one lies behind the camera; the mapping has
  // to stay invertible there too, not clamp.
  const Vec3 points[] = {{0, 0, 0}, {100.5f, 33.25f, 0}, {719, 1279, 4}, {360, 640, -2}};
  for (const Rect& vp : viewports) {
    Camera* c = makeCamera({-1.5f, 4, -10}, 3.5f, vp);
    for (Vec3 p : points) {
      const Vec3 back = c->worldToScreenPoint(c->screenToWorldPoint(p));
      EXPECT_NEAR(back.x, p.x, 1e-3f);
      EXPECT_NEAR(back.y, p.y, 1e-3f);
      EXPECT_NEAR(back.z, p.z, 1e-5f);
    }
  }
}

TEST_F(CameraFixture, ViewportOffsetMovesTheCentre) {
  world.setScreenSize(1000, 1000);
  Camera* c = makeCamera({0, 0, -5}, 2, {0.5f, 0.5f, 0.5f, 0.5f});
  // The view centre is the middle of the viewport, not of the screen.
  const Vec3 centre = c->screenToWorldPoint({750, 750, 0});
  EXPECT_NEAR(centre.x, 0, 1e-6f);
  EXPECT_NEAR(centre.y, 0, 1e-6f);
  // Size 2 over half of the 500 px viewport is 125 px per unit, so (2, -2) lands 250 px right of
  // and below (750, 750). Its z is the 5 units from the camera.
  const Vec3 s = c->worldToScreenPoint({2, -2, 0});
  EXPECT_NEAR(s.x, 1000, 1e-3f);
  EXPECT_NEAR(s.y, 500, 1e-3f);
  EXPECT_NEAR(s.z, 5, 1e-6f);
}

TEST_F(CameraFixture, RayStartsOnTheCameraPlaneAndPointsForward) {
  world.setScreenSize(1080, 1920);
  Camera* c = makeCamera({1, 1, -10}, 5);
  const Ray r = c->screenPointToRay({540, 1920});
  EXPECT_NEAR(r.origin.x, 1, 1e-6f);
  // The pixel is at the top centre, so the ray starts one size above the camera: 1 + 5 = 6.
  EXPECT_NEAR(r.origin.y, 6, 1e-5f);
  EXPECT_EQ(r.origin.z, -10.0f);
  EXPECT_EQ(r.direction, (Vec3{0, 0, 1}));
}

TEST_F(CameraFixture, EmptyViewportDoesNotProduceNaN) {
  world.setScreenSize(1080, 1920);
  Camera* c = makeCamera({0, 0, 0}, 5, {0, 0, 0, 0});
  // A viewport of no pixels would mean dividing by zero, so the result must stay finite and the
  // aspect falls back to 1.
  const Vec3 w = c->screenToWorldPoint({10, 10, 0});
  EXPECT_TRUE(std::isfinite(w.x) && std::isfinite(w.y));
  EXPECT_EQ(c->aspect(), 1.0f);
}

TEST_F(CameraFixture, AllCamerasByDepthThenHierarchyAndOnlyEnabledActive) {
  Camera* a = makeCamera({}, 5, {0, 0, 1, 1}, 1);
  Camera* b = makeCamera({}, 5, {0, 0, 1, 1}, -1);
  Camera* c = makeCamera({}, 5, {0, 0, 1, 1}, 1);
  // The disabled and the hidden camera have a depth between the others, and would show up in the
  // middle of the list if they were not left out.
  Camera* off = makeCamera({}, 5, {0, 0, 1, 1}, 0);
  off->setEnabled(false);
  Camera* hidden = makeCamera({}, 5, {0, 0, 1, 1}, 0);
  hidden->gameObject().setActive(false);
  // a and c tie at depth 1 and keep the order in which they were made.
  EXPECT_EQ(Camera::allCameras(world), (std::vector<Camera*>{b, a, c}));
}

}  // namespace
