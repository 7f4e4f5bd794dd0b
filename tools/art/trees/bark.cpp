/*
 * Paints limbs in two ways, chosen by their order. Limbs of order 0 and 1 are joined into one
 * relief; for each painted point a map made from their centre lines tells which limb it belongs to
 * and where on it, the bark's colour follows from that place, and the relief's normal lights it.
 * Higher orders become tapered strokes with a gradient across them. Map and relief both work in
 * pixels, so they must be built and read under the same painter transform.
 */
#include "tools/art/trees/bark.h"

#include <algorithm>
#include <cmath>

#include "tools/art/paint/noise.h"
#include "tools/art/paint/stroke.h"
#include "tools/art/surfaces/distance.h"
#include "tools/art/surfaces/light.h"
#include "tools/art/surfaces/relief.h"

namespace tarvik::art {

using tv::Color;
using tv::Vec2;

Bark barkFor(BarkKind kind, uint32_t seed) {
  switch (kind) {
    case BarkKind::plated:
      return {kind, hex(0x6a4a36), hex(0x2a1a12), hex(0x9a7a5e), seed};
    case BarkKind::smooth:
      return {kind, hex(0x7a7064), hex(0x3e362e), hex(0xa49a8c), seed};
    case BarkKind::fibrous:
      return {kind, hex(0x7a4a30), hex(0x3a2016), hex(0xb4ac9c), seed};
    case BarkKind::cherry:
      return {kind, hex(0x5a3a34), hex(0x2a1a18), hex(0x8a6a60), seed};
  }
  // A value outside the cases above gets the plated colours but keeps its own kind, so barkColour
  // gives it the base colour with grain only.
  return {kind, hex(0x6a4a36), hex(0x2a1a12), hex(0x9a7a5e), seed};
}

namespace {

// For every pixel of the wood, the point of the nearest centre line: how far along its limb
// it lies and how far across, so the bark can follow each limb round and along.
class TubeMap {
 public:
  // A sample on a centre line, in drawing units. The radius is the limb's at that spot, while base
  // is the radius at the limb's first point.
  struct Site {
    Vec2 at, dir;
    float along = 0, radius = 1, base = 1;
    int order = 0;
  };
  // Where a point lies on its limb: across runs from -1 to 1 between the two edges. The defaults
  // stand in when there is no site to measure from.
  struct Point {
    float along = 0, across = 0, radius = 1, base = 1;
    int order = 0;
  };

  // Boxes the limbs in pixels, marks the pixels their centre lines pass through, then gives each
  // pixel of the box its nearest sample. Each limb needs a radius for every point of its line.
  TubeMap(const Painter& p, const std::vector<const Limb*>& limbs) : toPixels_(p.matrix()) {
    const float scale = std::max(p.pixelScale(), 1e-6f);
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const Limb* l : limbs) {
      for (size_t i = 0; i < l->line.size(); ++i) {
        const Vec2 q = toPixels_.apply(l->line[i]);
        const float r = l->radius[i] * scale + 2;
        x0 = std::min(x0, q.x - r);
        y0 = std::min(y0, q.y - r);
        x1 = std::max(x1, q.x + r);
        y1 = std::max(y1, q.y + r);
      }
    }
    const PixelRect reach = p.reach();
    x0_ = std::max(reach.x0, static_cast<int>(std::floor(x0)));
    y0_ = std::max(reach.y0, static_cast<int>(std::floor(y0)));
    w_ = std::min(reach.x1, static_cast<int>(std::ceil(x1))) - x0_;
    h_ = std::min(reach.y1, static_cast<int>(std::ceil(y1))) - y0_;
    if (w_ <= 0 || h_ <= 0) return;
    const size_t n = static_cast<size_t>(w_) * static_cast<size_t>(h_);
    std::vector<uint8_t> isSite(n, 0);
    std::vector<int32_t> siteOf(n, -1);
    // Sample the centre lines densely; where two limbs share a pixel the thicker keeps it.
    for (const Limb* l : limbs) {
      float along = 0;
      for (size_t i = 0; i + 1 < l->line.size(); ++i) {
        const Vec2 a = l->line[i], b = l->line[i + 1];
        const float len = (b - a).magnitude();
        if (len < 1e-6f) continue;
        const Vec2 dir = (b - a) / len;
        // Samples lie at most about 0.7 of a pixel apart: a segment 10 pixels long gets 15 steps.
        const int steps = std::max(1, static_cast<int>(std::ceil(len * scale / 0.7f)));
        for (int k = 0; k < steps; ++k) {
          // This stops short of 1, because the segment's end is the first sample of the next one.
          const float t = static_cast<float>(k) / static_cast<float>(steps);
          const Vec2 q = a + (b - a) * t;
          const Vec2 px = toPixels_.apply(q);
          const int ix = static_cast<int>(std::floor(px.x)) - x0_,
                    iy = static_cast<int>(std::floor(px.y)) - y0_;
          if (ix < 0 || iy < 0 || ix >= w_ || iy >= h_) continue;
          const size_t c =
              static_cast<size_t>(iy) * static_cast<size_t>(w_) + static_cast<size_t>(ix);
          const float r = l->radius[i] + (l->radius[i + 1] - l->radius[i]) * t;
          // On equal radii the earlier sample stays. A thicker one overwrites the same slot, so
          // the indices already held in siteOf remain valid.
          if (siteOf[c] >= 0 && sites_[static_cast<size_t>(siteOf[c])].radius >= r) continue;
          const Site s{q, dir, along + len * t, r, l->radius[0], l->order};
          if (siteOf[c] >= 0) {
            sites_[static_cast<size_t>(siteOf[c])] = s;
          } else {
            siteOf[c] = static_cast<int32_t>(sites_.size());
            sites_.push_back(s);
          }
          isSite[c] = 1;
        }
        along += len;
      }
    }
    // The result names pixels, so siteOf is needed to turn the nearest marked pixel into an index
    // into sites_. With no marked pixel, everything stays at -1.
    const NearestSites near = nearestSites(isSite, w_, h_);
    nearest_.assign(n, -1);
    for (size_t i = 0; i < n; ++i)
      if (near.site[i] >= 0) nearest_[i] = siteOf[static_cast<size_t>(near.site[i])];
  }

