/*
 * Drives the camera from picture files in place of a device and follows frames from their raw
 * bytes to the stream's texture. The first tests cover the two conversions: frame rows run top to
 * bottom while texture rows run bottom to top, so both must flip them. The others open a stream,
 * start it and call pump until the expected colour appears. They also cover stopping, restarting,
 * opening a second stream and sources that yield no camera.
 */
#include "platform/services/desktop/desktop_camera.h"

#include <gtest/gtest.h>

#include "desktop_fixture.h"
#include "desktop_world.h"
#include "platform/services/desktop/desktop_camera_files.h"
#include "platform/services/desktop/desktop_camera_frame.h"
#include "platform/services/desktop/desktop_camera_stream.h"
#include "platform/services/desktop/desktop_camera_v4l2.h"

namespace tarvik::testing {
namespace {

class DesktopCameraTest : public DesktopTest {
 protected:
  // Pumps until the stream's texture shows colour c at its centre.
  static bool shows(tv::DesktopCamera& cam, const tv::CameraStream& s, tv::Color32 c) {
    // pump has to be called between the checks, as that is how a new frame gets into the texture.
    return frameUntil([&] { cam.pump(); },
                      [&] { return s.texture()->getPixel32(s.width() / 2, s.height() / 2) == c; });
  }
  tv::testing_support::TempFolder dirFolder{"webcam"};
  std::filesystem::path dir = dirFolder.path();
};

TEST(CameraFrameTest, RowsTurnBottomToTopAndAWrongSizeIsRefused) {
  tv::CameraFrame f;
  f.width = 2;
  f.height = 2;
  // Two RGB pixels take 6 bytes, so each row ends in 2 bytes of padding. A copy that ignored the
  // stride would start the bottom row at byte 6 and read 0, 0, 7 as its first pixel.
  f.stride = 8;                         // padded rows
  f.rgb = {1, 2, 3, 4,  5,  6,  0, 0,   // top row
           7, 8, 9, 10, 11, 12, 0, 0};  // bottom row
  tv::Texture2D t(2, 2, tv::TextureFormat::RGB24);
  ASSERT_TRUE(tv::copyFrameToTexture(f, t));
  // Texture row 1 is the upper one, so it receives the first row of the frame.
  EXPECT_EQ(t.getPixel32(0, 1), (tv::Color32{1, 2, 3, 255}));
  EXPECT_EQ(t.getPixel32(1, 1), (tv::Color32{4, 5, 6, 255}));
  EXPECT_EQ(t.getPixel32(0, 0), (tv::Color32{7, 8, 9, 255}));
  EXPECT_EQ(t.getPixel32(1, 0), (tv::Color32{10, 11, 12, 255}));
  // Both refusals below are expected, so the log is silenced for them and switched back on
  // afterwards.
  tv::setLogQuiet(true);
  tv::Texture2D other(3, 2, tv::TextureFormat::RGB24);
  EXPECT_FALSE(tv::copyFrameToTexture(f, other));
  // Two rows with a stride of 8 need at least 8 + 6 = 14 bytes, so 10 would make the copy read
  // past the end.
  f.rgb.resize(10);  // shorter than its rows say
  EXPECT_FALSE(tv::copyFrameToTexture(f, t));
  tv::setLogQuiet(false);
}

TEST(CameraFrameTest, PicturesOfAnotherSizeAreSampledToTheFrameSize) {
  tv::Texture2D src(4, 2);
  // Red holds the column and green marks the row, so a sampled pixel tells where it came from.
  for (int x = 0; x < 4; ++x) {
    src.setPixel32(x, 0, {static_cast<uint8_t>(x), 0, 0, 255});   // bottom
    src.setPixel32(x, 1, {static_cast<uint8_t>(x), 50, 0, 255});  // top
  }
  tv::CameraFrame f;
  tv::frameFromTexture(src, 2, 2, f);
  // 2 x 2 pixels of 3 bytes make 12, so the rows carry no padding here.
  ASSERT_EQ(f.rgb.size(), 12u);
  EXPECT_EQ(f.rgb[0], 0);  // top left
  EXPECT_EQ(f.rgb[1], 50);
  // Going from 4 columns to 2 takes columns 0 and 2. Averaging neighbours would not give these
  // exact values, as columns 2 and 3 would mix to 2.5.
  EXPECT_EQ(f.rgb[3], 2);  // top right
  EXPECT_EQ(f.rgb[7], 0);  // bottom left
}

TEST_F(DesktopCameraTest, AFolderOfPicturesPlaysAsFrames) {
  writePicture(dir / "a.png", 64, 48, {200, 0, 0, 255});
  writePicture(dir / "b.png", 64, 48, {0, 200, 0, 255});
  // A file that is no picture must not stop the folder from being played.
  std::ofstream(dir / "notes.txt") << "skipped";
  tv::DesktopCamera cam(dir);
  ASSERT_TRUE(cam.hasDevice());
  const auto stream = cam.openDefault();
  ASSERT_TRUE(stream);
  EXPECT_EQ(stream->width(), 64);
  EXPECT_EQ(stream->height(), 48);
  EXPECT_EQ(stream->texture()->format(), tv::TextureFormat::RGB24);
  // Opening alone does not play; size and texture are already available before start.
  EXPECT_FALSE(stream->isPlaying());
  stream->start();
  EXPECT_TRUE(stream->isPlaying());
  EXPECT_TRUE(shows(cam, *stream, {200, 0, 0, 255}));
  // Waiting for red and then for green shows that the stream moves on from one picture to the
  // next.
  EXPECT_TRUE(shows(cam, *stream, {0, 200, 0, 255}));
  const tv::TexturePtr texture = stream->texture();
  stream->stop();
  EXPECT_FALSE(stream->isPlaying());
  EXPECT_EQ(stream->texture(), texture);  // one texture for the stream's life
}

TEST_F(DesktopCameraTest, APictureIsAStillStreamAndStopsAtOnce) {
  writePicture(dir / "still.png", 32, 32, {10, 20, 30, 255});
  tv::DesktopCamera cam(dir / "still.png");
  const auto stream = cam.openDefault();
  ASSERT_TRUE(stream);
  stream->start();
  EXPECT_TRUE(shows(cam, *stream, {10, 20, 30, 255}));
  // A steady clock is used because changes to the system time cannot disturb the measured
  // interval. The limit of 300 ms catches a stop that waits out a long pause between frames.
  const auto t0 = std::chrono::steady_clock::now();
  stream->stop();
  EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(300));
}

TEST_F(DesktopCameraTest, OpeningAgainStopsTheEarlierStream) {
  writePicture(dir / "still.png", 16, 16, {1, 1, 1, 255});
  tv::DesktopCamera cam(dir / "still.png");
  const auto first = cam.openDefault();
  ASSERT_TRUE(first);
  first->start();
  // The first stream is still held and playing here. Opening the second must stop it, while the
  // object itself stays valid to ask.
  const auto second = cam.openDefault();
  ASSERT_TRUE(second);
  EXPECT_FALSE(first->isPlaying());
  second->start();
  EXPECT_TRUE(second->isPlaying());
  // A stopped stream can be started again.
  second->stop();
  second->start();
  EXPECT_TRUE(second->isPlaying());
}

TEST_F(DesktopCameraTest, NoPicturesMeansNoCamera) {
  std::ofstream(dir / "broken.png") << "not a picture";
  // Three ways to have no picture: a folder without files, a file that cannot be decoded and a
  // path that does not exist.
  for (const std::filesystem::path& source :
       {dir / "empty", dir / "broken.png", dir / "missing.png"}) {
    SCOPED_TRACE(source.string());
    // Creating the folder again on later rounds is harmless, since create_directories accepts one
    // that already exists.
    std::filesystem::create_directories(dir / "empty");
    tv::DesktopCamera cam(source);
    EXPECT_FALSE(cam.openDefault());
  }
  EXPECT_FALSE(tv::DesktopCamera(dir / "empty").hasDevice());
}

TEST_F(DesktopCameraTest, WithoutAnyVideoDeviceThereIsNoCamera) {
  // Without a path the camera depends on the machine's video devices, so the expectations hold
  // only where none is found.
  if (!tv::V4l2Source::findDevice().empty()) GTEST_SKIP() << "this machine has a camera";
  tv::DesktopCamera cam;
  EXPECT_FALSE(cam.hasDevice());
  EXPECT_FALSE(cam.openDefault());
}

}  // namespace
}  // namespace tarvik::testing
