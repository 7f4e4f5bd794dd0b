/*
 * Angle, rounding, clamping, interpolation and wrapping helpers on plain floats and vectors.
 */
#include "platform/core/float_util.h"

#include <algorithm>
#include <cfenv>

namespace tv {

float unsignedAngle(Vec3 from, Vec3 to) {
  const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
  if (denominator < kAngleEpsilon) return 0.0f;
  // Rounding can push the quotient just past 1, where acos gives NaN.
  const float c = std::clamp(dot(from, to) / denominator, -1.0f, 1.0f);
  return std::acos(c) * kRad2Deg;
}

float unsignedAngle(Vec2 from, Vec2 to) {
  return unsignedAngle(Vec3(from), Vec3(to));
}

float roundHalfEven(float v) {
  // nearbyint follows the current rounding mode, which is round-to-nearest-even by default.
  return std::nearbyint(v);
}

float clamp01(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}
float clamp(float v, float lo, float hi) {
  // With lo above hi this gives lo, where std::clamp would be undefined.
  return std::max(lo, std::min(hi, v));
}

float lerp(float a, float b, float t) {
  t = clamp01(t);
  return a + (b - a) * t;
}

Vec3 lerp(Vec3 a, Vec3 b, float t) {
  t = clamp01(t);
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

float wrapDegrees(float degrees) {
  float r = std::fmod(degrees, 360.0f);
  // fmod keeps the sign, so -90 becomes 270 here.
  if (r < 0) r += 360.0f;
  // A tiny negative such as -1e-9 plus 360 rounds to 360 itself, which must read as 0.
  if (r >= 360.0f) r -= 360.0f;
  return r;
}

}  // namespace tv
