// Single-precision geometry shared by the whole engine: vectors, colours, rectangles,
// axis-aligned bounds and affine matrices.
#pragma once

#include <cmath>
#include <cstdint>

namespace tv {

inline constexpr float kPi = 3.14159274f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
// Squared distance below which two vectors count as equal.
inline constexpr float kVectorEqualitySqr = 9.99999944e-11f;
// Product of lengths below which an angle between vectors is taken as 0.
inline constexpr float kAngleEpsilon = 1e-15f;

// Division does not check for zero, and follows the floating-point rules for infinity and NaN. The
// tolerant == is not transitive: steps of 0.000008 count as equal one by one, but two of them in a
// row do not. It therefore does not suit keys or hashing. A vector holding NaN is unequal even to
// itself.
struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(Vec2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  Vec2& operator-=(Vec2 o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  // Comparing squared lengths orders vectors just as their lengths do and spares the square root.
  constexpr float sqrMagnitude() const { return x * x + y * y; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  // Approximate equality (squared distance below 1e-10).
  bool operator==(Vec2 o) const { return (*this - o).sqrMagnitude() < kVectorEqualitySqr; }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  // With z left out, a pair of numbers makes a point in the z = 0 plane.
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // Explicit, so a Vec2 never gains a z unnoticed; xy() goes the other way and drops z.
  constexpr explicit Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vec3& operator+=(Vec3 o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  Vec3& operator-=(Vec3 o) {
    x -= o.x;
    y -= o.y;
    z -= o.z;
    return *this;
  }
  constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  constexpr Vec2 xy() const { return {x, y}; }
  // Approximate equality (squared distance below 1e-10).
  bool operator==(Vec3 o) const { return (*this - o).sqrMagnitude() < kVectorEqualitySqr; }
  static constexpr Vec3 zero() { return {0, 0, 0}; }
  static constexpr Vec3 one() { return {1, 1, 1}; }
};

// Component by component. The vectors' own operator* takes a single number, so this product has a
// name instead.
constexpr Vec3 scale(Vec3 a, Vec3 b) {
  return {a.x * b.x, a.y * b.y, a.z * b.z};
}
constexpr float dot(Vec3 a, Vec3 b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}
constexpr float dot(Vec2 a, Vec2 b) {
  return a.x * b.x + a.y * b.y;
}
// The order of the arguments matters: cross of the x axis and the y axis is +z, and swapping them
// gives -z.
constexpr Vec3 cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float distance(Vec3 a, Vec3 b) {
  return (a - b).magnitude();
}
inline float distance(Vec2 a, Vec2 b) {
  return (a - b).magnitude();
}

// Exact component-wise comparison, for the places that compare floats exactly.
constexpr bool exactlyEqual(Vec3 a, Vec3 b) {
  // Here 0 equals -0, and a NaN component makes the result false.
  return a.x == b.x && a.y == b.y && a.z == b.z;
}

// A default colour is fully transparent, while one made from three channels is opaque. Channels
// are not clamped, so arithmetic may leave [0, 1]; toByte brings them back when the colour becomes
// bytes.
struct Color {
  float r = 0, g = 0, b = 0, a = 0;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  // Scales alpha along with the colour channels, so halving white gives 0.5 in all four.
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  constexpr Color operator/(float s) const { return {r / s, g / s, b / s, a / s}; }
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  // Exact, unlike the vectors' comparison.
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
};

struct Color32 {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  constexpr bool operator==(const Color32&) const = default;
};

// Float channel in [0, 1] to an 8-bit channel, rounded to nearest and clamped.
inline uint8_t toByte(float v) {
  // Written as a negation so that NaN also gives 0; a test for v <= 0 would let NaN through to the
  // cast, whose result would be undefined.
  if (!(v > 0.0f)) return 0;
  if (v >= 1.0f) return 255;
  // The cast truncates, so the added half does the rounding: 0.5 becomes 127.5, then 128.
  return static_cast<uint8_t>(v * 255.0f + 0.5f);
}
inline Color32 toColor32(Color c) {
  return {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)};
}
// Dividing by 255 maps 255 to exactly 1, and toColor32 gives the same bytes back.
inline Color toColor(Color32 c) {
  return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  // The far edges are excluded, so rectangles side by side share no point: with x = 0 and width =
  // 10, a point at 10 belongs to the neighbour. A zero or negative width or height contains
  // nothing. Bounds::containsXY, by contrast, includes its edges.
  constexpr bool contains(Vec2 p) const {
    return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
  }
  constexpr bool operator==(const Rect&) const = default;
};

// Axis-aligned box given by its centre and half-size.
struct Bounds {
  // A default box is a single point at the origin, so growing it with encapsulate keeps the origin
  // inside.
  Vec3 center;
  Vec3 extents;
  constexpr Vec3 min() const { return center - extents; }
  constexpr Vec3 max() const { return center + extents; }
  constexpr Vec3 size() const { return extents * 2.0f; }
  // mn must not exceed mx on any axis, or the extents turn negative and containsXY finds no point
  // inside.
  static Bounds fromMinMax(Vec3 mn, Vec3 mx) { return {(mn + mx) * 0.5f, (mx - mn) * 0.5f}; }
  void encapsulate(Vec3 p);
  bool containsXY(Vec2 p) const;
};

// Column-major 4x4 matrix; used for affine transforms only.
struct Mat4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  // The indices are not checked. Columns lie one after another, so at(0, 3), the x translation, is
  // m[12].
  float& at(int row, int col) { return m[col * 4 + row]; }
  float at(int row, int col) const { return m[col * 4 + row]; }
  static Mat4 identity() { return {}; }
  static Mat4 translation(Vec3 t);
  static Mat4 rotationZ(float degrees);
  static Mat4 scaling(Vec3 s);
  // Translation x rotation about z x scale.
  static Mat4 trs(Vec3 t, float rotationZDegrees, Vec3 s);
  Mat4 operator*(const Mat4& o) const;
  Vec3 transformPoint(Vec3 p) const;
  Vec3 transformVector(Vec3 v) const;
  // Inverse of an affine matrix; returns identity for a singular one.
  Mat4 inverseAffine() const;
};

}  // namespace tv
