// The soft stamp and the stroke walk on a bare mask.
#include "canvas/erase_stamp.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tarvik::testing {
namespace {

// Alpha is the amount hidden, so a clear mask is white with alpha 0 at every pixel. It is filled
// explicitly so the tests do not depend on what a new texture holds.
tv::Texture2D clearMask(int w = 64, int h = 64) {
  tv::Texture2D t(w, h);
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) t.setPixel32(i, j, {255, 255, 255, 0});
  return t;
}

// The comparison is strict, so the default threshold counts each pixel with any alpha at all.
int countAbove(const tv::Texture2D& t, int threshold = 0) {
  int n = 0;
  for (int j = 0; j < t.height(); ++j)
    for (int i = 0; i < t.width(); ++i) n += t.getPixel32(i, j).a > threshold ? 1 : 0;
  return n;
}

struct StampCase {
  const char* name;
  int dx, dy;      // from the stamp's centre, radius 10
  float before;    // the pixel's alpha before
  int alphaAfter;  // 8-bit
};

class StampAlpha : public ::testing::TestWithParam<StampCase> {};

// The new alpha is the old one plus 1 - distance/radius, held at 1 and rounded to 8 bits. At
// distance 5 that is 0.5 * 255 = 127.5, stored as 128; a pixel at 20 with distance 2 gains 204 and
// ends at 224. At or beyond the rim the old value stays: 0.25 is stored as 64 and remains 64.
TEST_P(StampAlpha, AddsOneMinusTheDistanceOverTheRadius) {
  const StampCase& c = GetParam();
  tv::Texture2D mask = clearMask();
  mask.setPixel(32 + c.dx, 32 + c.dy, {1, 1, 1, c.before});
  EraseStamp brush;
  brush.stamp(mask, 32, 32, 10);
  EXPECT_EQ(mask.getPixel32(32 + c.dx, 32 + c.dy).a, c.alphaAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Radius10, StampAlpha,
    ::testing::Values(StampCase{"Centre", 0, 0, 0, 255}, StampCase{"HalfWayAddsHalf", 5, 0, 0, 128},
                      StampCase{"HalfHiddenAtDistance5BecomesHidden", 0, 5, 0.5f, 255},
                      StampCase{"AtTheRimAlongAnAxis", 10, 0, 0, 0},
                      StampCase{"AtTheRimOnADiagonal", 6, -8, 0, 0},
                      StampCase{"JustOutside", 8, 7, 0.25f, 64},
                      StampCase{"PartlyHiddenGainsMore", 2, 0, 20.0f / 255, 224},
                      StampCase{"NearTheRim", 8, 0, 0, 51}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EraseStamp, AFullyHiddenPixelIsNeverRewritten) {
  tv::Texture2D mask = clearMask();
  // The odd colour is a marker: a stamp writes white, so rewriting this pixel would show even
  // though its alpha could not rise.
  mask.setPixel32(32, 32, {10, 20, 30, 255});
  EraseStamp brush;
  brush.stamp(mask, 32, 32, 10);
  const tv::Color32 after = mask.getPixel32(32, 32);
  EXPECT_EQ(after, (tv::Color32{10, 20, 30, 255}));
  // A pixel beside it, not hidden before, is written white.
  EXPECT_EQ(mask.getPixel32(34, 32), (tv::Color32{255, 255, 255, 204}));
}

TEST(EraseStamp, NearTheEdgeOnlyPixelsInsideTheMaskChange) {
  // Unequal sides reveal a mix-up of width and height that a square mask would hide.
  tv::Texture2D mask = clearMask(64, 48);
  EraseStamp brush;
  brush.stamp(mask, 0, 0, 10);
  // A quarter of the disc, the rim excluded (it adds nothing), and nothing wrapped round.
  int quarter = 0;
  for (int j = 0; j <= 10; ++j)
    for (int i = 0; i <= 10; ++i)
      quarter += std::sqrt(static_cast<float>(i * i + j * j)) < 10 ? 1 : 0;
  // For radius 10 the count is 86 pixels. Even the faintest, 7 across and 7 up, gets about 0.01,
  // which still rounds to an alpha above 0.
  EXPECT_EQ(countAbove(mask), quarter);
  for (int j = 0; j < 48; ++j) EXPECT_EQ(mask.getPixel32(63, j).a, 0) << j;
  for (int i = 0; i < 64; ++i) EXPECT_EQ(mask.getPixel32(i, 47).a, 0) << i;

  tv::Texture2D right = clearMask(64, 48);
  // With rows stored one after another, writing past column 63 would land in column 0 of the next
  // row, which is why that column is checked.
  brush.stamp(right, 63, 20, 10);
  for (int j = 0; j < 48; ++j) EXPECT_EQ(right.getPixel32(0, j).a, 0) << j;
  EXPECT_EQ(right.getPixel32(63, 20).a, 255);
}

TEST(EraseStamp, AStampWhollyOutsideTheMaskChangesNothing) {
  tv::Texture2D mask = clearMask();
  EraseStamp brush;
  // The discs span x from -30 to -10 and y from 90 to 110, so clipping them to the mask leaves no
  // pixels.
  brush.stamp(mask, -20, 30, 10);
  brush.stamp(mask, 30, 100, 10);
  EXPECT_EQ(countAbove(mask), 0);
}

struct WalkCase {
  const char* name;
  int x0, y0, x1, y1, radius;
  int stamps;
};

class StrokeWalk : public ::testing::TestWithParam<WalkCase> {};

// The step is a tenth of the radius. For 11 pixels at radius 40 the stamps stand at 50, 54 and 58,
// and the next step is cut short at the end point, which gets none: 3 stamps. Stamps that fall
// outside the mask still count, so the walk from 250 to 300 gives 50. A radius of 0 would make a
// step of 0, so it must return without walking.
TEST_P(StrokeWalk, StampsEveryTenthOfTheRadiusUpToButNotAtTheEnd) {
  const WalkCase& c = GetParam();
  tv::Texture2D mask = clearMask(256, 256);
  EraseStamp brush;
  EXPECT_EQ(brush.stampSegment(mask, c.x0, c.y0, c.x1, c.y1, c.radius), c.stamps);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StrokeWalk,
    ::testing::Values(WalkCase{"StandingStill", 50, 50, 50, 50, 10, 0},
                      WalkCase{"TenPixelsAtRadius10", 50, 50, 60, 50, 10, 10},
                      WalkCase{"StepsOf2Point5AtRadius25", 50, 50, 60, 50, 25, 4},
                      WalkCase{"ALastShortStepLandsOnTheEnd", 50, 50, 61, 50, 40, 3},
                      WalkCase{"LeavingTheMask", 250, 128, 300, 128, 10, 50},
                      WalkCase{"NoRadiusNoStamps", 50, 50, 60, 50, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Leaving out the end means the point where two segments meet is stamped once; stamping it twice
// would darken the soft edge at each joint.
TEST(StrokeWalk, TheEndPointIsLeftForTheNextSegment) {
  tv::Texture2D mask = clearMask(256, 256);
  EraseStamp brush;
  brush.stampSegment(mask, 40, 128, 100, 128, 10);
  // The last stamp stands at 99: 9 pixels past the end is at its rim, 8 inside it.
  EXPECT_EQ(mask.getPixel32(109, 128).a, 0);
  EXPECT_GT(mask.getPixel32(108, 128).a, 0);
  EXPECT_EQ(mask.getPixel32(40, 128).a, 255);
  // The next segment starts where this one ended.
  brush.stampSegment(mask, 100, 128, 101, 128, 10);
  // The new segment lays its first stamp at 100, so this pixel is now 9 away instead of 10 and
  // gains about 0.1.
  EXPECT_GT(mask.getPixel32(109, 128).a, 0);
}

}  // namespace
}  // namespace tarvik::testing
