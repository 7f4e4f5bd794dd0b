// The selection frame: where its corners, markers and handles go, and when handles show.
#include <gtest/gtest.h>

#include "canvas_world.h"

namespace tarvik::testing {
namespace {

// Checks the selection frame through the public fields of the border, after a layer has been
// scaled, turned, dragged or locked. One table turns bare points about a root, and a second gives
// a 200 by 100 pixel layer, 2 by 1 world units, several scales and one turn, then compares lines,
// markers and handles with hand-worked positions. The remaining tests run the canvas through
// tools, a drag and a scaled background. The border is read after a frame has run on the changed
// layer, except in the middle of the drag. Positions are compared per axis within 1e-5, because
// turning leaves rounding errors.
void expectNear(tv::Vec3 actual, tv::Vec3 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-5) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-5) << what;
}

// Angles are in degrees and positive turns run counter-clockwise: (1, 0.5) turned by 90 about the
// origin lands on (-0.5, 1). The z of the root plays no part in the result.
TEST(FollowRotate, TurnsAPointAboutAnother) {
  struct Case {
    tv::Vec3 pos, root;
    float angle;
    tv::Vec3 expected;
  };
  const Case cases[] = {
      {{1, 0.5f, -2}, {0, 0, -2}, 0, {1, 0.5f, -2}},
      {{1, 0.5f, -2}, {0, 0, -2}, 90, {-0.5f, 1, -2}},
      {{1, -0.5f, -2}, {0, 0, -2}, 90, {0.5f, 1, -2}},  // below the root: negative start angle
      {{3, 4, 7}, {2, 3, 0}, 180, {1, 2, 7}},           // z of pos kept
      {{5, 5, 0}, {5, 5, 0}, 45, {5, 5, 0}},            // on the root: stays
      {{-2, 0, 0}, {0, 0, 0}, -90, {0, 2, 0}},
  };
  for (const Case& c : cases)
    expectNear(BorderSprite::GetPositionFollowRotate(c.pos, c.root, c.angle), c.expected, "turned");
}

// One layer transform with the frame expected for it. Corners and handles are listed in the
// layer's own order, so a flip or turn carries them along: under flippedX, c0 lies on the right,
// at (1, 0.5).
struct FrameCase {
  const char* name;
  tv::Vec3 scale;
  float rotation;
  std::array<tv::Vec2, 4> corners;  // c0 .. c3
  std::array<tv::Vec2, 4> handles;  // own top, right, bottom, left
  // Holds all three coordinates because the depth varies too: it is -4 in the other cases but -2
  // at zero width.
  tv::Vec3 rotateHandle;
};

class FrameGeometry : public CanvasTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(FrameGeometry, PlacesCornersAndHandlesOnTheLayer) {
  const FrameCase& c = GetParam();
  tv::GameObject* layer = canvas->layer(200, 100);
  layer->transform().setLocalScale(c.scale);
  layer->transform().setRotationZ(c.rotation);
  // The frame runs after both scale and rotation are set, so the border is read against the final
  // transform.
  canvas->frame();
  const BorderSprite& b = *canvas->border;
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    // Lines lie at z -2, markers at -2.1 and handles at -4. A lower z is nearer the viewer, so
    // markers cover the lines and handles cover both.
    expectNear(b.line[i]->startPosition(), tv::Vec3{c.corners[i], -2}, "line start");
    expectNear(b.line[i]->endPosition(), tv::Vec3{c.corners[(i + 1) % 4], -2}, "line end");
    expectNear(b.roots[i]->transform().position(), tv::Vec3{c.corners[i], -2.1f}, "marker");
    expectNear(b.scaleObj[i]->transform().position(), tv::Vec3{c.handles[i], -4}, "handle");
    EXPECT_NEAR(b.scaleObj[i]->transform().rotationZ(), layer->transform().rotationZ(), 1e-4);
    EXPECT_TRUE(b.scaleObj[i]->activeSelf());
  }
  expectNear(b.rotateObj->transform().position(), c.rotateHandle, "rotation handle");
  EXPECT_TRUE(b.rotateObj->activeSelf());
}

