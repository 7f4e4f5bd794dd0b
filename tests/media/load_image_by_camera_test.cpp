/*
 * Drives the camera screen through opening, shutter, OK and leaving, and checks the stream, the
 * photo, the OK sprite and the background after each action. A test builds a scene with
 * withCamera() or make(), calls the component's entry points directly, and runs frames, because
 * the capture completes inside a frame and not in the call that asks for it. The state under test
 * is the pair webcam->webCam and webcam->texture. Streams and photos are held through shared
 * pointers where a test must look at them after the screen has dropped them.
 */
#include <gtest/gtest.h>

#include <optional>

#include "media_scene.h"

namespace tarvik::testing {
namespace {

class CameraScreenTest : public MediaSceneTest {
 protected:
  // A world whose camera films one 1920 x 1080 picture.
  MediaScene& withCamera() {
    // The picture must be on disk before make(), which hands its path to the scripted camera.
    writePicture(source_ / "frame.png", 1920, 1080, kCameraColor);
    return make(source_ / "frame.png");
  }
  void TearDown() override {
    // The scene goes while source_ still exists; members of this class are destroyed only after
    // TearDown.
    media.reset();
    MediaSceneTest::TearDown();
  }
  // Compares sprite identity, not looks: okReady and okNone are the entries 0 and 1 of the
  // component's own stateButton.
  static bool okShowsReady(const MediaScene& m) { return m.okButton->sprite() == m.okReady; }
  static bool okShowsNone(const MediaScene& m) { return m.okButton->sprite() == m.okNone; }

