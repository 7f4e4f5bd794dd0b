// The one light every piece of art is lit by: from the upper left and in front, the viewer
// straight ahead. Normals are unit vectors with x right, y down and z towards the viewer.
#pragma once

#include <algorithm>
#include <cmath>

#include "platform/core/math.h"

namespace tarvik::art {

struct Normal {
  float x = 0, y = 0, z = 1;
};

inline Normal normalize(float x, float y, float z) {
  const float len = std::sqrt(x * x + y * y + z * z);
  if (len < 1e-9f) return {};
  return {x / len, y / len, z / len};
}

inline constexpr Normal kLight{-0.55f, -0.38f, 0.74f};

// How squarely a surface faces the light, 0 (away) .. 1.
inline float facingLight(Normal n) {
  return std::max(0.0f, n.x * kLight.x + n.y * kLight.y + n.z * kLight.z);
}

// The mirror highlight's strength before sharpening: how close the normal is to half-way
// between the light and the viewer.
inline float towardsHighlight(Normal n) {
  static const Normal half = normalize(kLight.x, kLight.y, kLight.z + 1);
  return std::max(0.0f, n.x * half.x + n.y * half.y + n.z * half.z);
}

// A surface of colour `albedo` facing `n`, lit: darker where it turns from the light, with a
// highlight as sharp and bright as `gloss` (0 bare clay or stone .. 1 glassy).
tv::Color lit(tv::Color albedo, Normal n, float gloss);

}  // namespace tarvik::art
