#include "input/multi_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input_world.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"

namespace tarvik {
namespace {

using testing::InputWorld;

// A camera of half-height 5 at (0, 1, -10) with its own MultiScreen, a view whose top edge
// is at y 6 and bottom edge at y -4; interface elements anchored to it and a few scaled
// objects.
class ScreenWorld : public InputWorld {
 public:
  tv::Camera* ui = nullptr;
  tv::GameObject* top = nullptr;     // 1 unit below the top edge
  tv::GameObject* bottom = nullptr;  // 1 unit above the bottom edge
  tv::GameObject* centre = nullptr;  // 2 units above the centre line
  tv::GameObject* bg = nullptr;
  tv::GameObject* board = nullptr;
  tv::GameObject* bgBoard = nullptr;
  tv::GameObject* plain = nullptr;

  ScreenWorld(int w, int h) {
    world.setScreenSize(w, h);
    ui = addCamera("cameraUI", {0, 1, -10}, 5.0f, 1.0f);
    ui->gameObject().addComponent<MultiScreen>();
    top = element("top", {1, 5, 0}, Anchor::Top);
    bottom = element("bottom", {-1, -3, 0}, Anchor::Bottom);
    centre = element("centre", {2, 3, 0.5f}, Anchor::None);
    bg = scaled("bg", true, false);
    board = scaled("board", false, true);
    bgBoard = scaled("bgBoard", true, true);
    plain = scaled("plain", false, false);
  }

