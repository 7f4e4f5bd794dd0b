/*
 * Works out how a quad's texture lands on the target and which pixels the quad touches. mapQuad()
 * derives the affine map from three corners and judges from it whether the quad is upright or one
 * to one; the snapping functions then move a one-to-one map onto whole pixels. coveredPixels() and
 * clipQuad() work from the corner positions alone.
 */
#include "platform/render/quad_mapping.h"

#include <algorithm>
#include <cmath>

namespace tv {

namespace {

// Pixels a quad may be off the grid across its whole size and still count as upright, or
// off one texel a pixel and still be drawn as such.
constexpr double kUprightSlack = 0.01;
// Measured over the whole span: 200 texels at a scale of 1.004 end 0.8 pixels off and pass, at
// 1.006 they end 1.2 off and do not.
constexpr double kOneToOneSlack = 1.0;

}  // namespace

std::optional<Affine2> Affine2::inverse() const {
  const double det = a * d - b * c;
  // Written as a negated comparison so that a NaN determinant fails too.
  if (!(std::abs(det) > 1e-12) || !std::isfinite(det)) return std::nullopt;
  Affine2 r;
  r.a = d / det;
  r.b = -b / det;
  r.c = -c / det;
  r.d = a / det;
  r.e = -(r.a * e + r.b * f);
  r.f = -(r.c * e + r.d * f);
  return r;
}

// Corners 0, 1 and 3 fix the map; corner 2 counts only towards the range of texels. For 50 x 50
// texels drawn 100 pixels square and upright, tdet is 2500, and a.a and a.d both come out as 2.
std::optional<QuadMapping> mapQuad(const DrawVertex* q, int texWidth, int texHeight) {
  const double w = texWidth, h = texHeight;
  auto texel = [&](int i) { return std::array<double, 2>{q[i].uv.x * w, q[i].uv.y * h}; };
  const auto t0 = texel(0), t1 = texel(1), t3 = texel(3);
  // Columns: from the first corner to the second and to the fourth, in texels and in pixels.
  const double ta = t1[0] - t0[0], tc = t1[1] - t0[1], tb = t3[0] - t0[0], td = t3[1] - t0[1];
  const double pa = q[1].position.x - q[0].position.x, pc = q[1].position.y - q[0].position.y;
  const double pb = q[3].position.x - q[0].position.x, pd = q[3].position.y - q[0].position.y;
  const double tdet = ta * td - tb * tc;
  if (!(std::abs(tdet) > 1e-12)) return std::nullopt;
  // M = P * T^-1
  const double ia = td / tdet, ib = -tb / tdet, ic = -tc / tdet, id = ta / tdet;
  QuadMapping m;
  Affine2& a = m.toTarget;
  a.a = pa * ia + pb * ic;
  a.b = pa * ib + pb * id;
  a.c = pc * ia + pd * ic;
  a.d = pc * ib + pd * id;
  a.e = q[0].position.x - (a.a * t0[0] + a.b * t0[1]);
  a.f = q[0].position.y - (a.c * t0[0] + a.d * t0[1]);
  if (!a.inverse()) return std::nullopt;

  double u0 = t0[0], u1 = t0[0], v0 = t0[1], v1 = t0[1];
  for (int i = 1; i < 4; ++i) {
    const auto t = texel(i);
    u0 = std::min(u0, t[0]);
    u1 = std::max(u1, t[0]);
    v0 = std::min(v0, t[1]);
    v1 = std::max(v1, t[1]);
  }
  m.u0 = std::clamp(u0, 0.0, w);
  m.u1 = std::clamp(u1, 0.0, w);
  m.v0 = std::clamp(v0, 0.0, h);
  m.v1 = std::clamp(v1, 0.0, h);
  // Taken from the unclamped range, so the slack is judged over the quad's full extent even where
  // it reaches past the texture.
  const double du = u1 - u0, dv = v1 - v0;
  // Along the grid, or a quarter turn from it (texel columns then run along pixel rows).
  const bool along = std::abs(a.b) * dv + std::abs(a.c) * du < kUprightSlack;
  const bool across = std::abs(a.a) * du + std::abs(a.d) * dv < kUprightSlack;
  m.upright = along || across;
  auto unit = [](double v, double span) {
    return std::abs(std::abs(v) - 1.0) * span < kOneToOneSlack;
  };
  m.oneToOne =
      (along && unit(a.a, du) && unit(a.d, dv)) || (across && unit(a.c, du) && unit(a.b, dv));
  m.magnification = std::max(std::hypot(a.a, a.c), std::hypot(a.b, a.d));
  return m;
}

bool uprightCorners(const DrawVertex* q) {
  auto same = [](float a, float b) { return std::abs(a - b) < 1e-3f; };
  const bool along =
      same(q[0].position.x, q[1].position.x) && same(q[2].position.x, q[3].position.x) &&
      same(q[0].position.y, q[3].position.y) && same(q[1].position.y, q[2].position.y);
  const bool across =
      same(q[0].position.y, q[1].position.y) && same(q[2].position.y, q[3].position.y) &&
      same(q[0].position.x, q[3].position.x) && same(q[1].position.x, q[2].position.x);
  return along || across;
}

// Both edges go through the same rounding, so quads that share an edge neither overlap nor leave a
// gap. From 10.4 to 12.6 the edges become 10 and 13: pixels 10, 11 and 12.
PixelRect coveredPixels(const DrawVertex* q, const PixelRect& clip) {
  double x0 = q[0].position.x, x1 = x0, y0 = q[0].position.y, y1 = y0;
  for (int i = 1; i < 4; ++i) {
    x0 = std::min<double>(x0, q[i].position.x);
    x1 = std::max<double>(x1, q[i].position.x);
    y0 = std::min<double>(y0, q[i].position.y);
    y1 = std::max<double>(y1, q[i].position.y);
  }
  // A pixel is covered when its centre is inside; held to the clip before turning into ints.
  auto first = [](double v, int lo, int hi) {
    return static_cast<int>(
        std::clamp(std::ceil(v - 0.5), static_cast<double>(lo), static_cast<double>(hi)));
  };
  const PixelRect r{first(x0, clip.x0, clip.x1), first(y0, clip.y0, clip.y1),
                    first(x1, clip.x0, clip.x1), first(y1, clip.y0, clip.y1)};
  return r.empty() ? PixelRect{} : r;
}

Affine2 snappedToPixels(const Affine2& m) {
  Affine2 s;
  s.a = std::round(std::clamp(m.a, -1.0, 1.0));
  s.b = std::round(std::clamp(m.b, -1.0, 1.0));
  s.c = std::round(std::clamp(m.c, -1.0, 1.0));
  s.d = std::round(std::clamp(m.d, -1.0, 1.0));
  s.e = std::round(m.e);
  s.f = std::round(m.f);
  return s;
}

Affine2 snappedToPixels(const QuadMapping& m) {
  Affine2 s = snappedToPixels(m.toTarget);
  const Vec2 corner = m.toTarget.apply(m.u0, m.v0);
  // With a scale of 1.001, no offset and u0 at 1000, the corner is at 1001 and s.e becomes 1, so
  // the texel stays at 1001; snapped about texel 0 it would land on 1000.
  s.e = std::round(corner.x) - (s.a * m.u0 + s.b * m.v0);
  s.f = std::round(corner.y) - (s.c * m.u0 + s.d * m.v0);
  return s;
}

// Cuts the polygon by each side in turn, feeding the result of one cut to the next. A convex quad
// gains at most one corner a cut, so it ends with 8 at most.
ConvexPolygon clipQuad(const DrawVertex* quad, const PixelRect& r) {
  std::array<double, 2 * ConvexPolygon::kMaxCorners> a{}, b{};
  size_t n = 4;
  for (size_t i = 0; i < 4; ++i) {
    a[2 * i] = quad[i].position.x;
    a[2 * i + 1] = quad[i].position.y;
  }
  // One side of the rectangle at a time: axis 0 or 1, keeping values >= at (sign 1) or <= at.
  auto cut = [&](int axis, double at, double sign) {
    size_t m = 0;
    // One edge can add two points, its start and a crossing, so room for both is checked first.
    for (size_t i = 0; i < n && m + 2 <= ConvexPolygon::kMaxCorners; ++i) {
      const size_t j = (i + 1) % n;
      const double* p = &a[2 * i];
      const double* q = &a[2 * j];
      const double dp = (p[axis] - at) * sign, dq = (q[axis] - at) * sign;
      if (dp >= 0) {
        b[2 * m] = p[0];
        b[2 * m + 1] = p[1];
        ++m;
      }
      if ((dp >= 0) != (dq >= 0)) {
        // The ends lie on different sides, so the divisor is never zero. With dp 3 and dq -1 the
        // crossing is at 0.75 of the edge.
        const double t = dp / (dp - dq);
        b[2 * m] = p[0] + (q[0] - p[0]) * t;
        b[2 * m + 1] = p[1] + (q[1] - p[1]) * t;
        // Set exactly, so that rounding leaves no corner slightly outside the side.
        b[2 * m + axis] = at;
        ++m;
      }
    }
    n = m;
    std::swap(a, b);
  };
  cut(0, r.x0, 1);
  cut(0, r.x1, -1);
  cut(1, r.y0, 1);
  cut(1, r.y1, -1);
  ConvexPolygon out;
  out.size = n;
  for (size_t i = 0; i < n; ++i)
    out.corners[i] = {static_cast<float>(a[2 * i]), static_cast<float>(a[2 * i + 1])};
  return out;
}

}  // namespace tv
