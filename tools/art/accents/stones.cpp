// Stones: a mountain-shaped stone, a pierced scholar's stone, a mossy boulder, river
// pebbles, stepping stones, a layered slab, a group of three and a veined river stone.
// Each is a relief of faces, strata, cracks and weathering over its outline.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "tools/art/accents/accent_parts.h"
#include "tools/art/paint/noise.h"
#include "tools/art/surfaces/materials.h"
#include "tools/art/surfaces/shadow.h"

namespace tarvik::art {

using tv::Color;
using tv::Vec2;

namespace {

// How a stone's surface is built up over its rounded relief.
struct StoneForm {
  float size = 1000;      // for the frequencies of its detail
  Vec2 centre{0, -300};   // where its faces lean away from
  float roundness = 120;  // how far in from the outline the surface turns to the front
  float faces = 0.5f;     // tilt of the flat faces it has split into
  float faceSize = 0.3f;  // their size, share of `size`
  float crags = 0.3f;     // depth of ridges and gullies
  float strata = 0;       // depth of the ledges between layers
  float layer = 0.06f;    // thickness of a layer, share of `size`
  float tilt = 0;         // of the layers, in degrees
  float cracks = 0.3f;    // depth of the cracks
  float pits = 0;         // weathered pits
  float vertical = 0;     // 0 .. 1: gullies running down (water-worn limestone)
  uint32_t seed = 1;
};

// Planes the stone has split along: each leans away from the middle, and the stone is
// everywhere the lowest of them, so they meet in ridges like a chipped block.
struct Cleavage {
  std::vector<std::pair<Vec2, float>> planes;  // direction of fall and steepness
};

Cleavage cleavage(int count, uint32_t seed) {
  Rng rng(seed * 2654435761u + 7u);
  Cleavage c;
  for (int i = 0; i < count; ++i) {
    const float a = (static_cast<float>(i) + rng.range(-0.35f, 0.35f)) * 2 * tv::kPi /
                    static_cast<float>(count);
    c.planes.push_back({{std::cos(a), std::sin(a) * 0.8f - 0.2f}, rng.range(0.35f, 0.9f)});
  }
  return c;
}

HeightField stoneHeight(const StoneForm& f) {
  const Cleavage planes = cleavage(11, f.seed);
  return [f, planes](Vec2 q) {
    const float s = f.size;
    const Vec2 k = q * (1.0f / s);
    float h = 0;
    if (f.faces > 0) {
      float low = 1e9f;
      const Vec2 warp{fbm(k * 2.0f, f.seed + 9, 2), fbm(k * 2.0f + Vec2{3, 7}, f.seed + 9, 2)};
      const Vec2 kw = k - f.centre * (1.0f / s) + warp * 0.05f;
      for (size_t i = 0; i < planes.planes.size(); ++i) {
        const auto& [dir, steep] = planes.planes[i];
        const float offset = f.faceSize * (0.6f + 0.5f * static_cast<float>((i * 7) % 5) / 4.0f);
        low = std::min(low, offset - steep * tv::dot(kw, dir));
      }
      h += f.faces * s * 1.4f * low;
    }
    if (f.crags > 0) {
      const Vec2 c{k.x * (1.0f + 2.0f * f.vertical), k.y / (1.0f + 3.0f * f.vertical)};
      const float ridge = 1.0f - std::fabs(fbm(c * 5.0f, f.seed + 1, 4));
      h += f.crags * s * 0.05f * (ridge * ridge - 0.5f);
    }
    if (f.strata > 0) {
      const float a = f.tilt * tv::kDeg2Rad;
      const float along = -k.x * std::sin(a) + k.y * std::cos(a);
      const float t = along / f.layer + 0.8f * fbm(k * 3.0f, f.seed + 2, 2);
      const float frac = t - std::floor(t);
      // Each layer is a ledge: its face tilts up to the light down most of its height, then
      // an undercut turned down into shadow meets the layer below.
      const float depth = 0.4f + 0.9f * hash2(static_cast<int>(std::floor(t)), 0, f.seed + 3);
      h += f.strata * s * 0.012f * depth * (frac < 0.72f ? frac / 0.72f : (1.0f - frac) / 0.28f);
    }
    if (f.cracks > 0) {
      // Cracks along the zero lines of a smooth noise: long, wandering, few.
      const float n = fbm(k * 2.2f, f.seed + 4, 4);
      const float line = std::clamp(1.0f - std::fabs(n) / 0.025f, 0.0f, 1.0f);
      const float where = std::clamp(fbm(k * 1.5f, f.seed + 5, 2) * 3.0f + 0.3f, 0.0f, 1.0f);
      h -= f.cracks * s * 0.012f * line * where;
    }
    h += s * 0.004f * fbm(k * 45.0f, f.seed + 7, 2);  // the grain of the stone
    if (f.pits > 0) {
      const CellDistance cd = cellNoise(k * 26.0f, f.seed + 6);
      if ((cd.cell & 3) == 0)
        h -= f.pits * s * 0.008f * std::clamp(1.0f - cd.nearest / 0.3f, 0.0f, 1.0f);
    }
    return h;
  };
}

// A rough outline through `corners`: each edge broken into small steps pushed in and out,
// points on the ground kept on it.
Polygon roughOutline(const Polygon& corners, float roughness, uint32_t seed) {
  Polygon out;
  const size_t n = corners.size();
  for (size_t i = 0; i < n; ++i) {
    const Vec2 a = corners[i], b = corners[(i + 1) % n];
    const Vec2 d = b - a;
    const float len = d.magnitude();
    const int steps = std::max(2, static_cast<int>(len / 14.0f));
    const Vec2 nrm = len > 0 ? Vec2{d.y / len, -d.x / len} : Vec2{0, 0};
    for (int k = 0; k < steps; ++k) {
      const float t = static_cast<float>(k) / static_cast<float>(steps);
      Vec2 q = a + d * t;
      const float bump = fbm({q.x * 0.012f, q.y * 0.012f}, seed, 4) * roughness;
      const float ends = std::sin(tv::kPi * t);  // corners stay where they are
      q = q + nrm * (bump * (0.3f + 0.7f * ends));
      if (a.y >= -1 && b.y >= -1) q.y = 0;
      out.push_back({q.x, std::min(0.0f, q.y)});
    }
  }
  return out;
}

// Darkness where the stone meets the ground.
void groundShade(Painter& p, const Path& outline, float width, float depth) {
  p.save();
  p.clip(outline);
  p.fill(Path().addRect(-width, -depth, 2 * width, depth),
         Paint::linear({0, -depth}, {0, 0},
                       Gradient{{{0, Color::clear()}, {1, Color{0.05f, 0.04f, 0.03f, 0.55f}}}}));
  p.restore();
}

void drawForm(Painter& p, const Path& outline, const StoneForm& f, const StoneLook& look,
              FillRule rule = FillRule::unite) {
  fillRelief(p, outline, f.roundness, stone(look, f.size), stoneHeight(f), rule);
}

StoneLook look(unsigned base, unsigned dark, unsigned light, uint32_t seed, float speckle = 0.3f) {
  StoneLook l;
  l.base = hex(base);
  l.dark = hex(dark);
  l.light = hex(light);
  l.speckle = speckle;
  l.seed = seed;
  return l;
}

// A stone of three peaks, layered on the slant, like a mountain range seen from afar.
void mountainRock(Painter& p, uint32_t seed) {
  const Polygon corners{{-500, 0},    {-470, -150}, {-380, -260}, {-300, -300}, {-220, -420},
                        {-150, -470}, {-90, -560},  {-30, -610},  {40, -560},   {90, -470},
                        {160, -430},  {230, -480},  {290, -440},  {350, -330},  {420, -250},
                        {480, -120},  {500, 0}};
  const Path outline = Path().addPolygon(roughOutline(corners, 22, seed));
  StoneForm f;
  f.roundness = 90;
  f.faces = 0.7f;
  f.faceSize = 0.22f;
  f.centre = {0, -280};
  f.crags = 0.6f;
  f.strata = 1.0f;
  f.layer = 0.05f;
  f.tilt = -18;
  f.cracks = 0.4f;
  f.pits = 0.3f;
  f.seed = seed;
  StoneLook l = look(0x7c7870, 0x3a3632, 0xb4aea2, seed, 0.2f);
  l.lichen = 0.25f;
  drawForm(p, outline, f, l);
  groundShade(p, outline, 520, 60);
}

// A tall limestone worn into gullies and pierced right through in places.
void scholarStone(Painter& p, uint32_t seed) {
  const Polygon corners{{-190, 0},    {-230, -120}, {-180, -260}, {-240, -420}, {-210, -560},
                        {-250, -700}, {-170, -840}, {-190, -930}, {-90, -1000}, {10, -960},
                        {80, -1000},  {170, -900},  {140, -780},  {210, -650},  {160, -500},
                        {230, -380},  {170, -220},  {210, -90},   {170, 0}};
  Path outline = Path().addPolygon(roughOutline(corners, 26, seed));
  // Holes: contours running the other way round.
  for (const auto& [c, r] : {std::pair{Vec2{-60, -780}, 48.0f}, std::pair{Vec2{60, -560}, 36.0f},
                             std::pair{Vec2{-40, -330}, 30.0f}}) {
    Polygon hole;
    for (int i = 23; i >= 0; --i) {
      const float a = 2 * tv::kPi * static_cast<float>(i) / 24;
      const float w = 1.0f + 0.18f * std::sin(3 * a + c.x);
      hole.push_back({c.x + r * 1.3f * w * std::cos(a), c.y + r * w * std::sin(a)});
    }
    outline.addPolygon(hole);
  }
  StoneForm f;
  f.roundness = 110;
  f.faces = 0.3f;
  f.faceSize = 0.2f;
  f.centre = {0, -500};
  f.crags = 1.0f;
  f.vertical = 1.0f;
  f.cracks = 0.2f;
  f.pits = 1.0f;
  f.seed = seed;
  drawForm(p, outline, f, look(0x55575a, 0x1e1f22, 0x8e9296, seed, 0.05f), FillRule::nonZero);
  groundShade(p, outline, 260, 50);
}

// A rounded granite boulder with moss over its top.
void mossyBoulder(Painter& p, uint32_t seed) {
  const Polygon corners{{-470, 0},    {-505, -110}, {-490, -230}, {-400, -330}, {-330, -360},
                        {-230, -470}, {-90, -520},  {40, -500},   {130, -440},  {250, -430},
                        {370, -360},  {450, -250},  {495, -120},  {470, 0}};
  const Path outline = Path().addPolygon(roughOutline(corners, 18, seed));
  StoneForm f;
  f.roundness = 200;
  f.faces = 0.25f;
  f.faceSize = 0.4f;
  f.centre = {0, -230};
  f.crags = 0.25f;
  f.cracks = 0.5f;
  f.pits = 0.2f;
  f.seed = seed;
  StoneLook l = look(0x8c8a84, 0x45433f, 0xc8c4ba, seed, 0.7f);
  l.moss = 0.75f;
  drawForm(p, outline, f, l);
  groundShade(p, outline, 520, 70);
}

// One smooth, water-worn pebble.
void pebble(Painter& p, Vec2 c, float rx, float ry, float turn, const StoneLook& l, Rng& rng) {
  Polygon pts;
  const float phase = rng.range(0, 6.28f), wob = rng.range(0.03f, 0.08f);
  for (int i = 0; i < 40; ++i) {
    const float a = 2 * tv::kPi * static_cast<float>(i) / 40;
    const float r = 1 + wob * std::sin(2 * a + phase) + 0.4f * wob * std::sin(3 * a - phase);
    const float x = rx * r * std::cos(a), y = ry * r * std::sin(a);
    const float cs = std::cos(turn), sn = std::sin(turn);
    pts.push_back({c.x + x * cs - y * sn, c.y + x * sn + y * cs});
  }
  const Path path = Path().addPolygon(pts);
  fillRelief(p, path, std::min(rx, ry) * 0.95f, [&](const ReliefPoint& r) {
    const Color body = stone(l, 600)(r);
    // Polished by the river: a soft sheen on top.
    return mix(body, lit(body, r.normal, 0.5f), 0.6f);
  });
}

// A handful of river pebbles of different stones.
void riverPebbles(Painter& p, uint32_t seed) {
  Rng rng(seed);
  struct P {
    Vec2 c;
    float rx, ry, turn;
    unsigned base, dark, light;
  };
  const P ps[] = {
      {{-330, -95}, 150, 95, 0.1f, 0x8a8680, 0x4a4642, 0xc0bcb4},
      {{-80, -120}, 130, 120, -0.3f, 0xe6e0d4, 0xb0a898, 0xfaf6ee},
      {{170, -80}, 170, 80, 0.05f, 0x5a4a40, 0x2e2420, 0x8a7668},
      {{390, -70}, 100, 70, 0.4f, 0xa05a3a, 0x5a2e1e, 0xd08a62},
      {{-190, -45}, 90, 45, -0.1f, 0x3e4044, 0x1a1c1e, 0x6e7278},
      {{40, -40}, 80, 40, 0.2f, 0xc8b89a, 0x8a7a60, 0xe8dcc4},
      {{280, -35}, 70, 35, -0.2f, 0x70787a, 0x3a4042, 0xa8b0b2},
  };
  for (const P& q : ps) {
    StoneLook l = look(q.base, q.dark, q.light, seed + static_cast<uint32_t>(q.rx), 0.4f);
    pebble(p, q.c, q.rx, q.ry, q.turn, l, rng);
  }
}

// Flat stones leading away in a curve, each showing its thickness.
void steppingStones(Painter& p, uint32_t seed) {
  Rng rng(seed);
  const StoneLook l = look(0x8e887c, 0x4a463e, 0xc2bcae, seed, 0.35f);
  for (int i = 3; i >= 0; --i) {
    const float f = static_cast<float>(i) / 3;
    const Vec2 c{-360 + 680 * f + (i % 2 == 0 ? -30.0f : 40.0f), -60 - 280 * (1 - f)};
    const float rx = 200 - 70 * (1 - f) + rng.range(-12, 12), ry = rx * 0.36f;
    const float thick = ry * 0.5f;
    Polygon top;
    const float phase = rng.range(0, 6.28f);
    for (int k = 0; k < 36; ++k) {
      const float a = 2 * tv::kPi * static_cast<float>(k) / 36;
      const float r = 1 + 0.08f * std::sin(2 * a + phase) + 0.05f * std::sin(5 * a + phase);
      top.push_back({c.x + rx * r * std::cos(a), c.y + ry * r * std::sin(a)});
    }
    // The side: the top's outline pushed down, its front half showing.
    Polygon side = top;
    for (Vec2& q : side) q.y += thick;
    Path body = Path().addPolygon(side).addPolygon(top);
    for (size_t k = 0; k < 18; ++k) {
      body.addPolygon({top[k], top[k + 1], side[k + 1], side[k]});
    }
    StoneForm sf;
    sf.size = 500;
    sf.roundness = 30;
    sf.faces = 0.1f;
    sf.crags = 0.3f;
    sf.cracks = 0.3f;
    sf.seed = seed + static_cast<uint32_t>(i);
    fillRelief(p, body, 20, [&](const ReliefPoint& r) { return shade(stone(l, 500)(r), 0.55f); });
    StoneLook topLook = l;
    topLook.lichen = 0.2f;
    fillRelief(p, Path().addPolygon(top), ry * 0.5f, stone(topLook, 500), stoneHeight(sf));
  }
}

// A wide slab of layered stone.
void slabStone(Painter& p, uint32_t seed) {
  const Polygon corners{{-500, 0},    {-490, -90}, {-430, -170}, {-300, -210},
                        {-120, -250}, {40, -300},  {160, -330},  {300, -300},
                        {420, -230},  {490, -140}, {500, 0}};
  const Path outline = Path().addPolygon(roughOutline(corners, 14, seed));
  StoneForm f;
  f.roundness = 70;
  f.faces = 0.3f;
  f.faceSize = 0.35f;
  f.centre = {0, -150};
  f.crags = 0.3f;
  f.strata = 1.8f;
  f.layer = 0.05f;
  f.tilt = 4;
  f.cracks = 0.5f;
  f.seed = seed;
  StoneLook slate = look(0x5e625e, 0x2a2c2a, 0x9aa09a, seed, 0.1f);
  slate.lichen = 0.35f;
  drawForm(p, outline, f, slate);
  groundShade(p, outline, 520, 50);
}

// Three stones set as one group: a tall main stone, a lower one and a small one in front.
void rockGroup(Painter& p, uint32_t seed) {
  StoneLook l = look(0x6e6a64, 0x33302c, 0xaaa49a, seed, 0.25f);
  l.lichen = 0.3f;
  StoneForm f;
  f.roundness = 80;
  f.faces = 0.8f;
  f.faceSize = 0.25f;
  f.crags = 0.5f;
  f.strata = 0.6f;
  f.tilt = 70;
  f.layer = 0.07f;
  f.cracks = 0.4f;
  f.seed = seed;
  const Polygon tall{{-460, 0},    {-480, -200}, {-420, -420}, {-360, -600}, {-280, -720},
                     {-210, -690}, {-170, -560}, {-120, -380}, {-110, -180}, {-90, 0}};
  const Polygon low{{-40, 0},    {-60, -120}, {20, -250}, {140, -330},
                    {260, -300}, {380, -210}, {460, -90}, {470, 0}};
  const Polygon small{{-260, 0}, {-250, -80}, {-170, -150}, {-60, -140}, {20, -70}, {30, 0}};
  const Path tallPath = Path().addPolygon(roughOutline(tall, 18, seed));
  const Path lowPath = Path().addPolygon(roughOutline(low, 16, seed + 1));
  const Path smallPath = Path().addPolygon(roughOutline(small, 12, seed + 2));
  f.size = 720;
  f.centre = {-290, -360};
  drawForm(p, tallPath, f, l);
  groundShade(p, tallPath, 520, 50);
  f.seed = seed + 1;
  f.tilt = -20;
  f.size = 520;
  f.centre = {210, -160};
  drawForm(p, lowPath, f, l);
  groundShade(p, lowPath, 520, 45);
  castShadow(p, smallPath, {30, -10}, 40, 0.5f);
  f.seed = seed + 2;
  f.roundness = 60;
  f.size = 320;
  f.centre = {-110, -70};
  drawForm(p, smallPath, f, l);
  groundShade(p, smallPath, 520, 35);
}

// A dark, water-smoothed standing stone, white quartz running down its face like a fall
// of water.
void veinedStone(Painter& p, uint32_t seed) {
  const Polygon corners{{-300, 0},    {-335, -190}, {-320, -430}, {-260, -640},
                        {-160, -790}, {-30, -860},  {110, -835},  {220, -720},
                        {295, -520},  {325, -280},  {300, 0}};
  const Path outline = Path().addPolygon(roughOutline(corners, 12, seed));
  StoneForm f;
  f.roundness = 230;
  f.centre = {0, -420};
  f.faces = 0.15f;
  f.faceSize = 0.5f;
  f.crags = 0.25f;
  f.vertical = 0.6f;
  f.cracks = 0;
  f.pits = 0.3f;
  f.seed = seed;
  const StoneLook dark = look(0x36373a, 0x141518, 0x5e6064, seed, 0.15f);
  const Surface body = stone(dark, 1000);
  fillRelief(
      p, outline, f.roundness,
      [&](const ReliefPoint& r) {
        const Vec2 k = r.q * 0.001f;
        // The fall: a broad vein down the middle that splits, and a thin one across.
        const float wander = 0.05f * fbm({k.y * 3.0f, 0.5f}, seed + 1, 3);
        const float centre = -0.02f + wander + 0.03f * std::sin(k.y * 9.0f);
        const float width = 0.035f + 0.03f * std::max(0.0f, -k.y - 0.3f);
        float vein = std::clamp(1.0f - std::fabs(k.x - centre) / width, 0.0f, 1.0f);
        const float branch = std::fabs(k.x - centre - 0.12f * std::max(0.0f, k.y + 0.45f) - 0.02f);
        // The split opens gradually instead of starting on a level edge.
        const float split = std::clamp((k.y + 0.45f) / 0.08f, 0.0f, 1.0f);
        vein =
            std::max(vein, split * std::clamp(1.0f - branch / (0.02f * split + 1e-4f), 0.0f, 1.0f));
        // The thin one runs on the slant and wanders, thinning out before the right edge.
        const float across = std::fabs(k.y + 0.6f + 0.2f * k.x + 0.025f * std::sin(k.x * 14.0f) +
                                       0.04f * fbm(k * 4.0f, seed + 2, 2));
        const float thin = 0.006f + 0.01f * std::clamp(0.25f - k.x * 1.5f, 0.0f, 1.0f);
        vein = std::max(vein, std::clamp(1.0f - across / thin, 0.0f, 1.0f));
        const Color base = body(r);
        const Color quartz = lit(mix(hex(0xe4e0d8), hex(0xf8f6f0), 0.5f), r.normal, 0.35f);
        return mix(base, quartz, vein * vein * (3 - 2 * vein));
      },
      stoneHeight(f));
  groundShade(p, outline, 520, 60);
}

}  // namespace

void drawStone(Painter& p, const AccentDesign& d) {
  switch (d.kind) {
    case AccentKind::mountainRock:
      mountainRock(p, d.seed);
      break;
    case AccentKind::scholarStone:
      scholarStone(p, d.seed);
      break;
    case AccentKind::mossyBoulder:
      mossyBoulder(p, d.seed);
      break;
    case AccentKind::riverPebbles:
      riverPebbles(p, d.seed);
      break;
    case AccentKind::steppingStones:
      steppingStones(p, d.seed);
      break;
    case AccentKind::slabStone:
      slabStone(p, d.seed);
      break;
    case AccentKind::rockGroup:
      rockGroup(p, d.seed);
      break;
    case AccentKind::veinedStone:
      veinedStone(p, d.seed);
      break;
    default:
      break;
  }
}

}  // namespace tarvik::art