  tv::GameObject* element(const std::string& name, tv::Vec3 at, Anchor anchor) {
    tv::GameObject* go = world.createObject(name);
    go->transform().setPosition(at);
    auto* ms = go->addComponent<MultiScreen>();
    ms->UI = true;
    ms->cameraLookAt = ui;
    ms->anchor = anchor;
    return go;
  }
  tv::GameObject* scaled(const std::string& name, bool isBG, bool isBoard) {
    tv::GameObject* go = world.createObject(name);
    go->transform().setLocalScale({2, 3, 4});
    auto* ms = go->addComponent<MultiScreen>();
    ms->isBG = isBG;
    ms->isBoard = isBoard;
    return go;
  }
  static tv::Vec3 at(const tv::GameObject* go) { return go->transform().position(); }
  static tv::Vec3 scaleOf(const tv::GameObject* go) { return go->transform().localScale(); }
};

TEST(MultiScreen, TheReferenceShapeChangesNothing) {
  ScreenWorld w(1080, 1920);
  w.frame();
  EXPECT_FLOAT_EQ(w.ui->orthographicSize(), 5.0f);
  EXPECT_EQ(ScreenWorld::at(w.top), tv::Vec3(1, 5, 0));
  EXPECT_EQ(ScreenWorld::at(w.bottom), tv::Vec3(-1, -3, 0));
  EXPECT_EQ(ScreenWorld::at(w.centre), tv::Vec3(2, 3, 0.5f));
  for (auto* go : {w.bg, w.board, w.bgBoard, w.plain})
    EXPECT_EQ(ScreenWorld::scaleOf(go), tv::Vec3(2, 3, 4)) << go->name();
}

TEST(MultiScreen, ATallerScreenKeepsEdgeDistances) {
  ScreenWorld w(1080, 2340);  // r = 1.21875
  w.frame();
  EXPECT_FLOAT_EQ(w.ui->orthographicSize(), 6.09375f);
  const float topEdge = 1 + w.ui->orthographicSize();
  const float bottomEdge = 1 - w.ui->orthographicSize();
  EXPECT_FLOAT_EQ(topEdge - ScreenWorld::at(w.top).y, 1.0f);
  EXPECT_FLOAT_EQ(ScreenWorld::at(w.bottom).y - bottomEdge, 1.0f);
  EXPECT_FLOAT_EQ(ScreenWorld::at(w.top).x, 1.0f);
  // Distance from the centre line scales with the view's height.
  EXPECT_EQ(ScreenWorld::at(w.centre), tv::Vec3(2, 1 + 2 * 1.21875f, 0.5f));
  EXPECT_EQ(ScreenWorld::scaleOf(w.bg), tv::Vec3(2, 3 * 1.21875f, 4));
  EXPECT_EQ(ScreenWorld::scaleOf(w.board), tv::Vec3(2, 3, 4));
  EXPECT_EQ(ScreenWorld::scaleOf(w.bgBoard), tv::Vec3(2, 3 * 1.21875f, 4));
  EXPECT_EQ(ScreenWorld::scaleOf(w.plain), tv::Vec3(2, 3, 4));
}

TEST(MultiScreen, AWiderScreenShrinksBoardsAndWidensBackgroundBoards) {
  ScreenWorld w(1536, 2048);  // r = 0.75
  w.frame();
  EXPECT_FLOAT_EQ(w.ui->orthographicSize(), 3.75f);
  EXPECT_EQ(ScreenWorld::scaleOf(w.board), tv::Vec3(1.5f, 2.25f, 4));
  EXPECT_EQ(ScreenWorld::scaleOf(w.bgBoard), tv::Vec3(2 / 0.75f, 3, 4));
  EXPECT_EQ(ScreenWorld::scaleOf(w.bg), tv::Vec3(2, 2.25f, 4));
  EXPECT_FLOAT_EQ(ScreenWorld::at(w.top).y, 5 - 0.25f * 5);
}

TEST(MultiScreen, ChangesOfShapeAdaptFromTheSceneValuesWithoutDrift) {
  ScreenWorld w(1080, 2340);
  w.frame();
  w.world.setScreenSize(1536, 2048);
  w.frame();
  // A background board keeps the other axis's stretch of the earlier adaptation.
  EXPECT_EQ(ScreenWorld::scaleOf(w.bgBoard), tv::Vec3(2 / 0.75f, 3 * 1.21875f, 4));
  for (int i = 0; i < 5; ++i) {
    w.world.setScreenSize(1080, 2340);
    w.frame();
    w.world.setScreenSize(1080, 1920);
    w.frame();
  }
  EXPECT_EQ(ScreenWorld::at(w.top), tv::Vec3(1, 5, 0));
  EXPECT_EQ(ScreenWorld::at(w.centre), tv::Vec3(2, 3, 0.5f));
  EXPECT_FLOAT_EQ(w.ui->orthographicSize(), 5.0f);
}

TEST(MultiScreen, AdaptsOnlyWhenTheRatioChanges) {
  ScreenWorld w(1080, 2340);
  w.frame();
  // Someone else moves the element: with an unchanged ratio it stays where they put it.
  w.top->transform().setPosition({0, 0, 0});
  w.frames(3);
  EXPECT_EQ(ScreenWorld::at(w.top), tv::Vec3(0, 0, 0));
  w.world.setScreenSize(540, 1170);  // same shape
  w.frame();
  EXPECT_EQ(ScreenWorld::at(w.top), tv::Vec3(0, 0, 0));
}

TEST(MultiScreen, TheLookAtSizeComesFromTheCamerasSceneValue) {
  ScreenWorld w(1080, 2340);
  w.frame();
  // The look-at camera was already resized when a late element starts: it still anchors
  // to the scene's half-height of 5.
  tv::GameObject* late = w.element("late", {0, 4, 0}, Anchor::Top);
  w.frame();
  EXPECT_FLOAT_EQ(late->getComponent<MultiScreen>()->sizeCamreraLookAt, 5.0f);
  EXPECT_FLOAT_EQ(ScreenWorld::at(late).y, 4 + 0.21875f * 5);
}

TEST(MultiScreen, AnElementWithoutALookAtCameraLogsAndStays) {
  InputWorld w;
  w.world.setScreenSize(1080, 1920);
  tv::GameObject* go = w.world.createObject("buttonBack");
  go->transform().setPosition({1, 2, 0});
  auto* ms = go->addComponent<MultiScreen>();
  ms->UI = true;
  ms->anchor = Anchor::Top;
  tv::setLogQuiet(true);
  tv::clearLoggedLines();
  w.frames(3);  // the first frame adapts even on the reference shape
  w.world.setScreenSize(1080, 2340);
  w.frames(2);
  tv::setLogQuiet(false);
  const std::string expected = "Chua gan camera vao doi tuong buttonBack";
  int count = 0;
  for (const std::string& line : tv::loggedLines())
    count += line.find(expected) != std::string::npos;
  EXPECT_EQ(count, 2);
  EXPECT_EQ(go->transform().position(), tv::Vec3(1, 2, 0));
}

TEST(MultiScreen, AScreenWithoutAreaIsNotAdaptedTo) {
  ScreenWorld w(1080, 2340);
  w.frame();
  w.world.setScreenSize(0, 0);
  w.frame();
  EXPECT_FLOAT_EQ(w.ui->orthographicSize(), 6.09375f);
  w.world.setScreenSize(1080, 1920);
  w.frame();
  EXPECT_FLOAT_EQ(w.ui->orthographicSize(), 5.0f);
  EXPECT_EQ(ScreenWorld::scaleOf(w.bg), tv::Vec3(2, 3, 4));
}

}  // namespace
}  // namespace tarvik
