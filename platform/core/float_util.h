// Float helpers with the engine's exact conventions.
#pragma once

#include "platform/core/math.h"

namespace tv {

// Unsigned angle between two vectors in degrees; 0 when the product of lengths is below 1e-15.
float unsignedAngle(Vec3 from, Vec3 to);
float unsignedAngle(Vec2 from, Vec2 to);
// Rounds to the nearest integer, halves to the even neighbour.
float roundHalfEven(float v);
// Clamps t to [0, 1] before interpolating.
float lerp(float a, float b, float t);
Vec3 lerp(Vec3 a, Vec3 b, float t);
float clamp01(float v);
float clamp(float v, float lo, float hi);
// Wraps degrees into [0, 360).
float wrapDegrees(float degrees);

}  // namespace tv
