// 2D affine transforms for the painter: design coordinates to pixels, y pointing down.
#pragma once

#include <cmath>

#include "platform/core/math.h"

namespace tarvik::art {

// Maps (x, y) to (a x + c y + e, b x + d y + f), like a canvas matrix.
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

  static Affine translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
  static Affine scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
  static Affine rotation(float degrees) {
    const float r = degrees * tv::kDeg2Rad;
    const float cs = std::cos(r), sn = std::sin(r);
    return {cs, sn, -sn, cs, 0, 0};
  }

  tv::Vec2 apply(tv::Vec2 p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
  tv::Vec2 applyVector(tv::Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  // this after o: (this * o)(p) = this(o(p)).
  Affine operator*(const Affine& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,     a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.e + c * o.f + e, b * o.e + d * o.f + f};
  }
  float determinant() const { return a * d - b * c; }
  // Mean linear scale, used to turn widths and radii into pixels.
  float scaleFactor() const { return std::sqrt(std::fabs(determinant())); }
  // Inverse; a singular matrix inverts to the identity.
  Affine inverse() const {
    const float det = determinant();
    if (std::fabs(det) < 1e-12f) return {};
    const float id = 1.0f / det;
    const float na = d * id, nb = -b * id, nc = -c * id, nd = a * id;
    return {na, nb, nc, nd, -(na * e + nc * f), -(nb * e + nd * f)};
  }
};

}  // namespace tarvik::art
