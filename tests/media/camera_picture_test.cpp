// The picture the camera screen shows and keeps: a desktop camera filming a picture file,
// drawn by the real render device, then captured as the photo.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "desktop/desktop_fixture.h"
#include "media_scene.h"
#include "platform/services/desktop/desktop_camera.h"

namespace tarvik::testing {
namespace {

constexpr tv::Color32 kRed{230, 30, 30, 255};
constexpr tv::Color32 kYellow{240, 220, 20, 255};
constexpr tv::Color32 kBlue{30, 40, 230, 255};
constexpr tv::Color32 kGreen{30, 200, 60, 255};
constexpr tv::Color32 kGrey{128, 128, 128, 255};
constexpr tv::Color32 kInk{0, 0, 0, 255};

class CameraPictureTest : public MediaSceneTest {
 protected:
  void TearDown() override {
    if (media) media->webcam->webCam.reset();  // before the camera service goes
    camera_.reset();
    media.reset();
    MediaSceneTest::TearDown();
  }

  // Films a w x h picture whose pixel at (x, y), y counted from the top as in the file, is
  // paint(x, y); returns once the live view shows the first frame.
  MediaScene& filming(int w, int h, const std::function<tv::Color32(int, int)>& paint) {
    tv::Texture2D pic(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) pic.setPixel32(x, h - 1 - y, paint(x, y));
    const auto png = tv::encodePng(pic);
    EXPECT_TRUE(png);
    EXPECT_TRUE(png && tv::writeFileAtomic(dir_ / "frame.png", *png));
    MediaScene& m = make();
    camera_.emplace(dir_ / "frame.png");
    m.world.provide<tv::CameraService>(&*camera_);
    m.openCamera();
    EXPECT_TRUE(m.webcam->webCam);
    // The stream's texture (rows bottom to top) holds the picture once its centre and its
    // lower left corner do; a frame more draws it.
    auto arrived = [&] {
      const tv::TexturePtr t = m.webcam->webCam ? m.webcam->webCam->texture() : nullptr;
      return t && t->getPixel32(w / 2, h - 1 - h / 2) == paint(w / 2, h / 2) &&
             t->getPixel32(0, 0) == paint(0, h - 1);
    };
    EXPECT_TRUE(frameUntil([&] { camera_->pump(); }, arrived));
    m.frame();
    return m;
  }
  // The photo the shutter takes of the live view.
  static tv::TexturePtr shoot(MediaScene& m) {
    m.webcam->TakePhoto();
    m.frame();
    return m.webcam->texture;
  }

