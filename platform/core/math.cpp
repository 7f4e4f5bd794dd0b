/*
 * Builds, multiplies and inverts affine transforms, and grows and tests axis-aligned boxes. Points
 * count as column vectors with the translation in the fourth column, so in a * b it is b that acts
 * first. The builders start from the identity a new Mat4 holds and write just the entries that may
 * differ from it.
 */
#include "platform/core/math.h"

#include <algorithm>

namespace tv {

// Works on corners, since a centre and half-size cannot grow on one side alone: centre 0 and
// extent 1 with p.x = 3 become -1 to 3, stored as centre 1, extent 2.
void Bounds::encapsulate(Vec3 p) {
  Vec3 mn = min(), mx = max();
  mn = {std::min(mn.x, p.x), std::min(mn.y, p.y), std::min(mn.z, p.z)};
  mx = {std::max(mx.x, p.x), std::max(mx.y, p.y), std::max(mx.z, p.z)};
  *this = fromMinMax(mn, mx);
}

bool Bounds::containsXY(Vec2 p) const {
  return p.x >= center.x - extents.x && p.x <= center.x + extents.x &&
         p.y >= center.y - extents.y && p.y <= center.y + extents.y;
}

Mat4 Mat4::translation(Vec3 t) {
  Mat4 r;
  r.at(0, 3) = t.x;
  r.at(1, 3) = t.y;
  r.at(2, 3) = t.z;
  return r;
}

Mat4 Mat4::rotationZ(float degrees) {
  Mat4 r;
  const float rad = degrees * kDeg2Rad;
  const float c = std::cos(rad), s = std::sin(rad);
  r.at(0, 0) = c;
  r.at(0, 1) = -s;
  r.at(1, 0) = s;
  r.at(1, 1) = c;
  return r;
}

Mat4 Mat4::scaling(Vec3 s) {
  Mat4 r;
  r.at(0, 0) = s.x;
  r.at(1, 1) = s.y;
  r.at(2, 2) = s.z;
  return r;
}

// The product of the three matrices written out: each rotation column is multiplied by the scale
// of its own axis.
Mat4 Mat4::trs(Vec3 t, float rotationZDegrees, Vec3 s) {
  const float rad = rotationZDegrees * kDeg2Rad;
  const float c = std::cos(rad), n = std::sin(rad);
  Mat4 r;
  r.at(0, 0) = c * s.x;
  r.at(0, 1) = -n * s.y;
  r.at(1, 0) = n * s.x;
  r.at(1, 1) = c * s.y;
  r.at(2, 2) = s.z;
  r.at(0, 3) = t.x;
  r.at(1, 3) = t.y;
  r.at(2, 3) = t.z;
  return r;
}

Mat4 Mat4::operator*(const Mat4& o) const {
  Mat4 r;
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) sum += at(row, k) * o.at(k, col);
      r.at(row, col) = sum;
    }
  }
  return r;
}

Vec3 Mat4::transformPoint(Vec3 p) const {
  return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
          at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
          at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
}

// Leaves out the fourth column, so directions and offsets are turned and scaled but not moved.
Vec3 Mat4::transformVector(Vec3 v) const {
  return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z,
          at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
          at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
}

Mat4 Mat4::inverseAffine() const {
  // Invert the upper 3x3 by cofactors, then the translation.
  const float a = at(0, 0), b = at(0, 1), c = at(0, 2);
  const float d = at(1, 0), e = at(1, 1), f = at(1, 2);
  const float g = at(2, 0), h = at(2, 1), i = at(2, 2);
  const float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
  const float det = a * A + b * B + c * C;
  // Must precede the division: a scale of (1, 0, 1) has determinant 0.
  if (det == 0.0f) return identity();
  const float inv = 1.0f / det;
  Mat4 r;
  r.at(0, 0) = A * inv;
  r.at(0, 1) = -(b * i - c * h) * inv;
  r.at(0, 2) = (b * f - c * e) * inv;
  r.at(1, 0) = B * inv;
  r.at(1, 1) = (a * i - c * g) * inv;
  r.at(1, 2) = -(a * f - c * d) * inv;
  r.at(2, 0) = C * inv;
  r.at(2, 1) = -(a * h - b * g) * inv;
  r.at(2, 2) = (a * e - b * d) * inv;
  // Undoing q = M * p + t gives p = inverse(M) * q - inverse(M) * t. For scale 2 and t.x = 6 the
  // inverse has scale 0.5 and translation -3.
  const Vec3 t{at(0, 3), at(1, 3), at(2, 3)};
  const Vec3 it = r.transformVector(t);
  r.at(0, 3) = -it.x;
  r.at(1, 3) = -it.y;
  r.at(2, 3) = -it.z;
  return r;
}

}  // namespace tv