  // A point outside the box is clamped to its edge and takes the sample found there.
  Point at(Vec2 q) const {
    if (w_ <= 0) return {};
    const Vec2 px = toPixels_.apply(q);
    const int x = std::clamp(static_cast<int>(std::floor(px.x)) - x0_, 0, w_ - 1);
    const int y = std::clamp(static_cast<int>(std::floor(px.y)) - y0_, 0, h_ - 1);
    const int32_t s =
        nearest_[static_cast<size_t>(y) * static_cast<size_t>(w_) + static_cast<size_t>(x)];
    if (s < 0) return {};
    const Site& site = sites_[static_cast<size_t>(s)];
    const Vec2 v = q - site.at;
    // The cross product gives the signed distance from the centre line. For a limb running right,
    // a point 3 below it gives 3, which at a radius of 6 becomes 0.5 across.
    const float side = site.dir.x * v.y - site.dir.y * v.x;
    // Adding the projection on the limb's direction lets the distance along vary smoothly between
    // samples instead of jumping from one to the next.
    return {site.along + tv::dot(v, site.dir),
            std::clamp(side / std::max(site.radius, 1e-3f), -1.0f, 1.0f), site.radius, site.base,
            site.order};
  }

 private:
  Affine toPixels_;
  int x0_ = 0, y0_ = 0, w_ = 0, h_ = 0;
  std::vector<Site> sites_;
  // One index into sites_ for each pixel of the box, row by row, or -1 for none.
  std::vector<int32_t> nearest_;
};

// The bark's colour at a point of a limb, before it is lit.
Color barkColour(const Bark& bark, const TubeMap::Point& tp) {
  // Patterns are sized by the limb's radius at its start, not the local one, so they keep their
  // size as the limb tapers.
  const float base = std::max(tp.base, 1.0f);
  const float around = tp.across * tp.radius;  // distance across the surface
  const uint32_t seed = bark.seed;
  Color c = bark.base;
  switch (bark.kind) {
    case BarkKind::plated: {
      // One unit of uv is a patch longer than it is wide: 4.4 across and 10 along for a base of
      // 20.
      const Vec2 uv{around / (base * 0.22f), tp.along / (base * 0.5f)};
      const Vec2 warp{fbm(uv * 0.7f, seed + 4, 2), fbm(uv * 0.7f, seed + 6, 2)};
      const CellDistance cd = cellNoise(uv + warp * 0.35f, seed);
      // Zero on the border between two plates, where both distances match, and 1 once they differ
      // by 0.22. The square root taken below keeps the cracks narrow: 0.25 already shows half of
      // the plate's colour.
      const float crack = std::clamp((cd.second - cd.nearest) / 0.22f, 0.0f, 1.0f);
      const float tone = static_cast<float>(cd.cell & 0xff) / 255.0f;
      const float rough = fbm(uv * 4.0f, seed + 8, 2);
      c = mix(bark.base, bark.light, tone * 0.4f + rough * 0.25f);
      c = mix(bark.dark, c, std::sqrt(crack));
      break;
    }
    case BarkKind::smooth: {
      const float m = fbm({around / (base * 0.6f), tp.along / (base * 1.6f)}, seed, 4);
      c = mix(bark.base, m > 0 ? bark.light : bark.dark, std::fabs(m) * 0.8f);
      break;
    }
    case BarkKind::fibrous: {
      // Strips that twist round the trunk as they rise.
      const float twist = around / base + tp.along / (base * 6.0f) +
                          0.6f * fbm({tp.along / (base * 3.0f), 0.3f}, seed, 2);
      const float strip = fbm({twist * 3.0f, tp.along / (base * 8.0f)}, seed + 1, 3);
      // Noise of a third or more leaves the base colour, and minus a third or less gives the full
      // dark.
      c = mix(bark.base, bark.dark, std::clamp(0.5f - strip * 1.5f, 0.0f, 1.0f));
      // Dead wood: a silver strip running up the trunk, wandering round it, its grain along.
      if (tp.order == 0) {
        // The position across becomes an angle round the trunk, so the strip narrows towards the
        // edges as on a real cylinder. This relies on TubeMap::at keeping across within -1 to 1,
        // since asin gives NaN beyond it.
        const float angle = std::asin(tp.across);
        const float centre = 0.7f * std::sin(tp.along / (base * 3.5f) + 1.3f) +
                             0.35f * fbm({tp.along / (base * 2.0f), 2.1f}, seed + 3, 2);
        const float width = 0.32f + 0.12f * fbm({tp.along / (base * 1.5f), 5.3f}, seed + 7, 2);
        const float dead = std::clamp((width - std::fabs(angle - centre)) / 0.06f, 0.0f, 1.0f);
        const float grain =
            0.5f + 0.5f * std::sin((angle - centre) * 40.0f +
                                   3.0f * fbm({angle, tp.along / base}, seed + 2, 2));
        c = mix(c, mix(bark.light, shade(bark.light, 0.72f), grain * 0.45f), dead);
      }
      break;
    }
    case BarkKind::cherry: {
      const float m = fbm({around / (base * 0.5f), tp.along / (base * 2.0f)}, seed, 3);
      c = mix(bark.base, bark.light, 0.3f + 0.3f * m);
      const float bands = std::sin(tp.along / (base * 0.12f) + 2.0f * m);
      // The sine passes 0.93 for about 12 percent of its period, so the bands are thin. They
      // repeat roughly every 0.75 of the base radius, shifted by the noise.
      if (bands > 0.93f) c = mix(c, bark.dark, 0.6f);
      break;
    }
  }
  const float grain = gradientNoise({around / (base * 0.1f), tp.along / (base * 0.4f)}, seed + 5);
  return shade(c, 1.0f + 0.12f * grain);
}

}  // namespace

