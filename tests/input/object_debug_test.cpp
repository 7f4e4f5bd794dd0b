/*
 * Tests the static queries of ObjectDebug: which collider of a given type lies under a point on
 * one side of a depth, whether a camera sees a point, and which camera sees it first. The first
 * two run as tables of cases, each in a fresh world; the camera search uses one world and adds
 * cameras between its checks. No frame is run, so the queries must work on the scene as it was
 * just built.
 */
#include "input/object_debug.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input_world.h"
#include "platform/render/camera.h"

namespace tarvik {
namespace {

using testing::InputWorld;
using Side = ObjectDebug::Side;

// Three boxes stacked over the origin at depths -1, 0 and 2, and a polygon nearest of all.
class PickWorld : public InputWorld {
 public:
  // All four shapes cover the point (0.5, 0.5) used by most cases, so only depth and collider type
  // can tell them apart there.
  PickWorld() {
    addBox("near", {0, 0, -1}, {2, 2});
    addBox("middle", {0, 0, 0}, {2, 2});
    addBox("far", {0, 0, 2}, {2, 2});
    tv::GameObject* poly = world.createObject("polygon");
    poly->transform().setPosition({0, 0, -5});
    poly->addComponent<tv::PolygonCollider2D>()->setPaths({{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}});
  }
};

struct PickCase {
  tv::Vec3 position;
  Side side;
  const char* expected;  // nullptr: nothing qualifies
};

class PickOnPosition : public ::testing::TestWithParam<PickCase> {};

TEST_P(PickOnPosition, FirstBoxOnTheRequestedSide) {
  const PickCase& c = GetParam();
  PickWorld w;
  tv::BoxCollider2D* found =
      ObjectDebug::GetTypeOnPosition2D<tv::BoxCollider2D>(w.world, c.position, c.side);
  if (!c.expected) {
    EXPECT_EQ(found, nullptr);
  } else {
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->gameObject().name(), c.expected);
  }
}

// Side::below accepts a z equal to the position's or greater, Side::above only a smaller one. From
// z 3 above, all three boxes qualify and "near" at -1 wins, although "far" at 2 is closer to the
// position. From z -1 above, only the polygon is left, and it has the wrong type.
INSTANTIATE_TEST_SUITE_P(
    Cases, PickOnPosition,
    ::testing::Values(PickCase{{0.5f, 0.5f, -10}, Side::below, "near"},  // polygon skipped
                      PickCase{{0.5f, 0.5f, 0}, Side::below, "middle"},  // at the depth counts
                      PickCase{{0.5f, 0.5f, 1}, Side::below, "far"},
                      PickCase{{0.5f, 0.5f, 3}, Side::below, nullptr},
                      PickCase{{0.5f, 0.5f, 3}, Side::above, "near"},
                      PickCase{{0.5f, 0.5f, 0}, Side::above, "near"},
                      PickCase{{0.5f, 0.5f, -1}, Side::above, nullptr},
                      PickCase{{5, 5, -10}, Side::below, nullptr}));

struct LookCase {
  int screenW, screenH;
  tv::Vec3 position;
  bool seen;
};

class LookAt : public ::testing::TestWithParam<LookCase> {};

// Points on the border are outside: z 989 is 999 from the camera and seen, z 990 is exactly 1000
// away and not. At 2048 x 1024 the half-width doubles to 16 while the half-height stays 8.
TEST_P(LookAt, InsideTheViewBoxStrictly) {
  const LookCase& c = GetParam();
  InputWorld w;
  w.world.setScreenSize(c.screenW, c.screenH);
  EXPECT_EQ(ObjectDebug::IsLookAtByCamera(*w.camera, c.position), c.seen);
}

// Camera at (0, 0, -10), half-height 8, far clip 1000.
INSTANTIATE_TEST_SUITE_P(Cases, LookAt,
                         ::testing::Values(LookCase{1024, 1024, {7.9f, -7.9f, 0}, true},
                                           LookCase{1024, 1024, {8, 0, 0}, false},
                                           LookCase{1024, 1024, {0, -8, 0}, false},
                                           LookCase{1024, 1024, {0, 0, -10}, false},
                                           LookCase{1024, 1024, {0, 0, 989}, true},
                                           LookCase{1024, 1024, {0, 0, 990}, false},
                                           LookCase{2048, 1024, {15.9f, 0, 0}, true},
                                           LookCase{2048, 1024, {0, 8.1f, 0}, false}));

TEST(ObjectDebug, FindCamerasTakesTheFirstThatSees) {
  InputWorld w;
  tv::Camera* side = w.addCamera("side", {100, 0, -10}, 8.0f, 1.0f);
  EXPECT_EQ(ObjectDebug::FindCameras(w.world, {100, 0, 0}), side);
  EXPECT_EQ(ObjectDebug::FindCameras(w.world, {0, 0, 0}), w.camera);
  // Added last but with the lowest depth, this camera is now found before cameraMain, so depth
  // decides and not the order of creation.
  tv::Camera* over = w.addCamera("over", {0, 0, -20}, 8.0f, -1.0f);
  EXPECT_EQ(ObjectDebug::FindCameras(w.world, {0, 0, 0}), over);
  EXPECT_EQ(ObjectDebug::FindCameras(w.world, {50, 0, 0}), nullptr);
}

}  // namespace
}  // namespace tarvik
