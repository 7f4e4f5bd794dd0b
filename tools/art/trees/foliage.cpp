/*
 * Paints foliage as a heap of flattened domes covered in small leaf, needle or flower marks.
 * foliageLook supplies the colours and sizes that both drawing functions work from. drawPad lays
 * out the clumps, fills a dark core, scatters marks over them, gives each mark the light of the
 * dome under it and paints from dark to light. drawBlossomsAlong scatters the same flowers along
 * the segments of a limb instead. Both seed their own random generator, so adding or moving a
 * random draw changes everything drawn after it.
 */
#include "tools/art/trees/foliage.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/art/paint/noise.h"
#include "tools/art/surfaces/light.h"

namespace tarvik::art {

using tv::Color;
using tv::Vec2;

FoliageLook foliageLook(Foliage f, Color flower) {
  FoliageLook l;
  switch (f) {
    case Foliage::pine:
      l = {hex(0x16301a), hex(0x2c5428), hex(0x4f7f3a), hex(0x8cb55a), {}, {}, 26, 0};
      break;
    case Foliage::juniper:
      l = {hex(0x153428), hex(0x285c44), hex(0x468a5e), hex(0x88bd88), {}, {}, 11, 0};
      break;
    case Foliage::maple:
      l = {hex(0x24481a), hex(0x447d26), hex(0x70ad38), hex(0xa9d86a), {}, {}, 17, 0};
      break;
    case Foliage::mapleAutumn:
      l = {hex(0x5a0c0c), hex(0x9e2216), hex(0xd44a24), hex(0xf39a42), {}, {}, 17, 0};
      break;
    case Foliage::autumnGold:
      l = {hex(0x7a4a0e), hex(0xc07e16), hex(0xe6b232), hex(0xfae38a), {}, {}, 15, 0};
      break;
    case Foliage::blossom:
      l = {hex(0x2f4a22),
           hex(0x4f6e34),
           hex(0x6e8c48),
           hex(0x9ab46a),
           hex(0xf6bccd),
           hex(0xc8587a),
           12,
           0.78f};
      break;
    case Foliage::plum:
      l = {hex(0x2f4a22),
           hex(0x4f6e34),
           hex(0x6e8c48),
           hex(0x9ab46a),
           hex(0xfff2f2),
           hex(0xd05a6a),
           12,
           1.0f};
      break;
    case Foliage::azalea:
      l = {hex(0x1e3a18),
           hex(0x35602a),
           hex(0x55843a),
           hex(0x86b060),
           hex(0xe8408a),
           hex(0x9a1a50),
           13,
           0.5f};
      break;
    case Foliage::elm:
      l = {hex(0x2a5018), hex(0x4f8a28), hex(0x86be44), hex(0xc2e27e), {}, {}, 14, 0};
      break;
    case Foliage::winter:
      l = {hex(0x3a2a22), hex(0x5a4436), hex(0x7a6250), hex(0x9a8470), {}, {}, 8, 0};
      break;
  }
  // A caller's colour replaces the species' own, and its dark partner is derived so the two stay
  // matched. flowerShare is left alone, so a colour given to a species with share 0 still puts no
  // flowers on its pads.
  if (flower.a > 0) {
    l.flower = flower;
    l.flowerDark = shade(flower, 0.6f);
  }
  return l;
}

namespace {

// r is the half-width; the half-height is r * kFlat.
struct Clump {
  Vec2 c;
  float r;
};

// Clumps are ellipses this much flatter than wide.
constexpr float kFlat = 0.72f;

// Colour ramp from shadow to highlight.
Color tone(const FoliageLook& l, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  // Each band is rescaled to 0 .. 1 and starts on the colour where the last one ended, so the ramp
  // has no jumps. For example, t = 0.625 gives (0.625 - 0.45) / 0.35 = 0.5, halfway from mid to
  // light.
  if (t < 0.45f) return mix(l.dark, l.mid, t / 0.45f);
  if (t < 0.8f) return mix(l.mid, l.light, (t - 0.45f) / 0.35f);
  return mix(l.light, l.highlight, (t - 0.8f) / 0.2f);
}

// A tuft of pine needles fanning out from its shoot, broad enough to stay crisp when the
// picture is reduced.
Path needleTuft(float len) {
  Path path;
  const int n = 7;
  for (int i = 0; i < n; ++i) {
    // Seven needles from -62 to 62 degrees, with 0 pointing up because y grows downwards. The
    // middle one has the full length; the outermost are about 0.84 of it.
    const float a = (-62.0f + 124.0f * static_cast<float>(i) / (n - 1)) * tv::kDeg2Rad;
    const Vec2 dir{std::sin(a), -std::cos(a)};
    const Vec2 side{-dir.y, dir.x};
    const float l = len * (0.7f + 0.3f * std::cos(a));
    path.addPolygon({side * (len * 0.1f), dir * (l * 0.55f) + side * (len * 0.05f), dir * l,
                     dir * (l * 0.55f) - side * (len * 0.05f), side * (-len * 0.1f)});
  }
  return path.addCircle({0, 0}, len * 0.14f);
}

// The circles overlap into one lobed blot, about 1.6 s wide.
Path scaleSpray(float s) {
  Path path;
  path.addCircle({0, 0}, s * 0.5f)
      .addCircle({s * 0.45f, -s * 0.2f}, s * 0.38f)
      .addCircle({-s * 0.42f, -s * 0.25f}, s * 0.36f)
      .addCircle({0, -s * 0.5f}, s * 0.33f);
  return path;
}

Path mapleLeaf(float s) {
  Path path;
  const int lobes = 5;
  Polygon pts;
  for (int i = 0; i < lobes * 2; ++i) {
    // Ten points 36 degrees apart, starting straight up. Even ones are lobe tips at 0.55 s and odd
    // ones the notches at 0.22 s; the top lobe is a tenth longer.
    const float a = (-90.0f + 180.0f * static_cast<float>(i) / lobes) * tv::kDeg2Rad;
    const float r = (i % 2 == 0 ? 0.55f : 0.22f) * s * (i == 0 ? 1.1f : 1.0f);
    pts.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return path.addPolygon(pts);
}

// A curve reaches only half-way to its control point, so the leaf is s long but 0.42 s wide.
Path smallLeaf(float s) {
  Path path;
  path.moveTo({0, -s * 0.5f})
      .quadTo({s * 0.42f, 0}, {0, s * 0.5f})
      .quadTo({-s * 0.42f, 0}, {0, -s * 0.5f})
      .close();
  return path;
}

Path flowerShape(float s, int petals) {
  Path path;
  for (int i = 0; i < petals; ++i) {
    const float a = (static_cast<float>(i) * 360.0f / petals - 90.0f) * tv::kDeg2Rad;
    path.addCircle({std::cos(a) * s * 0.3f, std::sin(a) * s * 0.3f}, s * 0.26f);
  }
  return path;
}

void drawFlower(Painter& p, Vec2 at, float s, float light, float angle, const FoliageLook& look) {
  p.save();
  p.translate(at.x, at.y);
  p.rotate(angle);
  // Even with no light a petal keeps 35% of the flower colour, so shaded flowers do not sink into
  // flowerDark.
  const Color petal = mix(look.flowerDark, look.flower, 0.35f + 0.65f * light);
  p.fill(flowerShape(s, 5), petal);
  p.fill(Path().addCircle({0, 0}, s * 0.13f), mix(look.flowerDark, hex(0xf2d060), 0.55f));
  p.restore();
}

}  // namespace

void drawPad(Painter& p, const Pad& pad, Foliage kind, const FoliageLook& look, float treeScale) {
  Rng rng(pad.seed);
  const float s = treeScale / 1000.0f;
  const float leaf = look.leafSize * s;
  // Clumps: a row of overlapping flattened masses, domed on top, flatter underneath.
  std::vector<Clump> clumps;
  const float w = pad.width, h = pad.height;
  // At least two clumps, since the spacing below divides by n - 1. A pad 200 wide and 84 high gets
  // 200 / 42, cut down to 4.
  const int n = std::max(2, static_cast<int>(w / (h * 0.5f)));
  for (int i = 0; i < n; ++i) {
    const float f = static_cast<float>(i) / static_cast<float>(n - 1);
    // The row is inset by about one end clump's radius on each side, so the mass stays near the
    // pad's width.
    const float x = (f - 0.5f) * (w - h * 0.7f);
    const float dome = std::sqrt(std::max(0.0f, 1.0f - 4.0f * (f - 0.5f) * (f - 0.5f)));
    // Before the random factor, the radius grows from 0.36 h at the ends to 0.52 h in the middle.
    // The centre is then placed so that end clumps rest on the pad's bottom edge, while the middle
    // is lifted by 0.18 h.
    const float r = h * (0.36f + 0.16f * dome) * rng.range(0.85f, 1.15f);
    clumps.push_back(
        {pad.centre + Vec2{x + rng.range(-0.1f, 0.1f) * h, h * 0.5f - r * kFlat - dome * h * 0.18f},
         r});
  }
  // Smaller clumps sit on top of the row and break up its outline. Only the first n are picked
  // from, so they never stack on each other. The reference must not be read after push_back, which
  // may move the vector's storage.
  for (int i = 0; i < n / 2 + 1; ++i) {
    const Clump& a = clumps[static_cast<size_t>(rng.integer(0, n - 1))];
    clumps.push_back({a.c + Vec2{rng.range(-0.5f, 0.5f) * a.r, -a.r * rng.range(0.25f, 0.5f)},
                      a.r * rng.range(0.6f, 0.8f)});
  }
  const float depthShade = pad.behind ? 0.78f : 1.0f;
  const float top = pad.centre.y - h * 0.5f;

  // The pad's mass as overlapping domes, one over each clump: each leaf takes the light of
  // the dome it sits on.
  struct Dome {
    Normal normal;
    float inside;  // 0 at the mass's edge .. 1 at a dome's top
  };
  // Finds the highest dome over a point; a point outside them all gets a normal facing the viewer
  // and inside 0.
  const auto domeAt = [&clumps](Vec2 q) {
    Dome best{{0, 0, 1}, 0};
    float highest = -1;
    for (const Clump& c : clumps) {
      const float dx = (q.x - c.c.x) / c.r, dy = (q.y - c.c.y) / (c.r * kFlat);
      const float d2 = dx * dx + dy * dy;
      if (d2 >= 1) continue;
      const float z = std::sqrt(1 - d2);
      // Heights are compared in drawing units, not as shares of a dome: z 0.6 on a radius of 50
      // gives 30 and hides z 0.8 on a radius of 30, which gives 24.
      if (z * c.r <= highest) continue;
      highest = z * c.r;
      best = {normalize(dx, dy * kFlat, z), z};
    }
    return best;
  };
  // The shaded inside of the mass, a little smaller than it, shows dark between the leaves.
  Path inner;
  for (const Clump& c : clumps) inner.addEllipse(c.c, c.r * 0.6f, c.r * kFlat * 0.55f);
  p.fill(inner, Paint::function([&](Vec2 q) {
           return shade(tone(look, 0.25f * facingLight(domeAt(q).normal)), depthShade * 0.62f);
         }));

  struct Mark {
    Vec2 at;
    float light;
    float angle;   // -1 .. 1, the spread of its turn
    float facing;  // degrees from up: the way out of its clump
    bool flower;
  };
  float area = 0;
  for (const Clump& c : clumps) area += tv::kPi * c.r * c.r * kFlat;
  // Overlaps are counted twice in the area, which only makes the cover denser. An area of 19600
  // with leaf 14 gives about 340 marks; the limits keep tiny pads covered and bound the work on
  // large ones.
  const int count = std::clamp(static_cast<int>(area / (leaf * leaf) * 3.4f), 40, 6000);
  std::vector<Mark> marks;
  marks.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    // Clumps are picked evenly whatever their size, so the small upper ones are covered more
    // densely.
    const Clump& c =
        clumps[static_cast<size_t>(rng.integer(0, static_cast<int>(clumps.size()) - 1))];
    const float a = rng.range(0, 2 * tv::kPi);
    // The square root spreads marks evenly over the ellipse; without it they would crowd at the
    // centre. The factor 1.02 lets a few poke just past the edge.
    const float rr = 1.02f * std::sqrt(rng.uniform());
    const Vec2 at = c.c + Vec2{std::cos(a) * rr * c.r, std::sin(a) * rr * c.r * kFlat};
    const Dome rp = domeAt(at);
    // 1 at the pad's top and 0 at its bottom.
    const float height = std::clamp(1.0f - (at.y - top) / h, 0.0f, 1.0f);
    // Light on the mass, and darker deep inside it, where less light reaches.
    const float light =
        std::clamp(0.08f + 0.85f * facingLight(rp.normal) * (0.55f + 0.45f * height) +
                       0.25f * (1.0f - rp.inside) * height + rng.range(-0.12f, 0.12f),
                   0.0f, 1.0f);
    // Flowers are likelier higher up: a share of 0.5 gives a chance of 0.275 at the bottom and
    // 0.575 at the top.
    const bool flower =
        look.flowerShare > 0 && rng.chance(look.flowerShare * (0.55f + 0.6f * height));
    // Leaves and needles point out of their clump, up on its top and down beneath it.
    const float facing = std::atan2(std::cos(a), -std::sin(a) * kFlat) / tv::kDeg2Rad;
    // Scaling by rr leaves marks near a clump's centre almost upright and turns those at its rim
    // fully outwards.
    marks.push_back({at, light, rng.range(-1.0f, 1.0f), facing * rr, flower});
  }
  // Shadowed marks first, lit ones over them: the lit top reads clearly, and the pad's edge
  // is made of leaves all round.
  std::sort(marks.begin(), marks.end(),
            [](const Mark& a, const Mark& b) { return a.light < b.light; });

