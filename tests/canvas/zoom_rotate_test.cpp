// Resizing by the frame's edge handles and turning by its rotation handle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "canvas/gesture_math.h"
#include "canvas_world.h"

namespace tarvik::testing {
namespace {

void expectClose(tv::Vec3 actual, tv::Vec3 expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Signed difference of two angles in degrees, in (-180, 180].
float angleBetween(float a, float b) {
  float d = std::fmod(a - b, 360.0f);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

TEST(PointerAngle, MeasuresFromUpCounterClockwise) {
  struct Case {
    tv::Vec2 p;
    float expected;
  };
  const Case cases[] = {{{0, 1}, 0},     {{-1, 0}, 90},  {{1, 0}, -90}, {{-1, -1}, 135},
                        {{1, -1}, -135}, {{0, -1}, 180}, {{0, 0}, 0}};
  for (const Case& c : cases)
    EXPECT_NEAR(pointerAngle(tv::Vec3{c.p, 3}, tv::Vec3{0, 0, 3}), c.expected, 1e-4)
        << c.p.x << ", " << c.p.y;
}

TEST(ResizeBySide, PressOnTheCentreResizesNothing) {
  EXPECT_FALSE(resizeBySide(1, {1, 1, 1}, {2, 3, 0}, {2, 3, 0}, {2, 5, 0}, 0));
}

TEST(ResizeBySide, EveryFrameStartsFromThePress) {
  // The same pointer gives the same result whatever came before.
  const auto a = resizeBySide(2, {1, 1, 1}, {1, 0, 0}, {0, 0, 0}, {1.6f, 0, 0}, 0);
  const auto b = resizeBySide(2, {1, 1, 1}, {1, 0, 0}, {0, 0, 0}, {1.6f, 0, 0}, 0);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->scale.x, b->scale.x);
  EXPECT_NEAR(a->scale.x, 1.3f, 1e-6);
  EXPECT_NEAR(a->centre.x, 0.3f, 1e-6);
}

// A 2 x 4 unit layer at the origin, selected, with its frame placed.
class ZoomTest : public CanvasTest {
 protected:
  void SetUp() override {
    CanvasTest::SetUp();
    layer = canvas->layer(200, 400);
  }
  void place(tv::Vec3 scale, float rotation) {
    layer->transform().setLocalScale(scale);
    layer->transform().setRotationZ(rotation);
    canvas->frame();
  }
  tv::Vec2 handleAt(int side) const { return canvas->handle(side)->transform().position().xy(); }
  tv::Vec3 centre() const { return canvas->control->ItemControlPosition(); }
  tv::GameObject* layer = nullptr;
};

TEST_F(ZoomTest, TopHandleDraggedUpStretchesByAQuarter) {
  const size_t steps = canvas->steps();
  ASSERT_TRUE(handleAt(1) == (tv::Vec2{0, 2}));
  canvas->drag({0, 2}, {0, 3});
  expectClose(layer->transform().localScale(), {1, 1.25f, 1});
  expectClose(centre(), {0, 0.5f, -1});
  // The bottom edge stays at -2.
  EXPECT_NEAR(layer->getComponent<tv::Collider2D>()->bounds().min().y, -2, 1e-5);
  EXPECT_EQ(canvas->steps(), steps + 1);
  EXPECT_EQ(canvas->control->side, 0);
  EXPECT_FALSE(canvas->control->zoomItem);
}

TEST_F(ZoomTest, EachEdgeHandleStretchesItsOwnAxis) {
  struct Case {
    int side;
    tv::Vec2 drag;  // pointer motion from the handle
    tv::Vec3 scale;
    tv::Vec2 centre;
  };
  const Case cases[] = {
      {1, {0, 1}, {1, 1.25f, 1}, {0, 0.5f}},
      {2, {1, 0}, {1.5f, 1, 1}, {0.5f, 0}},
      {3, {0, -2}, {1, 1.5f, 1}, {0, -1}},
      {4, {0.5f, 0}, {0.75f, 1, 1}, {0.25f, 0}},  // towards the centre
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.side);
    place({1, 1, 1}, 0);
    layer->transform().setPosition({0, 0, -1});
    canvas->frame();
    const tv::Vec2 from = handleAt(c.side);
    canvas->drag(from, from + c.drag);
    expectClose(layer->transform().localScale(), c.scale);
    expectClose(centre(), tv::Vec3{c.centre, -1});
  }
}

TEST_F(ZoomTest, SidewaysDragChangesNothingButStillRecords) {
  const size_t steps = canvas->steps();
  canvas->drag({0, 2}, {1, 2});
  expectClose(layer->transform().localScale(), {1, 1, 1});
  expectClose(centre(), {0, 0, -1});
  EXPECT_EQ(canvas->steps(), steps + 1);
  EXPECT_TRUE(canvas->control->autoTurnOffItemControl);
}

TEST_F(ZoomTest, DraggingThroughTheCentreFlattensThenMirrors) {
  canvas->down({0, 2});
  canvas->move({0, -2});  // twice the press point's distance from the centre
  EXPECT_NEAR(layer->transform().localScale().y, 0, 1e-6);
  canvas->move({0, -3});
  EXPECT_NEAR(layer->transform().localScale().y, -0.25f, 1e-6);
  canvas->up();
  EXPECT_NEAR(layer->transform().localScale().x, 1, 1e-6);
}

TEST_F(ZoomTest, OnALayerTurnedNinetyDegreesTheTopHandleStretchesAlongX) {
  place({1, 1, 1}, 90);
  const tv::Vec2 top = handleAt(1);
  ASSERT_NEAR(top.x, -2, 1e-5);
  ASSERT_NEAR(top.y, 0, 1e-5);
  canvas->drag(top, top + tv::Vec2{-1, 0});
  expectClose(layer->transform().localScale(), {1, 1.25f, 1});
  expectClose(centre(), {-0.5f, 0, -1});
  const tv::Bounds b = layer->getComponent<tv::Collider2D>()->bounds();
  EXPECT_NEAR(b.extents.x, 2.5f, 1e-5);
  EXPECT_NEAR(b.max().x, 2, 1e-5);  // the opposite edge stays
}

TEST_F(ZoomTest, OnAVerticallyFlippedLayerItsOwnTopHandleGrowsItDownwards) {
  place({1, -1, 1}, 0);
  const tv::Vec2 top = handleAt(1);
  ASSERT_TRUE(top == (tv::Vec2{0, -2}));
  canvas->drag(top, {0, -3});
  expectClose(layer->transform().localScale(), {1, -1.25f, 1});
  expectClose(centre(), {0, -0.5f, -1});
}

TEST_F(ZoomTest, PressWithoutMotionRecordsNothingAndKeepsTheSelection) {
  const size_t steps = canvas->steps();
  canvas->tap({0, 2});
  EXPECT_EQ(canvas->steps(), steps);
  EXPECT_FALSE(canvas->control->autoTurnOffItemControl);
  canvas->waitSeconds(3);
  EXPECT_EQ(canvas->control->ItemControl(), layer);
}

TEST_F(ZoomTest, PressWithoutMotionCountsAsAChangeWhenScaleZWasNotOne) {
  place({1, 1, 0.5f}, 0);
  const size_t steps = canvas->steps();
  canvas->tap({0, 2});
  EXPECT_EQ(layer->transform().localScale().z, 1);
  EXPECT_EQ(canvas->steps(), steps + 1);
}

TEST_F(ZoomTest, HandlePressCancelsTheDragOfTheSameFrame) {
  canvas->down({1, 0});  // the right handle overlaps the layer's edge
  EXPECT_TRUE(canvas->control->zoomItem);
  EXPECT_FALSE(canvas->control->moveItem);
  EXPECT_EQ(canvas->control->side, 2);
  canvas->move({1, 1});  // motion across the axis: neither moves nor stretches
  expectClose(centre(), {0, 0, -1});
  canvas->up();
}

TEST_F(ZoomTest, HandlePressOutsideTheCanvasBoxStartsNothing) {
  layer->transform().setPosition({6.5f, 0, -1});
  canvas->frame();
  ASSERT_NEAR(handleAt(2).x, 7.5f, 1e-5);
  canvas->drag({7.5f, 0}, {6.5f, 0});
  EXPECT_FALSE(canvas->control->zoomItem);
  expectClose(layer->transform().localScale(), {1, 1, 1});
}

// A 4 x 4 pixel layer lies under its own handles, every one of which covers its centre. A
// press on it, even a hair off its centre where a stretch would divide by next to nothing,
// takes the layer and moves it: no stretch, no turn.
TEST_F(ZoomTest, ATinyLayerUnderItsHandlesIsTakenAndMoved) {
  struct Case {
    const char* what;
    tv::Vec2 at;
    bool rotateHandle;
  } cases[] = {
      {"on its centre", {0, 0}, true},
      {"a hair above its centre", {0, 0.001f}, true},
      {"a hair right of its centre", {0.002f, 0}, true},
      {"a hair above, without the rotation handle on top", {0, 0.001f}, false},
      {"a hair below, without the rotation handle on top", {0, -0.001f}, false},
  };
  tv::GameObject* const rotate = canvas->border->rotateObj;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    canvas->control->DeleteImage();
    rotate->setActive(k.rotateHandle);
    canvas->border->rotateObj = k.rotateHandle ? rotate : nullptr;
    tv::GameObject* tiny = canvas->layer(4, 4);
    const tv::Vec3 from = tiny->transform().position();
    const size_t steps = canvas->steps();
    canvas->down(k.at);
    EXPECT_FALSE(canvas->control->zoomItem);
    EXPECT_FALSE(canvas->control->rotateItem);
    EXPECT_TRUE(canvas->control->moveItem);
    canvas->move(k.at + tv::Vec2{0.5f, 0.5f});
    canvas->move(k.at + tv::Vec2{1, 1});
    canvas->up();
    expectClose(tiny->transform().localScale(), tv::Vec3::one());
    EXPECT_EQ(tiny->transform().rotationZ(), 0);
    expectClose(tiny->transform().position(), from + tv::Vec3{1, 1, 0}, 1e-4f);
    // The move is one step (the history keeps ten).
    EXPECT_EQ(canvas->steps(), std::min<size_t>(steps + 1, 10));
    EXPECT_EQ(canvas->control->ItemControl(), tiny);
  }
}

// Pressed on the part of its top handle that lies beyond the layer, the tiny layer stretches
// as any other does from that press point: by as much as the drag, not by millions.
TEST_F(ZoomTest, ATinyLayersHandleBeyondItStillStretchesIt) {
  canvas->control->DeleteImage();
  tv::GameObject* tiny = canvas->layer(4, 4);
  canvas->down({0, 0.2f});
  EXPECT_TRUE(canvas->control->zoomItem);
  EXPECT_EQ(canvas->control->side, 1);
  canvas->move({0, 1.2f});
  canvas->up();
  // r = (d0 + s) / d0 with the press 0.2 from the centre and s half the drag.
  expectClose(tiny->transform().localScale(), {1, 3.5f, 1}, 1e-4f);
}

class RotateTest : public ZoomTest {
 protected:
  tv::Vec2 rotateHandle() const { return canvas->border->rotateObj->transform().position().xy(); }
};

TEST_F(RotateTest, FullTurnFollowsThePointerWithoutAJump) {
  const tv::Vec2 start = rotateHandle();
  ASSERT_TRUE(start == (tv::Vec2{1, 2}));
  const float radius = start.magnitude();
  const float a0 = std::atan2(start.y, start.x);
  canvas->down(start);
  ASSERT_TRUE(canvas->control->rotateItem);
  for (int deg = 10; deg <= 360; deg += 10) {
    const float a = a0 + static_cast<float>(deg) * tv::kPi / 180.0f;
    canvas->move({radius * std::cos(a), radius * std::sin(a)});
    EXPECT_NEAR(angleBetween(layer->transform().rotationZ(), static_cast<float>(deg)), 0, 1e-3)
        << deg;
  }
  canvas->up();
  EXPECT_FALSE(canvas->control->rotateItem);
}

TEST_F(RotateTest, TurningPastAFullCircleReadsBackWrapped) {
  place({1, 1, 1}, 350);
  const size_t steps = canvas->steps();
  const tv::Vec2 start = rotateHandle();
  const float radius = start.magnitude();
  const float a = std::atan2(start.y, start.x) + 20 * tv::kPi / 180.0f;
  canvas->drag(start, {radius * std::cos(a), radius * std::sin(a)}, 1);
  EXPECT_NEAR(layer->transform().rotationZ(), 10, 1e-3);
  EXPECT_EQ(canvas->steps(), steps + 1);
}

TEST_F(RotateTest, BackToTheStartAngleRecordsNothing) {
  const size_t steps = canvas->steps();
  const tv::Vec2 start = rotateHandle();
  canvas->down(start);
  canvas->move({-2, 1});
  canvas->move({-1, -2});
  EXPECT_GT(std::fabs(angleBetween(layer->transform().rotationZ(), 0)), 90);
  canvas->move(start);
  canvas->up();
  EXPECT_EQ(layer->transform().rotationZ(), 0);
  EXPECT_EQ(canvas->steps(), steps);
  // The deselection restarts all the same.
  EXPECT_TRUE(canvas->control->autoTurnOffItemControl);
}

TEST_F(RotateTest, RotationHandleHoldsTheDragStill) {
  canvas->down(rotateHandle());
  EXPECT_TRUE(canvas->control->zoomItem);
  EXPECT_EQ(canvas->control->side, 0);
  EXPECT_FALSE(canvas->control->moveItem);
  canvas->move({-1, 2});
  canvas->up();
  expectClose(centre(), {0, 0, -1});
  expectClose(layer->transform().localScale(), {1, 1, 1});
}

TEST_F(RotateTest, NoNewPickWhileTurning) {
  tv::GameObject* other = canvas->layer(100, 100);
  other->transform().setPosition({-4, -4, 0});
  canvas->control->SetItemControl(layer);
  canvas->frame();
  canvas->down(rotateHandle());
  // Another press reported while the rotation is under way picks nothing.
  canvas->world.input().pointer = CanvasWorld::screenOf({-4, -4});
  canvas->world.input().pointerDown = true;
  canvas->frame();
  EXPECT_EQ(canvas->control->ItemControl(), layer);
  canvas->up();
}

}  // namespace
}  // namespace tarvik::testing