 private:
  tv::testing_support::TempFolder source_{"camera"};
};

TEST_F(CameraScreenTest, OpeningStartsTheLiveViewOnTheSurface) {
  MediaScene& m = withCamera();
  m.openCamera();
  m.frame();
  ASSERT_TRUE(m.webcam->webCam);
  EXPECT_TRUE(m.webcam->webCam->isPlaying());
  EXPECT_FALSE(m.webcam->texture);
  EXPECT_TRUE(okShowsNone(m));
  // The surface shows the stream's own texture object, so new camera frames need no copying into
  // the material.
  EXPECT_EQ(m.liveView->material().getTexture(tv::kMainTex), m.webcam->webCam->texture());
  // A 1920 x 1080 stream with a main camera of size 5: 1080 / 1920 x 10.
  EXPECT_FLOAT_EQ(m.liveView->transform().localScale().x, 5.625f);
  EXPECT_FLOAT_EQ(m.liveView->transform().localScale().y, 10.0f);
  EXPECT_FALSE(m.noCamera->activeSelf());
}

TEST_F(CameraScreenTest, ShutterCapturesTheScreenWithoutTheButton) {
  MediaScene& m = withCamera();
  m.openCamera();
  m.frame();
  // The shutter is on screen in an ordinary frame: at its centre, its own colour.
  const tv::GameObject* button = m.object("buttonTake");
  // The button is drawn by the UI camera, so its pixel has to be computed with that camera and not
  // with cameraMain.
  const tv::Vec3 centre = m.cameraUI->worldToScreenPoint(button->transform().position());
  const int x = static_cast<int>(centre.x), y = static_cast<int>(centre.y);
  // The middle texel of the shutter's own picture is the reference colour, so the test doesn't
  // depend on how the button is painted.
  const tv::TexturePtr look = button->getComponent<tv::SpriteRenderer>()->sprite()->texture();
  const tv::Color32 shutterColour = look->getPixel32(look->width() / 2, look->height() / 2);
  const tv::TexturePtr before = m.device->screenshot();
  ASSERT_TRUE(before);
  // Proves that (x, y) really lies on the visible shutter. Without it the later check that the
  // colour is absent could pass at a wrong pixel.
  ASSERT_EQ(before->getPixel32(x, y), shutterColour);

  m.webcam->TakePhoto();
  EXPECT_FALSE(m.shutter->activeSelf());  // hidden for the capture frame
  m.frame();
  EXPECT_TRUE(m.shutter->activeSelf());
  ASSERT_TRUE(m.webcam->texture);
  // The photo has the size of the 1080 x 1920 screen, not of the 1920 x 1080 stream: it is a
  // picture of the screen.
  EXPECT_EQ(m.webcam->texture->width(), 1080);
  EXPECT_EQ(m.webcam->texture->height(), 1920);
  EXPECT_EQ(m.webcam->texture->format(), tv::TextureFormat::RGB24);
  // The live view as drawn, also where the shutter was.
  EXPECT_EQ(m.webcam->texture->getPixel32(540, 960), before->getPixel32(540, 960));
  // The filmed picture has one colour, so the pixel under the shutter must equal the one at the
  // screen's centre, 540 = 1080 / 2 and 960 = 1920 / 2.
  EXPECT_EQ(m.webcam->texture->getPixel32(x, y), before->getPixel32(540, 960));
  EXPECT_NE(m.webcam->texture->getPixel32(x, y), shutterColour);
  EXPECT_EQ(m.webcam->texture->getPixel32(540, 960), kCameraColor);
  EXPECT_FALSE(m.webcam->webCam->isPlaying());
  EXPECT_TRUE(okShowsReady(m));
}

// The state table: each row is what the user does, and what the screen is then in.
TEST_F(CameraScreenTest, ShutterTwiceDiscardsThePhotoAndGoesLiveAgain) {
  MediaScene& m = withCamera();
  m.openCamera();
  m.frame();
  m.webcam->TakePhoto();
  m.frame();
  ASSERT_TRUE(m.webcam->texture);
  // With a photo present the same call means discard, not capture.
  m.webcam->TakePhoto();
  m.frame();
  EXPECT_FALSE(m.webcam->texture);
  EXPECT_TRUE(okShowsNone(m));
  ASSERT_TRUE(m.webcam->webCam);
  EXPECT_TRUE(m.webcam->webCam->isPlaying());
  // One stream from opening and a second from going live again; the stopped one is not resumed.
  EXPECT_EQ(m.camera->streamsOpened(), 2);
}

TEST_F(CameraScreenTest, TwoShutterPressesBeforeTheFrameEndsTakeOnePhoto) {
  MediaScene& m = withCamera();
  m.openCamera();
  m.frame();
  m.webcam->TakePhoto();
  // The capture is still pending here, so this press must neither queue another photo nor count as
  // a discard. A discard would show below as a missing texture and a second stream.
  m.webcam->TakePhoto();
  m.frame();
  EXPECT_TRUE(m.webcam->texture);
  EXPECT_EQ(m.camera->streamsOpened(), 1);
  EXPECT_TRUE(m.shutter->activeSelf());
}

TEST_F(CameraScreenTest, OkWithoutAPhotoGoesBackToTheStartScreenAndLetsTheCameraGo) {
  MediaScene& m = withCamera();
  m.openCamera();
  m.frame();
  // Keeps the stream object alive after the component lets go of it, so that its stopped state can
  // still be read.
  const std::shared_ptr<tv::CameraStream> first = m.webcam->webCam;
  const size_t steps = m.steps();
  m.webcam->SelectPhoto();
  // Exactly one entry: the record is empty when the scene is handed over, and openCamera() goes
  // through the manager and not through the recorded hooks.
  EXPECT_EQ(m.states, std::vector<MenuState>{MenuState::chooseImage});
  EXPECT_FALSE(first->isPlaying());
  EXPECT_FALSE(m.webcam->webCam);
  EXPECT_FALSE(m.liveView->material().getTexture(tv::kMainTex));
  EXPECT_EQ(m.steps(), steps);
  // Opened again, the screen has one stream, a new one.
  m.openCamera();
  m.frame();
  ASSERT_TRUE(m.webcam->webCam);
  EXPECT_TRUE(m.webcam->webCam->isPlaying());
  EXPECT_FALSE(first->isPlaying());
  EXPECT_EQ(m.camera->streamsOpened(), 2);
  EXPECT_EQ(m.liveView->material().getTexture(tv::kMainTex), m.webcam->webCam->texture());
}

// Leaving in the very frame the shutter was pressed takes no photo of the next screen.
TEST_F(CameraScreenTest, LeavingDuringTheCaptureFrameDropsTheCapture) {
  MediaScene& m = withCamera();
  m.openCamera();
  m.frame();
  m.webcam->TakePhoto();
  ASSERT_TRUE(m.webcam->capturing());
  // Goes to the hub directly, as a screen change from elsewhere would, while the capture waits for
  // its frame.
  m.manager->SetStateMenu(MenuState::chooseImage);
  m.frame();
  EXPECT_FALSE(m.webcam->capturing());
  EXPECT_FALSE(m.webcam->texture);
  EXPECT_FALSE(m.webcam->webCam);
  // The shutter was hidden for the capture, so dropping the capture must also bring it back, or
  // the next visit would have no shutter.
  EXPECT_TRUE(m.shutter->activeSelf());
}

TEST_F(CameraScreenTest, OkInstallsThePhotoAsABoxedBackgroundWithoutAStep) {
  MediaScene& m = withCamera();
  // Rotation and tool start away from the values expected below, so the checks show that
  // installing the photo resets them.
  m.mainBG->transform().setRotationZ(45);
  Image* layer = m.mainBG->getComponent<Image>();
  layer->tool = Tool::lockLayer;
  m.openCamera();
  m.frame();
  m.webcam->TakePhoto();
  m.frame();
  // The component clears its texture on OK, so the photo is kept here to compare with what the
  // background shows.
  const tv::TexturePtr photo = m.webcam->texture;
  const std::shared_ptr<tv::CameraStream> stream = m.webcam->webCam;
  const size_t steps = m.steps();
  m.webcam->SelectPhoto();
  m.frame();  // the old collider goes at the end of the frame

  ASSERT_TRUE(m.mainBG->sprite());
  EXPECT_EQ(m.mainBG->sprite()->texture(), photo);
  const auto colliders = m.mainBG->gameObject().getComponents<tv::Collider2D>();
  ASSERT_EQ(colliders.size(), 1u);
  EXPECT_TRUE(dynamic_cast<tv::BoxCollider2D*>(colliders[0]));
  // The phone's scale for a full-screen photo, (10 - 1.8) * 100 * 1080 / (1080 * 1920) = 0.427,
  // makes it 4.6125 units wide, the width of a gallery photo, but 8.2 high: more than the free
  // area between the bars, so the photo is shown smaller, whole between them.
  const float s = (10.0f - 1.8f) * 100.0f * 1080.0f / (1080.0f * 1920.0f);
  // At 100 pixels per unit the 1080 x 1920 photo is 10.8 x 19.2 units before scaling.
  const std::optional<float> fit = m.canvasView->FitScale({10.8f, 19.2f});
  ASSERT_TRUE(fit);
  EXPECT_LT(*fit, s);
  EXPECT_TRUE(tv::exactlyEqual(m.mainBG->transform().localScale(), {*fit, *fit, *fit}));
  EXPECT_NEAR(MediaScene::drawnWidth(*m.mainBG), 10.8f * *fit, 1e-4f);
  EXPECT_TRUE(tv::exactlyEqual(m.mainBG->transform().localPosition(), {0, 1.1f, 1}));
  EXPECT_EQ(m.mainBG->transform().rotationZ(), 0.0f);
  EXPECT_EQ(layer->tool, Tool::autoSelect);
  ASSERT_TRUE(layer->mask());
  // An assertion rather than an expectation stops at the first wrong pixel instead of reporting up
  // to one failure per pixel.
  for (const tv::Color32& px : layer->mask()->getPixels32()) ASSERT_EQ(px.a, 0);
  EXPECT_EQ(m.control->ItemControl(), &m.mainBG->gameObject());
  EXPECT_EQ(m.steps(), steps);
  EXPECT_EQ(m.states, std::vector<MenuState>{MenuState::handleImage});
  EXPECT_TRUE(okShowsReady(m));
  EXPECT_FALSE(m.webcam->texture);
  // Accepting the photo ends the camera too: the stream is stopped and released.
  EXPECT_FALSE(stream->isPlaying());
  EXPECT_FALSE(m.webcam->webCam);
}

TEST_F(CameraScreenTest, APhotoAfterAFailedGalleryPickShowsTheBackgroundAgain) {
  MediaScene& m = withCamera();
  m.loader->setTexture(nullptr);  // what an unusable gallery pick does
  // Confirms the starting point: a null texture hides the background object, so the last check can
  // tell that the photo brought it back.
  ASSERT_FALSE(m.mainBG->gameObject().activeSelf());
  m.openCamera();
  m.frame();
  m.webcam->TakePhoto();
  m.frame();
  m.webcam->SelectPhoto();
  EXPECT_TRUE(m.mainBG->gameObject().activeSelf());
}

TEST_F(CameraScreenTest, WithoutACameraTheScreenSaysSoAndOkLeadsBack) {
  MediaScene& m = make();
  m.openCamera();
  m.frame();
  EXPECT_FALSE(m.webcam->webCam);
  EXPECT_TRUE(m.noCamera->activeSelf());
  EXPECT_TRUE(okShowsNone(m));
  m.webcam->TakePhoto();  // the shutter tries again, and there is still none
  m.frame();
  EXPECT_TRUE(m.noCamera->activeSelf());
  EXPECT_FALSE(m.webcam->texture);
  m.webcam->SelectPhoto();
  EXPECT_EQ(m.states, std::vector<MenuState>{MenuState::chooseImage});
}

TEST_F(CameraScreenTest, AnUnpluggedCameraStopsAndTheShutterRestartsTheLiveView) {
  MediaScene& m = withCamera();
  m.openCamera();
  m.frame();
  m.camera->unplug();
  // The loss is noticed in a frame; the stream object then stays in webCam, but stopped.
  m.frame();
  EXPECT_FALSE(m.webcam->webCam->isPlaying());
  EXPECT_TRUE(m.noCamera->activeSelf());
  m.webcam->TakePhoto();
  EXPECT_FALSE(m.webcam->texture);
  // With the stream stopped the press must not begin a capture, which would photograph a dead
  // view.
  EXPECT_FALSE(m.webcam->capturing());
}

TEST_F(CameraScreenTest, OpeningAgainStopsTheEarlierStream) {
  MediaScene& m = withCamera();
  m.openCamera();
  m.frame();
  const std::shared_ptr<tv::CameraStream> first = m.webcam->webCam;
  m.openCamera();
  m.frame();
  EXPECT_FALSE(first->isPlaying());
  EXPECT_TRUE(m.webcam->webCam->isPlaying());
  // Both pointers are held, so the addresses can't be reused and being different means a second
  // stream was opened.
  EXPECT_NE(first, m.webcam->webCam);
}

TEST_F(CameraScreenTest, LeavingTheSceneLetsTheCameraGo) {
  MediaScene& m = withCamera();
  m.openCamera();
  m.frame();
  const std::shared_ptr<tv::CameraStream> stream = m.webcam->webCam;
  // Replaces the whole scene without going through OK or the hub, so the release has to come from
  // the scene's own teardown.
  m.reload();
  EXPECT_FALSE(stream->isPlaying());
}

}  // namespace
}  // namespace tarvik::testing
