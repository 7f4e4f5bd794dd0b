// Ground cover: moss cushions, gravel, pebbles, stepping stones and mushrooms.
#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/art/accents/accent_parts.h"
#include "tools/art/paint/noise.h"
#include "tools/art/paint/shading.h"

namespace tarvik::art {

using tv::Color;
using tv::Vec2;

namespace {

// A smooth stone: an uneven ellipse with a soft highlight and a darker underside.
void stone(Painter& p, Vec2 c, float rx, float ry, Color base, Rng& rng, float gloss = 0.3f) {
  Polygon pts;
  const int n = 28;
  const float phase = rng.range(0, 6.28f);
  const float wob = rng.range(0.04f, 0.1f);
  for (int i = 0; i < n; ++i) {
    const float a = 2 * tv::kPi * static_cast<float>(i) / n;
    const float r = 1 + wob * std::sin(2 * a + phase) + 0.5f * wob * std::sin(3 * a - phase);
    pts.push_back({c.x + rx * r * std::cos(a), c.y + ry * r * std::sin(a)});
  }
  const Path path = Path().addPolygon(pts);
  p.fill(path, Paint::radial(c + Vec2{-rx * 0.35f, -ry * 0.4f}, rx * 1.5f, ry * 1.6f,
                             Gradient{{{0, mix(shade(base, 1.3f), Color::white(), gloss * 0.5f)},
                                       {0.45f, base},
                                       {1, shade(base, 0.45f)}}}));
}

Color pebbleColor(Rng& rng, int palette) {
  static const unsigned warm[] = {0x9a8f80, 0xb8ab96, 0x7a6e62, 0xd0c6b4, 0x6a625a, 0xa48a6e};
  static const unsigned cool[] = {0xe8e6e0, 0xcfcdc8, 0xb0b0ae, 0x8e8e8c, 0xf2f0ea, 0x6e6e6e};
  const unsigned* set = palette == 0 ? warm : cool;
  return shade(hex(set[rng.integer(0, 5)]), rng.range(0.9f, 1.1f));
}

void moss(Painter& p, const AccentDesign& d) {
  Rng rng(d.seed);
  // Three overlapping cushions.
  struct Dome {
    float x, rx, ry;
  };
  const Dome domes[] = {{-260, 270, 200}, {190, 320, 250}, {-20, 260, 300}};
  Path outline;
  for (const Dome& m : domes) {
    Polygon half;
    const int n = 60;
    for (int i = 0; i <= n; ++i) {
      const float a = tv::kPi * static_cast<float>(i) / n;
      const float bump = 1 + 0.05f * gradientNoise({a * 6.0f, m.x}, d.seed);
      half.push_back({m.x - m.rx * std::cos(a) * bump, -m.ry * std::sin(a) * bump});
    }
    outline.addPolygon(half);
  }
  p.fill(outline, hex(0x1a3410));
  const Color dark = d.variant == 1 ? hex(0x2c4c1a) : hex(0x22441a);
  const Color light = d.variant == 1 ? hex(0xaac464) : hex(0x88b24a);
  for (const Dome& m : domes) {
    const int marks = static_cast<int>(m.rx * m.ry / 60);
    for (int i = 0; i < marks; ++i) {
      const float a = rng.range(0, tv::kPi);
      const float r = std::sqrt(rng.uniform()) * 1.02f;
      const Vec2 at{m.x - m.rx * r * std::cos(a), -m.ry * r * std::sin(a)};
      const float nx = (at.x - m.x) / m.rx, ny = at.y / m.ry;
      const float dz = std::sqrt(std::max(0.0f, 1 - nx * nx - ny * ny));
      const float lit = std::clamp(
          0.15f + 0.65f * (-0.5f * nx - 0.6f * ny + 0.6f * dz) + rng.range(-0.15f, 0.15f), 0.0f,
          1.0f);
      const float s = rng.range(7, 12);
      p.fill(Path().addEllipse(at, s, s * 0.8f), mix(dark, light, lit));
    }
  }
  if (d.variant == 1) {
    // Tiny flowers in the moss.
    for (int i = 0; i < 45; ++i) {
      const Dome& m = domes[static_cast<size_t>(rng.integer(0, 2))];
      const float a = rng.range(0.3f, tv::kPi - 0.3f);
      const float r = rng.range(0.4f, 0.95f);
      const Vec2 at{m.x - m.rx * r * std::cos(a), -m.ry * r * std::sin(a)};
      p.fill(Path().addCircle(at, 10), hex(0xf4f0d8));
      p.fill(Path().addCircle(at, 4), hex(0xe8b830));
    }
  }
}

void gravel(Painter& p, const AccentDesign& d) {
  Rng rng(d.seed);
  const float rx = 500, ry = 200;
  struct Pebble {
    Vec2 c;
    float r;
  };
  std::vector<Pebble> stones;
  for (int i = 0; i < 420; ++i) {
    const float x = rng.range(-1, 1);
    const float top = ry * (1 - x * x) * 0.95f + 10;
    const float y = -rng.uniform() * top;
    stones.push_back({{x * rx, y}, rng.range(16, 30)});
  }
  std::sort(stones.begin(), stones.end(),
            [](const Pebble& a, const Pebble& b) { return a.c.y < b.c.y; });
  for (const Pebble& s : stones) {
    stone(p, s.c, s.r, s.r * rng.range(0.65f, 0.85f), pebbleColor(rng, d.variant), rng, 0.15f);
  }
}

void pebbles(Painter& p, const AccentDesign& d) {
  Rng rng(d.seed);
  const Vec2 spots[] = {{-330, -90}, {-120, -120}, {110, -95},  {330, -100}, {-230, -40},
                        {20, -50},   {240, -45},   {-20, -150}, {420, -50}};
  for (const Vec2& c : spots) {
    const float r = rng.range(75, 115);
    stone(p, c + Vec2{rng.range(-20, 20), 0}, r, r * rng.range(0.5f, 0.65f),
          pebbleColor(rng, d.variant), rng, 0.6f);
  }
}

void steppingStones(Painter& p, const AccentDesign& d) {
  Rng rng(d.seed);
  const Color base = d.variant == 1 ? hex(0x9a968c) : hex(0x8a8478);
  // Flat stones leading away in a gentle curve, each with its thickness showing and a
  // little moss at its foot; the far ones smaller.
  for (int i = 0; i < 4; ++i) {
    const float f = static_cast<float>(i) / 3;
    const Vec2 c{-330 + 620 * f + (i % 2 == 0 ? -40.0f : 40.0f), -330 + 300 * f};
    const float rx = 140 + 60 * f + rng.range(-10, 10), ry = rx * 0.38f;
    const float thick = ry * 0.45f;
    for (int k = 0; k < 14; ++k) {
      const float a = rng.range(0.15f, tv::kPi - 0.15f);
      const Vec2 at = c + Vec2{std::cos(a) * rx * 1.02f, std::sin(a) * ry + thick};
      p.fill(Path().addEllipse(at, rng.range(14, 26), rng.range(8, 14)),
             mix(hex(0x2e5018), hex(0x6a9036), rng.uniform()));
    }
    p.fill(Path().addEllipse(c + Vec2{0, thick}, rx, ry), shade(base, 0.45f));
    p.fill(Path().addRect(c.x - rx, c.y, 2 * rx, thick), shade(base, 0.45f));
    stone(p, c, rx, ry, base, rng, 0.05f);
    texture(p, Path().addEllipse(c, rx, ry), 0.025f, 0.18f, d.seed + static_cast<uint32_t>(i));
  }
}

void mushrooms(Painter& p, const AccentDesign& d) {
  Rng rng(d.seed);
  const bool red = d.variant == 0;
  struct M {
    float x, h, cap;
  };
  const M ms[] = {{-220, 380, 200}, {60, 520, 260}, {300, 300, 170}, {-40, 220, 120}};
  for (const M& m : ms) {
    const float sw = m.cap * 0.22f;
    const Path stem =
        Path()
            .moveTo({m.x - sw, 0})
            .cubicTo({m.x - sw * 0.8f, -m.h * 0.5f}, {m.x - sw * 0.6f, -m.h * 0.8f},
                     {m.x - sw * 0.6f, -m.h})
            .lineTo({m.x + sw * 0.6f, -m.h})
            .cubicTo({m.x + sw * 0.6f, -m.h * 0.8f}, {m.x + sw * 0.8f, -m.h * 0.5f}, {m.x + sw, 0})
            .close();
    fillLit(p, stem, hex(0xeee2c8), {0.1f, 0.3f, 0.3f});
    const float cy = -m.h;
    const Path cap =
        Path()
            .moveTo({m.x - m.cap, cy + m.cap * 0.12f})
            .cubicTo({m.x - m.cap, cy - m.cap * 0.75f}, {m.x + m.cap, cy - m.cap * 0.75f},
                     {m.x + m.cap, cy + m.cap * 0.12f})
            .quadTo({m.x, cy - m.cap * 0.05f}, {m.x - m.cap, cy + m.cap * 0.12f})
            .close();
    const Color capColor = red ? hex(0xc8281e) : hex(0x8a5a34);
    p.fill(cap, Paint::radial({m.x - m.cap * 0.3f, cy - m.cap * 0.45f}, m.cap * 1.2f,
                              Gradient{{{0, shade(capColor, 1.35f)},
                                        {0.55f, capColor},
                                        {1, shade(capColor, 0.55f)}}}));
    if (red) {
      for (int i = 0; i < 7; ++i) {
        const float sx = rng.range(-0.7f, 0.7f);
        const float sy = -0.35f * (1 - sx * sx) - rng.range(0, 0.12f);
        p.fill(Path().addEllipse({m.x + sx * m.cap, cy + sy * m.cap}, m.cap * 0.08f, m.cap * 0.06f),
               hex(0xf8f4ea));
      }
    }
  }
  // Grass at their feet.
  for (int i = 0; i < 60; ++i) {
    const float x = rng.range(-380, 420);
    const float h = rng.range(40, 120);
    const float lean = rng.range(-30, 30);
    p.fill(Path()
               .moveTo({x - 8, 0})
               .quadTo({x + lean * 0.3f, -h * 0.6f}, {x + lean, -h})
               .quadTo({x + 2, -h * 0.5f}, {x + 8, 0})
               .close(),
           mix(hex(0x3a6a22), hex(0x7aa848), rng.uniform()));
  }
}

}  // namespace

void drawGroundCover(Painter& p, const AccentDesign& d) {
  switch (d.kind) {
    case AccentKind::moss:
      moss(p, d);
      break;
    case AccentKind::gravel:
      gravel(p, d);
      break;
    case AccentKind::pebbles:
      pebbles(p, d);
      break;
    case AccentKind::steppingStones:
      steppingStones(p, d);
      break;
    case AccentKind::mushrooms:
      mushrooms(p, d);
      break;
    default:
      break;
  }
}

}  // namespace tarvik::art
