/*
 * Stores shapes as contours, each a start point followed by line, quadratic and cubic segments,
 * and turns them into polygons or SVG path text. The building calls work on the last contour, with
 * open_ telling whether it still takes segments; the ready-made shapes are built from those same
 * calls and end closed. Points stay in the path's own coordinates until flattenOpen or svgContours
 * maps them through a matrix. flattenOpen splits the curves, and flatten filters its result down
 * to what can be filled.
 */
#include "tools/art/paint/path.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tarvik::art {

using tv::Vec2;

// Returns the contour that the next segment joins. If none is open, it starts one at the end point
// of the last segment, or at the origin when there is none. After a closed contour that is where
// its last segment ended, which need not be the contour's start.
Path::Contour& Path::current() {
  if (!open_) {
    const Vec2 start = contours_.empty() || contours_.back().segments.empty()
                           ? Vec2{}
                           : contours_.back().segments.back().p;
    contours_.push_back({start, {}, false});
    open_ = true;
  }
  return contours_.back();
}

Path& Path::moveTo(Vec2 p) {
  // A moveTo that no segment follows leaves a contour holding just its start, which flattenOpen
  // and svgContours both drop.
  contours_.push_back({p, {}, false});
  open_ = true;
  return *this;
}

Path& Path::lineTo(Vec2 p) {
  current().segments.push_back({Kind::line, {}, {}, p});
  return *this;
}

Path& Path::quadTo(Vec2 c, Vec2 p) {
  current().segments.push_back({Kind::quad, c, {}, p});
  return *this;
}

Path& Path::cubicTo(Vec2 c1, Vec2 c2, Vec2 p) {
  current().segments.push_back({Kind::cubic, c1, c2, p});
  return *this;
}

Path& Path::close() {
  // The check keeps a second close(), or one on an empty path, from touching contours_.
  if (open_) contours_.back().closed = true;
  open_ = false;
  return *this;
}

Path& Path::addPolygon(const Polygon& points) {
  if (points.size() < 2) return *this;
  moveTo(points[0]);
  for (size_t i = 1; i < points.size(); ++i) lineTo(points[i]);
  return close();
}

Path& Path::addRect(float x, float y, float w, float h) {
  // The corners run the opposite way round from addRoundRect and addEllipse, which matters when
  // shapes are combined under a rule that goes by winding.
  return addPolygon({{x, y}, {x, y + h}, {x + w, y + h}, {x + w, y}});
}

Path& Path::addRoundRect(float x, float y, float w, float h, float radius) {
  // The radius is capped at half the shorter side so that the corners cannot overlap: a 100 by 20
  // box with radius 30 gets 10, and its short sides become half circles.
  const float r = std::min({radius, w * 0.5f, h * 0.5f});
  if (r <= 0) return addRect(x, y, w, h);
  // Circle quadrants as cubics; k places the control points.
  const float k = 0.5522847f * r;
  moveTo({x + r, y});
  lineTo({x + w - r, y});
  cubicTo({x + w - r + k, y}, {x + w, y + r - k}, {x + w, y + r});
  lineTo({x + w, y + h - r});
  cubicTo({x + w, y + h - r + k}, {x + w - r + k, y + h}, {x + w - r, y + h});
  lineTo({x + r, y + h});
  cubicTo({x + r - k, y + h}, {x, y + h - r + k}, {x, y + h - r});
  lineTo({x, y + r});
  cubicTo({x, y + r - k}, {x + r - k, y}, {x + r, y});
  return close();
}

Path& Path::addEllipse(Vec2 o, float rx, float ry) {
  // This is the quadrant factor of addRoundRect applied to each axis, so unequal radii give a true
  // stretched circle.
  const float kx = 0.5522847f * rx, ky = 0.5522847f * ry;
  moveTo({o.x + rx, o.y});
  cubicTo({o.x + rx, o.y + ky}, {o.x + kx, o.y + ry}, {o.x, o.y + ry});
  cubicTo({o.x - kx, o.y + ry}, {o.x - rx, o.y + ky}, {o.x - rx, o.y});
  cubicTo({o.x - rx, o.y - ky}, {o.x - kx, o.y - ry}, {o.x, o.y - ry});
  cubicTo({o.x + kx, o.y - ry}, {o.x + rx, o.y - ky}, {o.x + rx, o.y});
  return close();
}

Path& Path::add(const Path& other) {
  contours_.insert(contours_.end(), other.contours_.begin(), other.contours_.end());
  // Without this, a following lineTo would extend the last contour copied from the other path.
  open_ = false;
  return *this;
}

Path Path::transformed(const Affine& m) const {
  Path out = *this;
  // Mapping the control points of a bezier curve by an affine matrix gives exactly the mapped
  // curve, so no splitting is needed here.
  for (auto& c : out.contours_) {
    c.start = m.apply(c.start);
    for (auto& s : c.segments) {
      s.c1 = m.apply(s.c1);
      s.c2 = m.apply(s.c2);
      s.p = m.apply(s.p);
    }
  }
  out.open_ = false;
  return out;
}

std::pair<Vec2, Vec2> Path::bounds() const {
  // The limits start inverted so that the first point replaces both. If they are still inverted at
  // the end, the path had no points and the box is all zeros.
  Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
  auto grow = [&](Vec2 p) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  };
  for (const auto& c : contours_) {
    grow(c.start);
    for (const auto& s : c.segments) {
      grow(s.p);
      // Unused control points are stored as zeros, so counting them would wrongly pull the origin
      // into the box.
      if (s.kind != Kind::line) grow(s.c1);
      if (s.kind == Kind::cubic) grow(s.c2);
    }
  }
  if (lo.x > hi.x) return {{}, {}};
  return {lo, hi};
}

