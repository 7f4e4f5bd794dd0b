/*
 * Turns a few control points into smooth outlines and tubes, and paints such shapes as lit,
 * shadowed parts. Paths come from the curve helpers, colours from a glaze, stone or wood look made
 * into a surface, and fine relief from a height field such as folds(). Each part function casts
 * its shadow first and then fills the shape over it. Nothing is kept between calls, so the order
 * of the calls alone decides which part lies on top.
 */
#include "tools/art/accents/sculpt.h"

#include <algorithm>
#include <cmath>

#include "tools/art/paint/paint.h"
#include "tools/art/paint/stroke.h"
#include "tools/art/surfaces/materials.h"
#include "tools/art/surfaces/shadow.h"

namespace tarvik::art {

using tv::Vec2;

namespace {

// Runs from p1 at t = 0 to p2 at t = 1; p0 and p3 only bend it. The slope at p1 is half of p2 -
// p0, which the neighbouring segment shares, so segments join without a corner.
Vec2 catmullRom(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float t) {
  const float t2 = t * t, t3 = t2 * t;
  return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
          (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
         0.5f;
}

}  // namespace

Path smoothShape(const Polygon& pts) {
  Path path;
  const size_t n = pts.size();
  if (n < 3) return path.addPolygon(pts);
  Polygon out;
  for (size_t i = 0; i < n; ++i) {
    // Indices wrap to close the curve. Adding n before taking 1 keeps the unsigned index from
    // underflowing at i = 0.
    const Vec2 p0 = pts[(i + n - 1) % n], p1 = pts[i], p2 = pts[(i + 1) % n], p3 = pts[(i + 2) % n];
    // Stops short of t = 1, since that point is the next segment's first.
    for (int k = 0; k < 10; ++k)
      out.push_back(catmullRom(p0, p1, p2, p3, static_cast<float>(k) / 10));
  }
  return path.addPolygon(out);
}

Polygon smoothLine(const Polygon& pts, int steps) {
  if (pts.size() < 3) return pts;
  Polygon out;
  for (size_t i = 0; i + 1 < pts.size(); ++i) {
    // An open line has no neighbours beyond its ends, so the end points stand in for them.
    const Vec2 p0 = pts[i == 0 ? 0 : i - 1], p1 = pts[i], p2 = pts[i + 1],
               p3 = pts[std::min(i + 2, pts.size() - 1)];
    for (int k = 0; k < steps; ++k)
      out.push_back(catmullRom(p0, p1, p2, p3, static_cast<float>(k) / static_cast<float>(steps)));
  }
  // The segments leave out their end points, so the last one is added here: 3 points at 8 steps
  // give 17.
  out.push_back(pts.back());
  return out;
}

Path tube(const Polygon& line, const std::vector<float>& widths) {
  // Widths are spread evenly along the line, whatever the number of its points.
  std::vector<float> radii;
  // A list as long as the line is taken point by point, without regard to distance.
  if (widths.size() == line.size() || widths.size() <= 1) {
    for (float w : widths) radii.push_back(0.5f * w);
  } else {
    std::vector<float> along(line.size(), 0.0f);
    for (size_t i = 1; i < line.size(); ++i)
      along[i] = along[i - 1] + (line[i] - line[i - 1]).magnitude();
    const float total = std::max(along.back(), 1e-6f);
    for (size_t i = 0; i < line.size(); ++i) {
      const float f = along[i] / total * static_cast<float>(widths.size() - 1);
      // The cap keeps k + 1 in range at the far end. For widths 10, 20, 40 the last point has f =
      // 2, k = 1 and t = 1, giving 40 and a radius of 20.
      const size_t k = std::min(static_cast<size_t>(f), widths.size() - 2);
      const float t = f - static_cast<float>(k);
      radii.push_back(0.5f * (widths[k] + (widths[k + 1] - widths[k]) * t));
    }
  }
  Path path;
  for (const Polygon& poly : strokeOutline(line, radii, true, 0.5f)) path.addPolygon(poly);
  return path;
}

// The returned field owns the creases. Their depths add up where they cross.
HeightField folds(std::vector<Fold> lines) {
  return [lines = std::move(lines)](Vec2 q) {
    float h = 0;
    for (const Fold& f : lines) {
      const Vec2 ab = f.b - f.a;
      const float len2 = std::max(ab.sqrMagnitude(), 1e-6f);
      const float t = tv::dot(q - f.a, ab) / len2;
      // Nothing jumps at these limits: the end fade has already reached 0 at t = -0.06 and 1.06.
      if (t < -0.1f || t > 1.1f) continue;
      const float d = (q - (f.a + ab * std::clamp(t, 0.0f, 1.0f))).magnitude() / f.width;
      // At 2.5 widths the groove is below a ten-thousandth of its depth, so skipping it leaves no
      // visible step.
      if (d > 2.5f) continue;
      const float ends = std::clamp(std::min(t, 1.0f - t) * 5.0f + 0.3f, 0.0f, 1.0f);
      h -= f.depth * std::exp(-d * d * 1.6f) * ends;
    }
    return h;
  };
}

Glaze glossGlaze(unsigned base, unsigned pool, uint32_t seed) {
  Glaze g;
  g.base = hex(base);
  g.pool = hex(pool);
  g.gloss = 0.75f;
  g.mottle = 0.4f;
  g.grain = 0.012f;
  g.seed = seed;
  return g;
}

Glaze bisque(uint32_t seed, unsigned base) {
  Glaze g;
  g.base = hex(base);
  g.pool = shade(hex(base), 0.85f);
  g.gloss = 0.12f;
  g.mottle = 0.2f;
  g.grain = 0.03f;
  g.seed = seed;
  return g;
}

// The shadow must come before the fill, which then covers the portion under the part itself.
void clayPart(Painter& p, const Path& shape, const Glaze& glaze, float roundness,
              const HeightField& detail, float shadow) {
  castShadow(p, shape, {14, 18}, 16, shadow);
  fillRelief(p, shape, roundness, glazed(glaze, 1000), detail);
}

void clayPart(Painter& p, const Path& shape, const Glaze& first, const Glaze& second,
              const std::function<float(Vec2)>& where, float roundness, const HeightField& detail,
              float shadow) {
  castShadow(p, shape, {14, 18}, 16, shadow);
  const Surface a = glazed(first, 1000), b = glazed(second, 1000);
  fillRelief(
      p, shape, roundness,
      [&](const ReliefPoint& r) {
        // With `where` at -0.05 t is 0, at 0 it is 0.5 and at 0.05 it is 1; outside that band just
        // one glaze is worked out.
        const float t = std::clamp(where(r.q) * 10.0f + 0.5f, 0.0f, 1.0f);
        if (t <= 0) return a(r);
        if (t >= 1) return b(r);
        return mix(a(r), b(r), t);
      },
      detail);
}

StoneLook granite(uint32_t seed) {
  StoneLook l;
  l.base = hex(0x9a968c);
  l.dark = hex(0x56524a);
  l.light = hex(0xc8c4b8);
  l.mottle = 0.35f;
  l.speckle = 0.3f;
  l.lichen = 0.15f;
  l.seed = seed;
  return l;
}

// Colour and grain share the look's seed and the scale of 800.
void stonePart(Painter& p, const Path& shape, float roundness, const StoneLook& look) {
  castShadow(p, shape, {14, 18}, 16, 0.4f);
  fillRelief(p, shape, roundness, stone(look, 800), stoneGrain(look.seed, 800, 6));
}

void woodPart(Painter& p, const Path& shape, float roundness, const WoodLook& look, float degrees,
              const HeightField& detail) {
  castShadow(p, shape, {14, 18}, 16, 0.35f);
  fillRelief(p, shape, roundness, wood(look, degrees, 600), detail);
}

}  // namespace tarvik::art