// The rotation handle doesn't stay with one corner index. It sits on c1 when unflipped, but c0
// under flippedX, c2 under flippedY and c3 under flippedBoth, so it keeps to the upper right of an
// unturned layer.
INSTANTIATE_TEST_SUITE_P(
    Layers, FrameGeometry,
    ::testing::Values(FrameCase{"plain",
                                {1, 1, 1},
                                0,
                                {tv::Vec2{-1, 0.5f}, {1, 0.5f}, {1, -0.5f}, {-1, -0.5f}},
                                {tv::Vec2{0, 0.5f}, {1, 0}, {0, -0.5f}, {-1, 0}},
                                {1, 0.5f, -4}},
                      FrameCase{"rotated90",
                                {1, 1, 1},
                                90,
                                {tv::Vec2{-0.5f, -1}, {-0.5f, 1}, {0.5f, 1}, {0.5f, -1}},
                                {tv::Vec2{-0.5f, 0}, {0, 1}, {0.5f, 0}, {0, -1}},
                                {-0.5f, 1, -4}},
                      FrameCase{"flippedX",
                                {-1, 1, 1},
                                0,
                                {tv::Vec2{1, 0.5f}, {-1, 0.5f}, {-1, -0.5f}, {1, -0.5f}},
                                {tv::Vec2{0, 0.5f}, {-1, 0}, {0, -0.5f}, {1, 0}},
                                {1, 0.5f, -4}},
                      FrameCase{"flippedY",
                                {1, -1, 1},
                                0,
                                {tv::Vec2{-1, -0.5f}, {1, -0.5f}, {1, 0.5f}, {-1, 0.5f}},
                                {tv::Vec2{0, -0.5f}, {1, 0}, {0, 0.5f}, {-1, 0}},
                                {1, 0.5f, -4}},
                      FrameCase{"flippedBoth",
                                {-1, -1, 1},
                                0,
                                {tv::Vec2{1, -0.5f}, {-1, -0.5f}, {-1, 0.5f}, {1, 0.5f}},
                                {tv::Vec2{0, -0.5f}, {-1, 0}, {0, 0.5f}, {1, 0}},
                                {1, 0.5f, -4}},
                      FrameCase{"zeroWidth",
                                {0, 1, 1},
                                0,
                                {tv::Vec2{0, 0.5f}, {0, 0.5f}, {0, -0.5f}, {0, -0.5f}},
                                {tv::Vec2{0, 0.5f}, {0, 0}, {0, -0.5f}, {0, 0}},
                                {0, 0, -2}}),
    [](const ::testing::TestParamInfo<FrameCase>& info) { return info.param.name; });

TEST_F(CanvasTest, FrameDrawsNoHandlesForALockedLayerOrWhileErasing) {
  canvas->layer(200, 100);
  const Tool tools[] = {Tool::lockLayer, Tool::erase};
  for (Tool t : tools) {
    canvas->control->setTool(t);
    canvas->frame();
    // The border object itself stays active and just the handles go off, so the outline still
    // shows which layer is selected.
    EXPECT_TRUE(canvas->border->gameObject().activeSelf());
    for (tv::GameObject* h : canvas->border->scaleObj) EXPECT_FALSE(h->activeSelf());
    EXPECT_FALSE(canvas->border->rotateObj->activeSelf());
    EXPECT_TRUE(canvas->border->line[0]->gameObject().activeSelf());
  }
}

// The drag from (0, 0) to (2, 1) shifts the layer by that much. The top handle goes from (0, 0.5)
// to (2, 1.5) and the rotation handle from (1, 0.5) to (3, 1.5).
TEST_F(CanvasTest, HandlesHideDuringADragAndComeBackAtTheNewPlace) {
  canvas->layer(200, 100);
  canvas->down({0, 0});
  canvas->move({2, 1});
  EXPECT_FALSE(canvas->handle(1)->activeSelf());
  EXPECT_FALSE(canvas->border->rotateObj->activeSelf());
  canvas->up();
  canvas->frame();
  EXPECT_TRUE(canvas->handle(1)->activeSelf());
  expectNear(canvas->handle(1)->transform().position(), {2, 1.5f, -4}, "top handle");
  expectNear(canvas->border->rotateObj->transform().position(), {3, 1.5f, -4}, "rotation handle");
}

TEST_F(CanvasTest, FrameFollowsTheWorldScaleUnderAScaledBackground) {
  canvas->mainBG->transform().setLocalScale({2, 2, 1});
  canvas->layer(200, 100);  // world scale 1: local 0.5
  canvas->frame();
  // handle() counts from 1, so 2 is the right handle, scaleObj[1]. Half the 2-unit width at world
  // scale 1 gives x = 1; using the local scale of 0.5 would give 0.5.
  expectNear(canvas->handle(2)->transform().position(), {1, 0, -4}, "right handle");
}

}  // namespace
}  // namespace tarvik::testing
