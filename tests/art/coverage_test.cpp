/*
 * Checks how polygons turn into per-pixel coverage: each test builds contours, rasterizes them
 * against one shared clip and compares the values with areas worked out by hand. A pixel's value
 * is the share of it that is covered, so the sum over a shape inside the clip is its area in
 * pixels. That lets one number judge a whole shape, while single pixels are read where the place
 * of an edge matters.
 */
#include "tools/art/paint/coverage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>

#include "tools/art/paint/noise.h"
#include "tools/art/paint/stroke.h"

namespace tarvik::art {
namespace {

using tv::Vec2;

// The 0.0f start keeps the sum in float; an int 0 would cut each partial value down to a whole
// number. No values sum to 0.
float total(const Coverage& c) {
  return std::accumulate(c.values.begin(), c.values.end(), 0.0f);
}

// The corner order fixes the contour's direction, which the hole test depends on when it reverses
// one box.
Polygon box(float x0, float y0, float x1, float y1) {
  return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

const PixelRect kClip{0, 0, 64, 64};

TEST(Coverage, RectanglesCoverTheirExactArea) {
  struct Case {
    float x0, y0, x1, y1;
  };
  for (const Case& c : {Case{2, 3, 10, 7}, Case{2.5f, 3.25f, 10.75f, 7.5f},
                        Case{0.3f, 0.3f, 0.6f, 0.9f}, Case{5.1f, 1, 5.2f, 40}}) {
    const Coverage cov = rasterize({box(c.x0, c.y0, c.x1, c.y1)}, kClip);
    EXPECT_NEAR(total(cov), (c.x1 - c.x0) * (c.y1 - c.y0), 1e-3f) << c.x0 << "," << c.y0;
  }
}

TEST(Coverage, PixelsInsideAreFullAndAnEdgeThroughTheMiddleIsHalf) {
  const Coverage cov = rasterize({box(2, 2, 8.5f, 6)}, kClip);
  EXPECT_FLOAT_EQ(cov.at(4, 4), 1.0f);
  EXPECT_NEAR(cov.at(8, 4), 0.5f, 1e-5f);
  // The result's rectangle may end at column 9, so the pixel is read only if some of the rectangle
  // lies there; otherwise it counts as 0.
  EXPECT_EQ(cov.rect.intersect({9, 0, 64, 64}).empty() ? 0.0f : cov.at(9, 4), 0.0f);
}

TEST(Coverage, DiagonalEdgeSplitsPixelsEvenly) {
  // A right triangle whose hypotenuse runs corner to corner through each pixel.
  const Coverage cov = rasterize({{{0, 0}, {8, 8}, {0, 8}}}, kClip);
  for (int i = 0; i < 8; ++i) EXPECT_NEAR(cov.at(i, i), 0.5f, 1e-4f) << i;
  // 28 full pixels beside the diagonal and 8 halves on it: 28 + 4 = 32.
  EXPECT_NEAR(total(cov), 32.0f, 1e-3f);
}

TEST(Coverage, DiscAreaMatchesItsRadius) {
  for (float r : {3.0f, 10.5f, 25.0f}) {
    const Coverage cov = rasterize({discPolygon({32, 32}, r, 4)}, kClip);
    const float area = tv::kPi * r * r;
    EXPECT_NEAR(total(cov) / area, 1.0f, 0.005f) << r;
  }
}

TEST(Coverage, ReversedInnerContourCutsAHoleOnlyUnderNonZero) {
  Polygon outer = box(4, 4, 20, 20);
  Polygon inner = box(8, 8, 16, 16);
  std::reverse(inner.begin(), inner.end());
  // Opposite directions cancel inside the inner box, 1 - 1 = 0, which leaves 256 - 64 = 192; unite
  // fills it whatever the direction.
  EXPECT_NEAR(total(rasterize({outer, inner}, kClip, FillRule::nonZero)), 256 - 64, 1e-3f);
  EXPECT_NEAR(total(rasterize({outer, inner}, kClip, FillRule::unite)), 256, 1e-3f);
}

TEST(Coverage, OverlapsMergeWithoutExceedingFull) {
  const Coverage cov = rasterize({box(2, 2, 12, 12), box(6, 6, 16, 16)}, kClip);
  for (float v : cov.values) EXPECT_LE(v, 1.0f);
  EXPECT_NEAR(total(cov), 100 + 100 - 36, 1e-3f);
}

TEST(Coverage, ShapesReachingPastTheClipStayInsideIt) {
  // A square far bigger than the clip, and slivers that cross its borders at a slant,
  // where rounding once pushed a write just outside the row.
  const Coverage big = rasterize({box(-100, -50, 300, 400)}, kClip);
  EXPECT_EQ(big.rect.width(), 64);
  EXPECT_EQ(big.rect.height(), 64);
  EXPECT_NEAR(total(big), 64 * 64, 1e-2f);
  Rng rng(5);
  for (int i = 0; i < 2000; ++i) {
    Polygon sliver;
    for (int k = 0; k < 3; ++k) sliver.push_back({rng.range(-20, 84), rng.range(-20, 84)});
    const Coverage c = rasterize({sliver}, kClip);
    for (float v : c.values) {
      ASSERT_GE(v, 0.0f);
      ASSERT_LE(v, 1.0f);
    }
    if (!c.values.empty()) {
      ASSERT_GE(c.rect.x0, 0);
      ASSERT_LE(c.rect.x1, 64);
      // Clipping can only take area away, so the unclipped area is the upper limit. Random corners
      // may run either way round, hence the absolute value.
      ASSERT_LE(total(c), std::fabs(signedArea(sliver)) + 1e-2f);
    }
  }
}

TEST(Coverage, NothingToDrawGivesAnEmptyRectangle) {
  EXPECT_TRUE(rasterize({}, kClip).rect.empty());
  // Two points, like the box of no width below, enclose no area. Only the sum is checked for them,
  // not whether the rectangle is empty.
  EXPECT_NEAR(total(rasterize({{{1, 1}, {5, 5}}}, kClip)), 0.0f, 1e-6f);
  EXPECT_TRUE(rasterize({box(100, 100, 120, 120)}, kClip).rect.empty());
  EXPECT_NEAR(total(rasterize({box(3, 3, 3, 20)}, kClip)), 0.0f, 1e-6f);
}

}  // namespace
}  // namespace tarvik::art