// Lines of fewer than two points are dropped, as they have no direction. The relief is painted
// first, so the twigs lie over it.
void drawWood(Painter& p, const std::vector<const Limb*>& limbs, const Bark& bark,
              float shadeFactor) {
  std::vector<const Limb*> wood, twigs;
  for (const Limb* l : limbs) {
    if (l->line.size() < 2) continue;
    (l->order <= 1 ? wood : twigs).push_back(l);
  }
  if (!wood.empty()) {
    Path shape;
    const float scale = p.pixelScale();
    float thickest = 0;
    for (const Limb* l : wood) {
      for (const Polygon& poly : strokeOutline(l->line, l->radius, true, scale))
        shape.addPolygon(poly);
      // The largest starting radius serves as the roundness of the whole relief; thinner limbs
      // still round over within their own half-width.
      thickest = std::max(thickest, l->radius.front());
    }
    const TubeMap tubes(p, wood);
    fillRelief(p, shape, thickest, [&](const ReliefPoint& r) {
      const Color c = barkColour(bark, tubes.at(r.q));
      // Applied after the lighting, so the factor dims the highlight along with the bark.
      return shade(lit(c, r.normal, 0.04f), shadeFactor);
    });
  }
  // Twigs: a stroke lit across its width, from their parent's bark colours.
  for (const Limb* l : twigs) {
    std::vector<float> widths;
    for (float r : l->radius) widths.push_back(2 * r);
    const Vec2 a = l->line.front(), b = l->line.back();
    const Vec2 d = b - a;
    // The direction comes from the twig's two ends, so one gradient serves its whole length even
    // if it bends. When the ends coincide, a fixed direction avoids dividing by zero.
    const Vec2 across = d.magnitude() > 1e-6f ? Vec2{-d.y, d.x} / d.magnitude() : Vec2{1, 0};
    const float w = l->radius.front();
    const Color lightSide = shade(bark.light, 0.95f * shadeFactor),
                darkSide = shade(bark.dark, shadeFactor);
    // The side turned to the upper left takes the light.
    const bool litAcross = across.x + across.y < 0;
    // For a twig running right, across points down and litAcross is false, so the light colour
    // goes to the first stop, on the upper side.
    p.strokeTapered(l->line, widths,
                    Paint::linear(a - across * w, a + across * w,
                                  Gradient{{{0, litAcross ? darkSide : lightSide},
                                            {1, litAcross ? lightSide : darkSide}}}));
  }
}

}  // namespace tarvik::art