std::string svgNumber(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f", static_cast<double>(v));
  std::string s = buf;
  // Zeros are stripped back to the last other character, which may be the dot: 1.25 goes from
  // "1.250" to "1.25", and 10 from "10.000" to "10." and then "10".
  s.erase(s.find_last_not_of('0') + 1);
  if (s.back() == '.') s.pop_back();
  // Small negative values round to "-0.000" and are stripped to "-0", so they are written as plain
  // zero.
  return s == "-0" ? "0" : s;
}

namespace {

std::string svgPoint(Vec2 p) {
  return svgNumber(p.x) + " " + svgNumber(p.y);
}

}  // namespace

std::vector<std::string> Path::svgContours(const Affine& m) const {
  std::vector<std::string> out;
  for (const auto& c : contours_) {
    if (c.segments.empty()) continue;
    std::string d = "M" + svgPoint(m.apply(c.start));
    for (const auto& s : c.segments) {
      switch (s.kind) {
        case Kind::line:
          d += "L" + svgPoint(m.apply(s.p));
          break;
        case Kind::quad:
          d += "Q" + svgPoint(m.apply(s.c1)) + " " + svgPoint(m.apply(s.p));
          break;
        case Kind::cubic:
          d += "C" + svgPoint(m.apply(s.c1)) + " " + svgPoint(m.apply(s.c2)) + " " +
               svgPoint(m.apply(s.p));
          break;
      }
    }
    // Filling closes every contour, so the vector form does too.
    out.push_back(d + "Z");
  }
  return out;
}

namespace {

// Number of pieces that keep a curve with control polygon deviation `dev` within tolerance.
int pieces(float dev, float tolerance) {
  // The gap between curve and chords shrinks with the square of the piece count, hence the root. A
  // deviation of 3 at tolerance 0.15 gives sqrt(20), about 4.47, so 5 pieces, leaving 3 / 25 =
  // 0.12. The floor on tolerance avoids dividing by zero, and the cap of 256 bounds the work.
  const float n = std::ceil(std::sqrt(dev / std::max(tolerance, 1e-3f)));
  return std::clamp(static_cast<int>(n), 1, 256);
}

void flattenQuad(Vec2 p0, Vec2 c, Vec2 p1, float tol, Polygon& out) {
  const Vec2 dd = p0 - c * 2.0f + p1;
  // A quarter of this second difference is the distance from the curve's middle to the chord's
  // middle. For (0, 0), (10, 6), (20, 0) it is 12 / 4 = 3.
  const int n = pieces(dd.magnitude() * 0.25f, tol);
  // Counting starts at 1 because the caller has already stored p0.
  for (int i = 1; i <= n; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(n), u = 1 - t;
    out.push_back(p0 * (u * u) + c * (2 * u * t) + p1 * (t * t));
  }
}

void flattenCubic(Vec2 p0, Vec2 c1, Vec2 c2, Vec2 p1, float tol, Polygon& out) {
  const Vec2 d1 = p0 - c1 * 2.0f + c2, d2 = c1 - c2 * 2.0f + p1;
  // A cubic's second derivative is largest at one of its ends, so the larger of the two
  // differences bounds the whole curve.
  const float dev = 0.75f * std::max(d1.magnitude(), d2.magnitude());
  const int n = pieces(dev, tol);
  for (int i = 1; i <= n; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(n), u = 1 - t;
    out.push_back(p0 * (u * u * u) + c1 * (3 * u * u * t) + c2 * (3 * u * t * t) +
                  p1 * (t * t * t));
  }
}

}  // namespace

std::vector<Polygon> Path::flattenOpen(const Affine& m, float tolerance,
                                       std::vector<bool>* closedFlags) const {
  std::vector<Polygon> out;
  for (const auto& c : contours_) {
    Polygon poly;
    Vec2 last = m.apply(c.start);
    poly.push_back(last);
    for (const auto& s : c.segments) {
      // Points are mapped before curves are split, so tolerance is measured in the coordinates m
      // maps to.
      const Vec2 p = m.apply(s.p);
      switch (s.kind) {
        case Kind::line:
          poly.push_back(p);
          break;
        case Kind::quad:
          flattenQuad(last, m.apply(s.c1), p, tolerance, poly);
          break;
        case Kind::cubic:
          flattenCubic(last, m.apply(s.c1), m.apply(s.c2), p, tolerance, poly);
          break;
      }
      last = p;
    }
    // The start is repeated only if the contour does not already end there, as the round shapes
    // do; a doubled point would add a segment of no length.
    if (c.closed && !(poly.front() == poly.back())) poly.push_back(poly.front());
    if (poly.size() >= 2) {
      out.push_back(std::move(poly));
      // A flag is added only along with a polygon, so the two lists keep matching indexes. The
      // vector is not cleared first, so callers pass an empty one.
      if (closedFlags) closedFlags->push_back(c.closed);
    }
  }
  return out;
}

std::vector<Polygon> Path::flatten(const Affine& m, float tolerance) const {
  std::vector<Polygon> out = flattenOpen(m, tolerance);
  // Fewer than three points enclose no area.
  std::erase_if(out, [](const Polygon& p) { return p.size() < 3; });
  return out;
}

float signedArea(const Polygon& poly) {
  double sum = 0;
  for (size_t i = 0, n = poly.size(); i < n; ++i) {
    const Vec2 a = poly[i], b = poly[(i + 1) % n];
    // Each edge adds the cross product of its ends, taken in double because large coordinates
    // nearly cancel. The index wraps, so the first point need not be repeated.
    sum += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
  }
  return static_cast<float>(sum * 0.5);
}

}  // namespace tarvik::art
