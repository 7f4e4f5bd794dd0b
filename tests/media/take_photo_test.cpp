#include <gtest/gtest.h>

#include <algorithm>

#include "media_scene.h"

namespace tarvik::testing {
namespace {

class SnapshotTest : public MediaSceneTest {
 protected:
  // The scene with its background photo shown at one unit a hundred pixels: 2 x 2 units
  // around the canvas's centre.
  MediaScene& ready() {
    MediaScene& m = make();
    m.mainBG->transform().setLocalScale({1, 1, 1});
    return m;
  }
  // A layer of w x h pixels under the background at local position p, with a box.
  tv::GameObject* layer(MediaScene& m, tv::Vec3 p, int w, int h, bool shown = true) {
    tv::GameObject* go = m.world.createObject("NewLayer", &m.mainBG->transform());
    go->setLayer(kLayerLayers);
    go->transform().setLocalPosition(p);
    go->addComponent<tv::SpriteRenderer>()->setSprite(
        tv::Sprite::fromTexture(solidPicture(w, h, {200, 100, 0, 255})));
    go->addComponent<tv::BoxCollider2D>();
    go->setActive(shown);
    return go;
  }
  // The snapshot taken and read at the end of the next frame.
  void snap(MediaScene& m) {
    m.snapshot->SavePhoto();
    m.frame();
  }
};

TEST_F(SnapshotTest, PreviewIsTheWholeCaptureAtTheMainCamerasWidth) {
  MediaScene& m = ready();
  // The preview's size as the snapshot sets it, before the scene fits it between its bars.
  tv::Vec3 scaleSet;
  float widthSet = 0;
  m.snapshot->onShown = [&, fit = m.snapshot->onShown] {
    scaleSet = m.preview->transform().localScale();
    widthSet = MediaScene::drawnWidth(*m.preview);
    if (fit) fit();
  };
  snap(m);
  const tv::TexturePtr shot = m.snapshot->GetImage();
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->width(), 1080);
  EXPECT_EQ(shot->height(), 1920);
  // Opaque throughout, so it is written without alpha.
  EXPECT_EQ(shot->format(), tv::TextureFormat::RGB24);
  const float s = 2.0f * 5.0f * 100.0f * 1080.0f / (1080.0f * 1920.0f);
  EXPECT_NEAR(s, 0.5208f, 1e-4f);
  EXPECT_TRUE(tv::exactlyEqual(scaleSet, {s, s, s}));
  // As wide as the main camera's view: 10 x 1080 / 1920 units.
  EXPECT_NEAR(widthSet, 5.625f, 1e-4f);
  EXPECT_TRUE(m.previewPanel->activeSelf());
}

TEST_F(SnapshotTest, CanvasComesBackExactlyAndTheStageNeverReachesTheScreen) {
  MediaScene& m = ready();
  const tv::Vec3 odd{0.123456f, 1.1f, 1.0f};
  m.mainBG->transform().setLocalPosition(odd);
  m.snapshot->SavePhoto();
  // Recorded at once: the canvas is back before anything is drawn.
  EXPECT_TRUE(tv::exactlyEqual(m.mainBG->transform().localPosition(), odd));
  EXPECT_FALSE(m.stage->activeSelf());
  EXPECT_TRUE(m.snapshot->capturing());
  EXPECT_FALSE(m.snapshot->GetImage());  // nothing stale while it is drawn
  m.frame();
  EXPECT_FALSE(m.snapshot->capturing());
  EXPECT_TRUE(m.snapshot->GetImage());
}

TEST_F(SnapshotTest, FramingCountsShownLayersOnly) {
  struct Case {
    const char* name;
    bool withFarLayer, farShown;
    float halfWidth, centreX, size;
  };
  // The background is 2 x 2 units; the far layer (1 unit) reaches x = 3.5.
  const Case cases[] = {
      {"background alone", false, false, 1.0f, 0.0f, 1.0f * 1920.0f / 1080.0f},
      {"hidden layer beyond it", true, false, 1.0f, 0.0f, 1.0f * 1920.0f / 1080.0f},
      {"shown layer beyond it", true, true, 2.25f, 1.25f, 2.25f * 1920.0f / 1080.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MediaScene& m = ready();
    if (c.withFarLayer) layer(m, {3, 0, 0}, 100, 100, c.farShown);
    m.frame();
    snap(m);
    const tv::Vec3 stagePos = m.stage->transform().position();
    EXPECT_NEAR(m.cameraCapture->orthographicSize(), c.size, 1e-4f);
    EXPECT_NEAR(m.cameraCapture->transform().position().x, stagePos.x + c.centreX, 1e-4f);
    EXPECT_NEAR(m.cameraCapture->transform().position().y, stagePos.y, 1e-4f);
    (void)c.halfWidth;
  }
}

TEST_F(SnapshotTest, WatermarkStandsOneUnitAboveTheFramingsCorner) {
  MediaScene& m = ready();
  layer(m, {0, 2.5f, 0}, 100, 100);  // the canvas is now taller than wide on screen
  m.frame();
  const float markZ = m.watermark->transform().position().z;
  snap(m);
  // Union: x in [-1, 1], y in [-1, 3]; centre y 1, half extents (1, 2).
  const float size = std::max(1.0f * 1920.0f / 1080.0f, 2.0f);
  const float ppu = 1920.0f / (2.0f * size);
  const tv::Vec2 cornerPx{540.0f - 1.0f * ppu, 960.0f - 2.0f * ppu};
  // The mask camera: size 5, 192 pixels per unit.
  const tv::Vec3 mask = m.cameraMask->transform().position();
  EXPECT_EQ(m.cameraMask->orthographicSize(), 5.0f);
  const tv::Vec2 cornerOnMask{mask.x + (cornerPx.x - 540.0f) / 192.0f,
                              mask.y + (cornerPx.y - 960.0f) / 192.0f};
  const tv::Vec3 p = m.watermark->transform().position();
  EXPECT_NEAR(p.x, cornerOnMask.x, 1e-4f);
  EXPECT_NEAR(p.y, cornerOnMask.y + 1.0f, 1e-4f);
  EXPECT_EQ(p.z, markZ);
}

TEST_F(SnapshotTest, CaptureHoldsTheCanvasAndTheWatermarkAsDrawn) {
  MediaScene& m = ready();
  snap(m);
  const tv::TexturePtr shot = m.snapshot->GetImage();
  ASSERT_TRUE(shot);
  // The 2 x 2 background fills the width; above and below it the paper the capture camera
  // clears to.
  ASSERT_TRUE(m.cameraCapture->clearColor());
  EXPECT_EQ(shot->getPixel32(540, 960), kBackgroundColor);
  EXPECT_EQ(shot->getPixel32(540, 1800), tv::toColor32(*m.cameraCapture->clearColor()));
  // Corner at screen (0, 420); the mark's plate stands from 0.07 to 0.49 units (192 pixels
  // each) above it and from 0.2 to 1.7 units right of it, with the tree's picture at its left
  // end and the app's name beside it.
  const tv::Color32 tree = shot->getPixel32(90, 474);
  EXPECT_GT(std::min({tree.r, tree.g, tree.b}), 200) << "the tree in white ink";
  const tv::Color32 plate = shot->getPixel32(300, 474);
  EXPECT_LT(plate.g, kBackgroundColor.g) << "the plate darkens the photo under it";
  int ink = 0;
  for (int y = 445; y < 505; ++y)
    for (int x = 140; x < 290; ++x) ink += shot->getPixel32(x, y).g > 200;
  EXPECT_GT(ink, 500) << "the name is written on the plate";
  EXPECT_EQ(shot->getPixel32(90, 560), kBackgroundColor);
}

TEST_F(SnapshotTest, ASecondSnapshotReplacesTheFirst) {
  MediaScene& m = ready();
  snap(m);
  const tv::TexturePtr first = m.snapshot->GetImage();
  m.mainBG->setColor({1, 0, 0, 1});
  snap(m);
  const tv::TexturePtr second = m.snapshot->GetImage();
  ASSERT_TRUE(first);
  ASSERT_TRUE(second);
  EXPECT_NE(first, second);
  EXPECT_EQ(m.preview->sprite()->texture(), second);
  EXPECT_NE(second->getPixel32(540, 960), first->getPixel32(540, 960));
}

TEST_F(SnapshotTest, TwoPressesInOneFrameStillPutTheCanvasBack) {
  MediaScene& m = ready();
  const tv::Vec3 home = m.mainBG->transform().localPosition();
  m.snapshot->SavePhoto();
  m.snapshot->SavePhoto();
  m.frame();
  EXPECT_TRUE(tv::exactlyEqual(m.mainBG->transform().localPosition(), home));
  EXPECT_FALSE(m.stage->activeSelf());
}

TEST_F(SnapshotTest, ExitPreviewHidesThePanelAndKeepsThePicture) {
  MediaScene& m = ready();
  snap(m);
  const tv::TexturePtr shot = m.snapshot->GetImage();
  m.snapshot->ExitPreview();
  EXPECT_FALSE(m.previewPanel->activeSelf());
  EXPECT_EQ(m.snapshot->GetImage(), shot);
}

TEST_F(SnapshotTest, NoPictureBeforeTheFirstSnapshot) {
  MediaScene& m = ready();
  EXPECT_FALSE(m.snapshot->GetImage());
}

}  // namespace
}  // namespace tarvik::testing
