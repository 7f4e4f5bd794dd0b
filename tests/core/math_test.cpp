/*
 * Checks vector equality, angles, rounding, interpolation, affine transforms and event dispatch
 * against values worked by hand. The tests share no state, so they can run in any order. Results
 * that pass through trigonometry or a matrix are compared with a tolerance, while rounding and
 * scalar interpolation must match exactly.
 */
#include "platform/core/math.h"

#include <gtest/gtest.h>

#include "platform/core/event.h"
#include "platform/core/float_util.h"

using namespace tv;

TEST(Vec3, EqualityIsApproximateBelowTheThreshold) {
  EXPECT_TRUE(Vec3(1, 2, 3) == Vec3(1, 2, 3.000005f));  // squared diff 2.5e-11
  EXPECT_FALSE(Vec3(1, 2, 3) == Vec3(1, 2, 3.00002f));  // squared diff 4e-10
  // The limit applies to the squared distance, so two vectors count as equal up to roughly 1e-5
  // apart.
  EXPECT_EQ(kVectorEqualitySqr, 9.99999944e-11f);
}

TEST(FloatUtil, UnsignedAngle) {
  struct Case {
    Vec3 a, b;
    float deg;
  } cases[] = {
      {{1, 0, 0}, {0, 1, 0}, 90},        {{1, 0, 0}, {-1, 0, 0}, 180},
      {{1, 0, 0}, {1, 1, 0}, 45},        {{0, 0, 0}, {1, 0, 0}, 0},  // zero length
      {{1e-8f, 0, 0}, {1e-8f, 0, 0}, 0},  // product of lengths below 1e-15
  };
  for (const auto& c : cases) EXPECT_NEAR(unsignedAngle(c.a, c.b), c.deg, 1e-4f);
}

// Ties go to the even neighbour: 0.5 and 2.5 go down to 0 and 2, while 1.5 goes up to 2. EXPECT_EQ
// treats -0.0f and 0 as equal, so the sign of a zero result is not checked.
TEST(FloatUtil, RoundsHalvesToEven) {
  struct Case {
    float in, out;
  } cases[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {-0.5f, -0.0f}, {-1.5f, -2}, {2.4f, 2}, {2.6f, 3}};
  for (const auto& c : cases) EXPECT_EQ(roundHalfEven(c.in), c.out) << c.in;
}

TEST(FloatUtil, LerpClampsItsFactor) {
  EXPECT_EQ(lerp(0.0f, 10.0f, 0.25f), 2.5f);
  EXPECT_EQ(lerp(0.0f, 10.0f, -1.0f), 0.0f);
  EXPECT_EQ(lerp(0.0f, 10.0f, 2.0f), 10.0f);
  EXPECT_TRUE(lerp(Vec3(0, 0, 0), Vec3(2, 4, 6), 0.5f) == Vec3(1, 2, 3));
}

TEST(FloatUtil, WrapsDegrees) {
  EXPECT_FLOAT_EQ(wrapDegrees(370), 10);
  EXPECT_FLOAT_EQ(wrapDegrees(-90), 270);
  // A full turn gives 0 and not 360, so the upper end lies outside the range.
  EXPECT_FLOAT_EQ(wrapDegrees(360), 0);
}

TEST(Mat4, InverseUndoesTrs) {
  // The negative y scale mirrors the point, so the inverse has to undo a reflection as well as the
  // 30 degree turn and the shift.
  Mat4 m = Mat4::trs({1, 2, 3}, 30, {2, -3, 1});
  Vec3 p{0.5f, -4, 2};
  Vec3 back = m.inverseAffine().transformPoint(m.transformPoint(p));
  EXPECT_NEAR(back.x, p.x, 1e-5f);
  EXPECT_NEAR(back.y, p.y, 1e-5f);
  EXPECT_NEAR(back.z, p.z, 1e-5f);
}

TEST(Event, CallsHandlersInTheOrderAdded) {
  Event<int> e;
  std::vector<int> seen;
  // Each handler appends ten times the argument plus its own number, so e(3) must leave 31 before
  // 32.
  e += [&](int v) { seen.push_back(v * 10 + 1); };
  e += [&](int v) { seen.push_back(v * 10 + 2); };
  e(3);
  EXPECT_EQ(seen, (std::vector<int>{31, 32}));
}
