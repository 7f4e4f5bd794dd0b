// Ground cover: a cushion of moss, a heap of gravel, glazed mushrooms, a fern and a clump
// of mondo grass.
#include <algorithm>
#include <cmath>

#include "tools/art/accents/accent_parts.h"
#include "tools/art/accents/sculpt.h"
#include "tools/art/paint/noise.h"

namespace tarvik::art {

using tv::Color;
using tv::Vec2;

namespace {

// A mound of small rounded things (moss tufts, gravel): one relief whose height is a dome
// of its own over every cell of a jittered lattice, each cell its own colour.
struct Granules {
  float size;                  // of a granule
  float dome;                  // how high each one rises
  std::vector<Color> palette;  // picked per granule
  float gloss = 0.05f;
  float vary = 0.15f;  // brightness varying from granule to granule
  float gaps = 0.15f;  // brightness left in the gaps between them
  uint32_t seed = 1;
};

void granularMound(Painter& p, const Path& shape, float roundness, const Granules& g) {
  const float inv = 1.0f / g.size;
  fillRelief(
      p, shape, roundness,
      [&](const ReliefPoint& r) {
        const CellDistance cd = cellNoise(r.q * inv, g.seed);
        const Color base = g.palette[cd.cell % g.palette.size()];
        const float v = 1.0f + g.vary * (static_cast<float>((cd.cell >> 8) & 0xff) / 127.5f - 1.0f);
        // Dark in the gaps between the round granules.
        const float body = std::clamp((0.72f - cd.nearest) / 0.14f, 0.0f, 1.0f);
        return lit(shade(base, v * (g.gaps + (1.0f - g.gaps) * body)), r.normal, g.gloss);
      },
      [&](Vec2 q) {
        const CellDistance cd = cellNoise(q * inv, g.seed);
        const float d = std::min(1.0f, cd.nearest / 0.8f);
        return g.dome * g.size * std::sqrt(1.0f - d * d);
      });
}

// A low irregular mound: an outline of bumps over a flat foot.
Path moundShape(float half, float height, int bumps, uint32_t seed) {
  Rng rng(seed);
  Polygon pts{{half, 0}};
  for (int i = 1; i < bumps; ++i) {
    const float a = tv::kPi * static_cast<float>(i) / static_cast<float>(bumps);
    const float h = height * std::pow(std::sin(a), 0.8f) * rng.range(0.8f, 1.15f);
    pts.push_back({half * std::cos(a), -h});
  }
  pts.push_back({-half, 0});
  // The top runs smoothly over the bumps; the foot is cut level with the ground.
  Polygon top = smoothLine(pts, 10);
  for (Vec2& q : top) q.y = std::min(q.y, 0.0f);
  return Path().addPolygon(top);
}

// A cushion of moss, domed in several humps, with a few fruiting stalks.
void mossCushion(Painter& p, uint32_t seed) {
  const Path shape = moundShape(480, 330, 7, seed);
  Granules g{14, 0.8f, {hex(0x4a7a26), hex(0x5e8e2e), hex(0x3e6a20), hex(0x6e9a36), hex(0x557f2a)}};
  g.vary = 0.2f;
  g.gaps = 0.45f;
  g.seed = seed;
  granularMound(p, shape, 200, g);
  Rng rng(seed + 1);
  for (int i = 0; i < 26; ++i) {
    const float x = rng.range(-380, 380);
    const float top = -300 * std::pow(std::max(0.0f, 1.0f - (x / 480) * (x / 480)), 0.7f);
    const Vec2 foot{x, top + rng.range(30, 80)};
    const Vec2 tip = foot + Vec2{rng.range(-20, 20), -rng.range(40, 80)};
    p.stroke(Path().moveTo(foot).quadTo((foot + tip) * 0.5f + Vec2{8, 0}, tip), 4, hex(0x8a6a30));
    p.fill(Path().addEllipse(tip, 6, 9), hex(0xa87a34));
  }
}

// A heap of gravel, pale stones and dark, heaped in a low cone.
void gravelHeap(Painter& p, uint32_t seed) {
  const Path shape = smoothShape({{-500, 0},
                                  {-420, -60},
                                  {-260, -150},
                                  {-90, -215},
                                  {40, -230},
                                  {200, -180},
                                  {360, -100},
                                  {480, -30},
                                  {500, 0}});
  Granules g{22,
             0.9f,
             {hex(0xb8b2a6), hex(0x8e8a82), hex(0xd4cec2), hex(0x6e6a64), hex(0xa49a8a),
              hex(0xc8bca4), hex(0x7a7064)}};
  g.gloss = 0.25f;
  g.seed = seed;
  granularMound(p, shape, 160, g);
}

// One glazed mushroom: a stem and a domed cap.
void mushroom(Painter& p, Vec2 at, float height, float cap, const Glaze& top, const Glaze& stem,
              float lean) {
  const float sw = cap * 0.24f;
  clayPart(p,
           tube(smoothLine({at, at + Vec2{lean * 0.3f, -height * 0.5f}, at + Vec2{lean, -height}}),
                {sw * 2.4f, sw * 2.0f, sw * 1.7f}),
           stem, sw * 0.9f);
  const Vec2 c = at + Vec2{lean, -height};
  const Path capShape = Path()
                            .moveTo(c + Vec2{-cap, cap * 0.14f})
                            .cubicTo(c + Vec2{-cap, -cap * 0.8f}, c + Vec2{cap, -cap * 0.8f},
                                     c + Vec2{cap, cap * 0.14f})
                            .quadTo(c + Vec2{0, -cap * 0.02f}, c + Vec2{-cap, cap * 0.14f})
                            .close();
  clayPart(p, capShape, top, cap * 0.5f);
}

// A cluster of glazed mushrooms: one tall with two small at its foot, caps red and white.
void mushrooms(Painter& p, uint32_t seed) {
  const Glaze red = glossGlaze(0xc42a1e, 0x5a0a06, seed);
  const Glaze brown = glossGlaze(0x9a5a2e, 0x4a2410, seed + 1);
  const Glaze stem = glossGlaze(0xefe4cc, 0xa89a7a, seed + 2);
  const Glaze dots = glossGlaze(0xf8f4ea, 0xc8c0ae, seed + 3);
  mushroom(p, {-260, -75}, 260, 190, brown, stem, -40);
  mushroom(p, {60, -90}, 580, 300, red, stem, 30);
  Rng rng(seed);
  for (int i = 0; i < 9; ++i) {
    const float sx = rng.range(-0.7f, 0.7f);
    const float sy = -0.38f * (1 - sx * sx) - rng.range(0.0f, 0.12f);
    clayPart(p, Path().addEllipse({90 + sx * 300, -620 + sy * 300}, 26, 18), dots, 14, {}, 0.15f);
  }
  mushroom(p, {320, -60}, 180, 130, red, stem, 20);
  // A mossy patch at their foot.
  Granules g{12, 0.7f, {hex(0x4a7a26), hex(0x5e8e2e), hex(0x3e6a20), hex(0x6e9a36)}};
  g.gaps = 0.45f;
  g.seed = seed + 4;
  granularMound(p, moundShape(470, 110, 9, seed + 5), 50, g);
}

// A leaf of a plant: a blade along a curved midrib, lit from the upper left.
struct LeafLook {
  Color dark, light;
  float gloss = 0.25f;
};

void blade(Painter& p, const Polygon& rib, float width, const LeafLook& look) {
  const Polygon line = smoothLine(rib, 10);
  std::vector<float> widths;
  for (size_t i = 0; i < line.size(); ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(line.size() - 1);
    widths.push_back(width * std::pow(std::sin(tv::kPi * std::min(0.98f, 0.08f + t)), 0.6f) *
                     (1.0f - 0.6f * t));
  }
  fillRelief(p, tube(line, widths), width * 0.45f, [&](const ReliefPoint& r) {
    return lit(mix(look.dark, look.light, 0.35f + 0.5f * r.inside), r.normal, look.gloss);
  });
}

// A fern: arching fronds of paired leaflets from a low crown.
void fern(Painter& p, uint32_t seed) {
  Rng rng(seed);
  const LeafLook look{hex(0x2e5a1e), hex(0x7aa83e), 0.2f};
  const LeafLook back{hex(0x234616), hex(0x5a8a2e), 0.15f};
  struct Frond {
    float angle, length;
  };
  const Frond fronds[] = {{-62, 520}, {62, 530},  {-34, 600}, {34, 580},
                          {-8, 640},  {-80, 430}, {80, 420}};
  for (int pass = 0; pass < 2; ++pass) {
    for (size_t i = 0; i < std::size(fronds); ++i) {
      if ((i < 2 || i > 4) != (pass == 0)) continue;
      const Frond& f = fronds[i];
      const float a = f.angle * tv::kDeg2Rad;
      const Vec2 dir{std::sin(a), -std::cos(a)};
      // The rib arches out and droops at its tip.
      Polygon rib;
      for (int k = 0; k <= 12; ++k) {
        const float t = static_cast<float>(k) / 12;
        rib.push_back(dir * (f.length * t) + Vec2{0, f.length * 0.3f * t * t} + Vec2{0, -30});
      }
      const LeafLook& l = pass == 0 ? back : look;
      p.stroke(Path().addPolygon(rib), 8, shade(l.dark, 0.8f), 1, Blend::over, true);
      for (int k = 1; k < 12; ++k) {
        const float t = static_cast<float>(k) / 12;
        const Vec2 at = rib[static_cast<size_t>(k)];
        const Vec2 along = rib[static_cast<size_t>(k) + 1] - rib[static_cast<size_t>(k) - 1];
        const Vec2 side = Vec2{-along.y, along.x} / std::max(1.0f, along.magnitude());
        const float len = f.length * 0.2f * (1.0f - 0.75f * t) * rng.range(0.9f, 1.1f);
        for (float s : {-1.0f, 1.0f}) {
          const Vec2 tip = at + side * (s * len) + along * 0.25f + Vec2{0, len * 0.25f};
          blade(p, {at, (at + tip) * 0.5f + Vec2{0, -len * 0.08f}, tip}, len * 0.34f, l);
        }
      }
    }
  }
}

// A clump of mondo grass: fine dark blades arching out from the middle.
void mondoGrass(Painter& p, uint32_t seed) {
  Rng rng(seed);
  const LeafLook look{hex(0x1a3a1a), hex(0x4e7a3a), 0.35f};
  struct Blade {
    float angle, length, curl;
  };
  std::vector<Blade> blades;
  for (int i = 0; i < 46; ++i) {
    const float f = rng.range(-1.0f, 1.0f);
    blades.push_back(
        {f * 80.0f, rng.range(300, 560) * (1.0f - 0.35f * std::fabs(f)), rng.range(0.3f, 0.8f)});
  }
  // The outer ones first, so the middle ones stand in front.
  std::sort(blades.begin(), blades.end(),
            [](const Blade& a, const Blade& b) { return std::fabs(a.angle) > std::fabs(b.angle); });
  for (const Blade& b : blades) {
    const float a = b.angle * tv::kDeg2Rad;
    const Vec2 dir{std::sin(a), -std::cos(a)};
    const Vec2 foot{b.angle * 0.8f, 0};
    const Vec2 mid = foot + dir * (b.length * 0.55f);
    Vec2 tip = foot + dir * b.length + Vec2{dir.x * b.length * 0.4f, b.length * b.curl * 0.6f};
    tip.y = std::min(tip.y, -12.0f);
    blade(p, {foot, mid, tip}, 30, look);
  }
  // A few pale flower spikes.
  for (int i = 0; i < 4; ++i) {
    const float x = rng.range(-120, 120);
    const Vec2 foot{x, 0}, tip{x * 1.4f, -rng.range(300, 380)};
    p.stroke(Path().moveTo(foot).lineTo(tip), 6, hex(0x5a6a3a));
    for (int k = 0; k < 7; ++k) {
      const Vec2 at = tip + (foot - tip) * (static_cast<float>(k) * 0.06f);
      clayPart(p, Path().addCircle(at + Vec2{(k % 2 ? 8.0f : -8.0f), 0}, 11),
               glossGlaze(0xb8a0d8, 0x6a4a8a, seed + static_cast<uint32_t>(k)), 8, {}, 0.1f);
    }
  }
}

}  // namespace

void drawGroundCover(Painter& p, const AccentDesign& d) {
  switch (d.kind) {
    case AccentKind::mossCushion:
      mossCushion(p, d.seed);
      break;
    case AccentKind::gravelHeap:
      gravelHeap(p, d.seed);
      break;
    case AccentKind::mushrooms:
      mushrooms(p, d.seed);
      break;
    case AccentKind::fern:
      fern(p, d.seed);
      break;
    case AccentKind::mondoGrass:
      mondoGrass(p, d.seed);
      break;
    default:
      break;
  }
}

}  // namespace tarvik::art
