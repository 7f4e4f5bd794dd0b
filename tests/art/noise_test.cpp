/*
 * Checks the seeded random generator and the noise functions for what painting relies on: the same
 * seed repeats the same values, results stay within limits, and neighbouring points get similar
 * noise. The noise tests walk along slanted lines of sample points with fixed seeds, so a failure
 * can be repeated.
 */
#include "tools/art/paint/noise.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace tarvik::art {
namespace {

TEST(Rng, SameSeedSameSequenceOtherSeedOther) {
  Rng a(42), b(42), c(43);
  int same = 0;
  for (int i = 0; i < 100; ++i) {
    const uint64_t va = a.next();
    EXPECT_EQ(va, b.next());
    same += va == c.next();
  }
  EXPECT_EQ(same, 0);
}

TEST(Rng, RangesHoldTheirBounds) {
  Rng r(7);
  std::set<int> seen;
  for (int i = 0; i < 5000; ++i) {
    const float u = r.uniform();
    ASSERT_GE(u, 0.0f);
    ASSERT_LT(u, 1.0f);
    const int k = r.integer(-2, 2);
    ASSERT_GE(k, -2);
    ASSERT_LE(k, 2);
    seen.insert(k);
  }
  EXPECT_EQ(seen.size(), 5u);  // both ends are reached
  EXPECT_EQ(r.integer(3, 3), 3);
  // With its bounds the wrong way round, integer returns the first one.
  EXPECT_EQ(r.integer(5, 1), 5);
}

TEST(Noise, SmoothBoundedAndZeroOnTheLattice) {
  for (int i = -3; i <= 3; ++i)
    EXPECT_NEAR(gradientNoise({static_cast<float>(i), 2.0f}, 9), 0.0f, 1e-6f);
  // lo starts high and hi low, so the samples pull them apart.
  float lo = 1, hi = -1;
  for (int i = 0; i < 4000; ++i) {
    const tv::Vec2 p{i * 0.137f, i * 0.071f};
    const float n = gradientNoise(p, 3);
    lo = std::min(lo, n);
    hi = std::max(hi, n);
    // Neighbouring points a hundredth apart differ only a little.
    ASSERT_LT(std::fabs(gradientNoise(p + tv::Vec2{0.01f, 0}, 3) - n), 0.05f);
    const float f = fbm(p, 3, 5);
    ASSERT_LE(std::fabs(f), 1.5f);
  }
  // Without these two limits a function that always returned 0 would pass.
  EXPECT_LT(lo, -0.3f);
  EXPECT_GT(hi, 0.3f);
  EXPECT_LE(std::max(-lo, hi), 1.5f);
}

TEST(Noise, CellDistancesAreOrdered) {
  for (int i = 0; i < 500; ++i) {
    const CellDistance d = cellNoise({i * 0.31f, i * 0.17f}, 4);
    ASSERT_LE(d.nearest, d.second);
    ASSERT_LT(d.nearest, 1.5f);
  }
}

}  // namespace
}  // namespace tarvik::art
