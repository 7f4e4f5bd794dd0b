/*
 * Runs FakeCamera on picture files written for each test and checks the stream it opens. Frames
 * arrive only through pump(), and only while the stream is started, so the tests decide exactly
 * which picture is showing. A folder plays in a loop, decoding its pictures as they come up. Other
 * tests cover a missing source, opening a second stream and unplugging.
 */
#include "platform/services/fake/fake_camera.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "support/picture_files.h"

namespace tv {
namespace {

using testing_support::TempFolder;
using testing_support::writePng;

TEST(FakeCamera, FilmsItsPictureOnceStarted) {
  TempFolder dir("camera");
  FakeCamera cam(writePng(dir.path() / "view.png", 64, 36, {10, 200, 30, 255}));
  ASSERT_TRUE(cam.hasDevice());
  auto stream = cam.openDefault();
  ASSERT_TRUE(stream);
  EXPECT_EQ(stream->width(), 64);
  EXPECT_EQ(stream->height(), 36);
  TexturePtr tex = stream->texture();
  EXPECT_EQ(tex->format(), TextureFormat::RGB24);
  EXPECT_FALSE(stream->isPlaying());
  cam.pump();  // not started: no frame
  EXPECT_EQ(cam.framesDelivered(), 0);
  // The version must grow with a delivered frame, which is how a user of the texture can see that
  // its pixels changed.
  const uint64_t before = tex->version();
  stream->start();
  EXPECT_TRUE(stream->isPlaying());
  cam.pump();
  EXPECT_EQ(cam.framesDelivered(), 1);
  EXPECT_GT(tex->version(), before);
  EXPECT_EQ(tex->getPixel32(5, 5), (Color32{10, 200, 30, 255}));
  EXPECT_EQ(stream->texture(), tex);  // the same texture all along
  stream->stop();
  cam.pump();
  EXPECT_EQ(cam.framesDelivered(), 1);
}

TEST(FakeCamera, AFolderPlaysItsPicturesInNameOrder) {
  TempFolder dir("camera");
  // Written out of order, so playing in order of writing would show blue first. With c.png left
  // out, the third pump wraps round to a.png and red again.
  writePng(dir.path() / "b.png", 8, 8, {0, 0, 200, 255});
  writePng(dir.path() / "a.png", 8, 8, {200, 0, 0, 255});
  writePng(dir.path() / "c.png", 16, 8, {0, 200, 0, 255});  // another size: left out
  FakeCamera cam(dir.path());
  setLogQuiet(true);
  auto stream = cam.openDefault();
  setLogQuiet(false);
  ASSERT_TRUE(stream);
  stream->start();
  cam.pump();
  EXPECT_EQ(stream->texture()->getPixel32(0, 0).r, 200);
  cam.pump();
  EXPECT_EQ(stream->texture()->getPixel32(0, 0).b, 200);
  cam.pump();
  EXPECT_EQ(stream->texture()->getPixel32(0, 0).r, 200);
}

TEST(FakeCamera, AFolderIsDecodedAsItPlaysAndBounded) {
  TempFolder dir("camera");
  // Each picture's red value is 40 times its number, at most 200, so a pixel tells which one is
  // showing.
  for (int i = 0; i < 6; ++i)
    writePng(dir.path() / (std::to_string(i) + ".png"), 2400, 1200,
             {static_cast<uint8_t>(40 * i), 0, 0, 255});
  FakeCamera cam(dir.path());
  ASSERT_TRUE(cam.hasDevice());
  // One picture is decoded before any stream is opened; the others wait until they are played.
  EXPECT_EQ(cam.picturesDecoded(), 1);
  auto stream = cam.openDefault();
  ASSERT_TRUE(stream);
  // The 2400 x 1200 pictures are scaled down to the longest side allowed, keeping their 2:1 shape.
  EXPECT_EQ(stream->width(), FakeCamera::kMaxSide);
  EXPECT_EQ(stream->height(), FakeCamera::kMaxSide / 2);
  stream->start();
  for (int i = 0; i < 3; ++i) cam.pump();
  // Three pumps show pictures 0, 1 and 2. The first was decoded already and isn't counted twice;
  // red is 40 * 2 = 80.
  EXPECT_EQ(cam.picturesDecoded(), 3);
  EXPECT_EQ(stream->texture()->getPixel32(0, 0).r, 80);
  // Played again from the cache.
  for (int i = 0; i < 9; ++i) cam.pump();
  // Twelve pumps in all are two rounds of six, ending on picture 5 with red 40 * 5 = 200. The
  // second round decodes nothing new.
  EXPECT_EQ(cam.picturesDecoded(), 6);
  EXPECT_EQ(stream->texture()->getPixel32(0, 0).r, 200);
}

TEST(FakeCamera, NoSourceMeansNoCamera) {
  FakeCamera none;
  EXPECT_FALSE(none.hasDevice());
  setLogQuiet(true);
  EXPECT_EQ(none.openDefault(), nullptr);
  // A path that doesn't exist counts as having no camera, just like no path at all.
  FakeCamera broken("/nonexistent/camera.png");
  EXPECT_FALSE(broken.hasDevice());
  EXPECT_EQ(broken.openDefault(), nullptr);
  setLogQuiet(false);
}

TEST(FakeCamera, OpeningAgainStopsTheEarlierStream) {
  TempFolder dir("camera");
  FakeCamera cam(writePng(dir.path() / "v.png", 4, 4, {}));
  auto first = cam.openDefault();
  first->start();
  auto second = cam.openDefault();
  second->start();
  // Only one stream plays at a time; the earlier one is stopped, though its owner still holds it.
  EXPECT_FALSE(first->isPlaying());
  EXPECT_TRUE(second->isPlaying());
  EXPECT_EQ(cam.streamsOpened(), 2);
}

TEST(FakeCamera, UnpluggingStopsThePlayingStream) {
  TempFolder dir("camera");
  FakeCamera cam(writePng(dir.path() / "v.png", 4, 4, {}));
  auto stream = cam.openDefault();
  stream->start();
  cam.unplug();
  EXPECT_FALSE(stream->isPlaying());
  // Starting again after the unplugging has no effect on a stream still held.
  stream->start();
  EXPECT_FALSE(stream->isPlaying());
  EXPECT_FALSE(cam.hasDevice());
  setLogQuiet(true);
  EXPECT_EQ(cam.openDefault(), nullptr);
  setLogQuiet(false);
}

}  // namespace
}  // namespace tv