  // One outline of each kind serves the whole pad, since its leaves share one size; the transform
  // places and turns each.
  const Path tuft = needleTuft(leaf);
  const Path spray = scaleSpray(leaf);
  const Path maple = mapleLeaf(leaf * 1.1f);
  const Path small = smallLeaf(leaf);
  for (const Mark& m : marks) {
    if (m.flower) {
      // Five petals repeat every 72 degrees, so a turn of up to 36 either way covers every
      // distinct pose. The same random value also sets the size, from 1.05 to 1.55 leaves.
      drawFlower(p, m.at, leaf * (1.3f + 0.25f * m.angle), m.light * depthShade, m.angle * 36,
                 look);
      continue;
    }
    const Color col = shade(tone(look, m.light), depthShade);
    p.save();
    p.translate(m.at.x, m.at.y);
    switch (kind) {
      case Foliage::pine:
        // Each tuft: its shaded underside, then its lit needles a little up and in.
        p.rotate(m.facing + m.angle * 25);
        p.fill(tuft, shade(col, 0.62f));
        // This shift follows the tuft's turned axes, and comes before the scaling so that it is
        // measured in full leaf sizes.
        p.translate(-leaf * 0.06f, -leaf * 0.1f);
        p.scale(0.78f);
        p.fill(tuft, col);
        break;
      case Foliage::juniper:
        p.rotate(m.angle * 180);
        p.fill(spray, col);
        break;
      case Foliage::maple:
      case Foliage::mapleAutumn:
        p.rotate(m.facing * 0.6f + m.angle * 30);
        p.fill(maple, col);
        break;
      default:
        // These leaves have no outward direction, so any turn will do.
        p.rotate(m.angle * 180);
        p.fill(small, col);
        break;
    }
    p.restore();
  }
}

void drawBlossomsAlong(Painter& p, const Limb& limb, const FoliageLook& look, float treeScale,
                       uint32_t seed) {
  // A segment needs two points, and the loop expects one radius for each point of the line.
  if (look.flower.a <= 0 || limb.line.size() < 2) return;
  Rng rng(seed);
  const float s = treeScale / 1000.0f;
  for (size_t i = 1; i < limb.line.size(); ++i) {
    const Vec2 a = limb.line[i - 1], b = limb.line[i];
    const float len = (b - a).magnitude();
    // At height 1000 a segment 24 long gets 1 or 2 flowers. The count is cut down to a whole
    // number, so a segment shorter than about 9 units gets none.
    const int count = static_cast<int>(len / (12.0f * s) * rng.range(0.5f, 1.3f));
    for (int k = 0; k < count; ++k) {
      // The scatter reaches a little beyond the limb's radius, so flowers also stand out from the
      // wood's outline.
      const Vec2 at =
          a + (b - a) * rng.uniform() +
          Vec2{rng.range(-1.0f, 1.0f), rng.range(-1.0f, 1.0f)} * (limb.radius[i] + 6 * s);
      drawFlower(p, at, look.leafSize * s * rng.range(1.4f, 2.0f), rng.range(0.4f, 1.0f),
                 rng.range(0, 72), look);
    }
  }
}

}  // namespace tarvik::art
