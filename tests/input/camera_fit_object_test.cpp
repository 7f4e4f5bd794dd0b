/*
 * Checks that FitObject centres an orthographic camera on the union of some colliders and sizes it
 * so that the union just fits. Each parameterised case runs one fit in a fresh world, then reads
 * both results: the camera's state and the bounds written through the second argument. Two more
 * tests cover an empty list and an object without a camera, where the bounds must stay as passed.
 */
#include "input/camera_fit_object.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "input_world.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"

namespace tarvik {
namespace {

using testing::InputWorld;

struct FitCase {
  const char* name;
  int screenW, screenH;
  std::vector<std::pair<tv::Vec3, tv::Vec2>> boxes;  // centre, size
  tv::Vec2 centre;
  // Expected half-height of the view: the larger of the union's half-height and its half-width
  // divided by the view's aspect. A 4 x 2 box at 1080 x 1920 gives max(1, 2 / 0.5625), about 3.56.
  float size;
  tv::Vec2 halfSize;
  // The camera's part of the screen (fractions).
  tv::Rect viewport{0, 0, 1, 1};
};

class FitObject : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitObject, FramesTheUnionOfTheBoxes) {
  const FitCase& c = GetParam();
  InputWorld w;
  w.world.setScreenSize(c.screenW, c.screenH);
  tv::GameObject* capture = w.world.createObject("cameraCapture");
  // The start differs from every expected centre in x and y, so a camera that never moved would
  // fail. Its z must survive the fit, whatever depth the boxes have.
  capture->transform().setPosition({-3, -3, -20});
  capture->addComponent<tv::Camera>()->setViewport(c.viewport);
  auto* fit = capture->addComponent<CameraFitObject>();
  std::vector<tv::Collider2D*> boxes;
  for (const auto& [at, size] : c.boxes) boxes.push_back(w.addBox("box", at, size));

  tv::Bounds bound;
  fit->FitObject(boxes, bound);
  const tv::Camera& cam = *fit->cam;
  EXPECT_EQ(cam.transform().position(), tv::Vec3(c.centre, -20));
  EXPECT_FLOAT_EQ(cam.orthographicSize(), c.size);
  EXPECT_EQ(bound.center, tv::Vec3(c.centre, -20));
  EXPECT_EQ(bound.extents, tv::Vec3(c.halfSize, 0));
  // The fitted box is visible and touches the view on its limiting axis.
  const float halfW = cam.orthographicSize() * cam.aspect();
  const float halfH = cam.orthographicSize();
  EXPECT_GE(halfW + 1e-5f, c.halfSize.x);
  EXPECT_GE(halfH + 1e-5f, c.halfSize.y);
  // Without this check a view that is merely too large would pass.
  EXPECT_TRUE(std::abs(halfW - c.halfSize.x) < 1e-5f || std::abs(halfH - c.halfSize.y) < 1e-5f);
}

// TwoBoxes joins x -3..-1 with 2..4 and y -1..1 with -1..3, hence centre (0.5, 1) and half size
// (3.5, 2).
INSTANTIATE_TEST_SUITE_P(
    Cases, FitObject,
    ::testing::Values(
        FitCase{"WideBoxOnASquareScreen", 1024, 1024, {{{3, 2, 0}, {4, 2}}}, {3, 2}, 2, {2, 1}},
        FitCase{"WideBoxOnAPortraitScreen",
                1080,
                1920,
                {{{3, 2, 5}, {4, 2}}},
                {3, 2},
                2 * 1920.0f / 1080,
                {2, 1}},
        FitCase{
            "TallBoxOnAPortraitScreen", 1080, 1920, {{{0, 0, 0}, {1, 8}}}, {0, 0}, 4, {0.5f, 4}},
        FitCase{"TwoBoxes",
                1024,
                1024,
                {{{-2, 0, 0}, {2, 2}}, {{3, 1, 1}, {2, 4}}},
                {0.5f, 1},
                3.5f,
                {3.5f, 2}},
        // A phone-shaped view in the middle of a landscape screen frames into its own shape.
        FitCase{"WideBoxInAPortraitViewOfALandscapeScreen",
                1920,
                1080,
                {{{3, 2, 0}, {4, 2}}},
                {3, 2},
                2 * 1920.0f / 1080,
                {2, 1},
                {(1 - 1080.0f * 1080 / 1920 / 1920) / 2, 0, 1080.0f * 1080 / 1920 / 1920, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CameraFitObject, AnEmptyListLeavesTheCameraAlone) {
  InputWorld w;
  auto* fit = w.camera->gameObject().addComponent<CameraFitObject>();
  tv::Bounds bound{{1, 2, 3}, {4, 5, 6}};
  fit->FitObject({}, bound);
  EXPECT_EQ(w.camera->transform().position(), tv::Vec3(0, 0, -10));
  EXPECT_FLOAT_EQ(w.camera->orthographicSize(), 8.0f);
  EXPECT_EQ(bound.center, tv::Vec3(1, 2, 3));
}

TEST(CameraFitObject, WithoutACameraItLogsAndDoesNothing) {
  InputWorld w;
  auto* box = w.addBox("box", {0, 0, 0}, {2, 2});
  // The world still holds cameraMain, but the component must not fall back on it.
  auto* fit = w.world.createObject("noCamera")->addComponent<CameraFitObject>();
  tv::Bounds bound;
  tv::setLogQuiet(true);
  tv::clearLoggedLines();
  fit->FitObject({box}, bound);
  tv::setLogQuiet(false);
  EXPECT_EQ(tv::loggedLines().size(), 1u);
  EXPECT_EQ(bound.extents, tv::Vec3(0, 0, 0));
}

}  // namespace
}  // namespace tarvik
