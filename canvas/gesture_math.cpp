/*
 * Turns pointer positions into a rotation angle or a one-sided stretch. Both functions are pure: a
 * resize is computed from the state at the press, not from the previous frame, so rounding does
 * not build up during a drag.
 */
#include "canvas/gesture_math.h"

#include <cmath>

#include "platform/core/float_util.h"

namespace tarvik {

namespace {
// x pi / 180, in this order, as the gestures' arithmetic is defined.
float radians(float degrees) {
  return degrees * tv::kPi / 180.0f;
}
}  // namespace

float pointerAngle(tv::Vec3 point, tv::Vec3 centre) {
  const tv::Vec2 v = point.xy() - centre.xy();
  const float a = tv::unsignedAngle(tv::Vec2{0, 1}, v);
  // The unsigned angle cannot tell left from right, so x decides: a point straight right gives
  // -90, straight left 90, straight below 180.
  return point.x > centre.x ? -a : a;
}

std::optional<Resize> resizeBySide(int side, tv::Vec3 scaleAtPress, tv::Vec3 pushPosition,
                                   tv::Vec3 position, tv::Vec3 holdPosition,
                                   float rotationDegrees) {
  const float d0 = tv::distance(position, pushPosition);
  if (d0 == 0.0f) return std::nullopt;
  const tv::Vec3 u = pushPosition - position;
  const tv::Vec3 g = holdPosition - pushPosition;
  const float alpha = tv::unsignedAngle(u, g);
  // Half the drag's projection onto the direction from the centre to the press point.
  const float s = 0.5f * g.magnitude() * std::cos(radians(alpha));
  // Centre (0, 0), press (2, 0) and pointer (3, 0) give s = 0.5 and r = 1.25. For side 2 the edge
  // goes from 2 to 2.5 + 0.5 = 3 while the opposite one stays at -2.5 + 0.5 = -2. Dragging inward
  // by more than twice d0 makes r negative, which flips the scale's sign.
  const float r = (d0 + s) / d0;
  const bool vertical = side == 1 || side == 3;

  Resize out;
  out.scale = vertical ? tv::Vec3{scaleAtPress.x, r * scaleAtPress.y, 1}
                       : tv::Vec3{r * scaleAtPress.x, scaleAtPress.y, 1};
  const float theta = radians(rotationDegrees);
  const float c = std::cos(theta), n = std::sin(theta);
  const float stretched = vertical ? scaleAtPress.y : scaleAtPress.x;
  // The centre shifts by s along the layer's turned axis, up being (-n, c) and right (c, n). A
  // negative scale reverses that axis, so the shift changes sign with it.
  const float k = s * (stretched > 0.0f ? 1.0f : -1.0f);
  const float x0 = position.x, y0 = position.y;
  switch (side) {
    case 1:
      out.centre = {x0 - n * k, y0 + c * k};
      break;
    case 2:
      out.centre = {x0 + c * k, y0 + n * k};
      break;
    case 3:
      out.centre = {x0 + n * k, y0 - c * k};
      break;
    default:
      out.centre = {x0 - c * k, y0 - n * k};
      break;
  }
  return out;
}

}  // namespace tarvik