 private:
  tv::testing_support::TempFolder dir_{"camera-picture"};
  std::optional<tv::DesktopCamera> camera_;
};

// Quadrants of four colours: upside down or mirrored, the corners change places.
tv::Color32 quadrants(int x, int y, int w, int h) {
  const bool top = y < h / 2, left = x < w / 2;
  if (top) return left ? kRed : kYellow;
  return left ? kBlue : kGreen;
}

// The colours near the four corners of a screen-sized picture (rows bottom to top), upper
// left, upper right, lower left, lower right: a tenth of the width in from the sides and
// the given share of the height in from the top and the foot.
std::array<tv::Color32, 4> corners(const tv::Texture2D& t, float fromEdge = 0.1f) {
  const int x0 = t.width() / 10, x1 = t.width() - 1 - x0;
  const int y0 = static_cast<int>(static_cast<float>(t.height()) * fromEdge);
  const int y1 = t.height() - 1 - y0;
  return {t.getPixel32(x0, y1), t.getPixel32(x1, y1), t.getPixel32(x0, y0), t.getPixel32(x1, y0)};
}

TEST_F(CameraPictureTest, TheLiveViewAndThePhotoAreUpright) {
  MediaScene& m = filming(1280, 720, [](int x, int y) { return quadrants(x, y, 1280, 720); });
  const std::array<tv::Color32, 4> upright{kRed, kYellow, kBlue, kGreen};
  const tv::TexturePtr live = m.device->screenshot();
  ASSERT_TRUE(live);
  // On the screen the controls' shade covers the foot (to 0.22 of the height), so the lower
  // corners are read above it.
  EXPECT_EQ(corners(*live, 0.3f), upright);
  const tv::TexturePtr photo = shoot(m);
  ASSERT_TRUE(photo);
  EXPECT_EQ(corners(*photo), upright);
}

// Runs of pixels of colour c through the picture's centre: across, then up.
std::pair<int, int> extentAtCentre(const tv::Texture2D& t, tv::Color32 c) {
  int across = 0, up = 0;
  for (int x = 0; x < t.width(); ++x) across += t.getPixel32(x, t.height() / 2) == c;
  for (int y = 0; y < t.height(); ++y) up += t.getPixel32(t.width() / 2, y) == c;
  return {across, up};
}

// A landscape frame in the portrait view, and a portrait one in a view far wider than the
// screen: either way the view shows a centre crop of the frame at the frame's proportions.
TEST_F(CameraPictureTest, ACircleInTheFrameStaysACircleInThePhoto) {
  struct Case {
    int w, h;
    float scaleX;  // the view's width: frame height / width x 2 x orthographic size
  };
  for (const Case c : {Case{1280, 720, 5.625f}, Case{720, 1280, 1280.0f / 720.0f * 10.0f}}) {
    SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
    MediaScene& m = filming(c.w, c.h, [&](int x, int y) {
      const float dx = static_cast<float>(x - c.w / 2) + 0.5f;
      const float dy = static_cast<float>(y - c.h / 2) + 0.5f;
      return dx * dx + dy * dy <= 100.0f * 100.0f ? kInk : kGrey;
    });
    EXPECT_FLOAT_EQ(m.liveView->transform().localScale().x, c.scaleX);
    EXPECT_FLOAT_EQ(m.liveView->transform().localScale().y, 10.0f);
    const tv::TexturePtr photo = shoot(m);
    ASSERT_TRUE(photo);
    const auto [across, up] = extentAtCentre(*photo, kInk);
    EXPECT_GT(across, 400);
    EXPECT_NEAR(across, up, 4);
    // The background around it is the frame's, not a gap.
    EXPECT_EQ(photo->getPixel32(5, 5), kGrey);
    EXPECT_EQ(photo->getPixel32(photo->width() - 5, photo->height() - 5), kGrey);
    m.webcam->webCam.reset();
  }
}

// The camera screen on the desktop camera: live frames, then a photo of them.
using DesktopCameraScreenTest = MediaSceneTest;

TEST_F(DesktopCameraScreenTest, TheCameraScreenTakesAPhotoOfTheLiveView) {
  const tv::testing_support::TempFolder dir("webcam");
  writePicture(dir / "frame.png", 1280, 720, {30, 160, 90, 255});
  MediaScene& m = make();
  tv::DesktopCamera cam(dir / "frame.png");
  m.world.provide<tv::CameraService>(&cam);
  m.openCamera();
  ASSERT_TRUE(m.webcam->webCam);
  const auto& s = *m.webcam->webCam;
  ASSERT_TRUE(frameUntil(
      [&] {
        cam.pump();
        m.frame();
      },
      [&] {
        return s.texture()->getPixel32(640, 360) == tv::Color32{30, 160, 90, 255};
      }));
  EXPECT_FLOAT_EQ(m.liveView->transform().localScale().x, 720.0f / 1280.0f * 10.0f);
  m.webcam->TakePhoto();
  m.frame();
  ASSERT_TRUE(m.webcam->texture);
  EXPECT_FALSE(s.isPlaying());
  // The stream goes with the camera service, before the world.
  m.webcam->webCam.reset();
}

}  // namespace
}  // namespace tarvik::testing
