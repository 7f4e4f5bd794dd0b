/*
 * Checks how a texture stores, converts, samples and copies its pixels, and what it does with
 * sizes and positions that do not fit. Several tests write by one route and read by another, such
 * as setPixel32 and then data() or topDownRow(), so that the routes have to agree on the row
 * order.
 */
#include "platform/image/texture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/log.h"

using namespace tv;

namespace {

TEST(Texture, RowsRunBottomToTop) {
  Texture2D t(2, 3);
  t.setPixel32(0, 0, {1, 0, 0, 255});
  t.setPixel32(1, 2, {2, 0, 0, 255});
  // Pixel (0, 0) is the first in memory; the top row is the last.
  EXPECT_EQ(t.data()[0].r, 1);
  // The index is y * width + x: pixel (1, 2) is at 2 * 2 + 1 = 5, the last of six.
  EXPECT_EQ(t.data()[2 * 2 + 1].r, 2);
  EXPECT_EQ(t.getPixels32()[5].r, 2);
  // Rows by number in the stored order, and counted from the top as files hold them.
  EXPECT_EQ(t.row(0), t.data());
  EXPECT_EQ(t.row(2)[1].r, 2);
  EXPECT_EQ(t.topDownRow(0), t.row(2));
  EXPECT_EQ(t.topDownRow(2)[0].r, 1);
}

TEST(Texture, Rgb24KeepsAlphaOpaque) {
  Texture2D t(2, 2, TextureFormat::RGB24);
  EXPECT_EQ(t.getPixel32(0, 0), (Color32{0, 0, 0, 255}));
  // Alpha 0 goes in and 255 comes out with the red intact: the given alpha is ignored, not
  // multiplied into the colour.
  t.setPixel(1, 1, Color{1, 0, 0, 0});
  EXPECT_EQ(t.getPixel32(1, 1), (Color32{255, 0, 0, 255}));
  Texture2D src(2, 2);
  src.setPixel32(0, 1, {5, 6, 7, 8});
  t.copyFrom(src);
  EXPECT_EQ(t.getPixel32(0, 1), (Color32{5, 6, 7, 255}));
}

TEST(Texture, OutOfRangeAccessIsSafe) {
  setLogQuiet(true);
  Texture2D t(2, 2);
  t.setPixel32(1, 0, {9, 9, 9, 9});
  t.setPixel32(-1, 5, {1, 1, 1, 1});
  EXPECT_EQ(t.getPixel32(7, -3), (Color32{9, 9, 9, 9}));  // clamped to (1, 0)
  const std::vector<Color32> before = t.getPixels32();
  // Three pixels for a picture of four: a wrong count changes nothing, not even the first three.
  t.setPixels32(std::vector<Color32>(3));
  EXPECT_EQ(t.getPixels32(), before);
  Texture2D other(3, 3);
  t.copyFrom(other);
  EXPECT_EQ(t.getPixels32(), before);
  // A negative side gives an empty texture, where a read has no edge pixel to clamp to and returns
  // alpha 0.
  Texture2D bad(-4, 1 << 20);
  EXPECT_EQ(bad.width(), 0);
  EXPECT_EQ(bad.getPixel32(0, 0).a, 0);
  setLogQuiet(false);
}

TEST(Texture, BilinearSamplesBetweenTexelCentres) {
  Texture2D t(2, 1);
  t.setPixel(0, 0, {0, 0, 0, 0});
  t.setPixel(1, 0, {1, 1, 1, 1});
  // With two texels the centres lie at u = 0.25 and 0.75. For u = 0.625 the weight of the right
  // one is 0.625 * 2 - 0.5 = 0.75; beyond the centres the edge texel holds.
  struct Case {
    float u;
    float a;
  } cases[] = {{0.0f, 0.0f},    {0.25f, 0.0f}, {0.5f, 0.5f},
               {0.625f, 0.75f}, {0.75f, 1.0f}, {1.5f, 1.0f}};
  for (const Case& k : cases) EXPECT_NEAR(t.sampleBilinear(k.u, 0.5f).a, k.a, 1e-6f) << k.u;
}

TEST(Texture, ApplyBumpsVersionAndCloneIsIndependent) {
  auto t = std::make_shared<Texture2D>(1, 1);
  const uint64_t v = t->version();
  t->apply();
  EXPECT_GT(t->version(), v);
  auto c = t->clone();
  // If the clone shared its pixels, this write would show in the original.
  c->setPixel32(0, 0, {1, 2, 3, 4});
  EXPECT_EQ(t->getPixel32(0, 0), (Color32{}));
}

}  // namespace
