#include "tools/art/trees/bark.h"

#include <algorithm>
#include <cmath>

#include "tools/art/paint/noise.h"

namespace tarvik::art {

using tv::Color;
using tv::Vec2;

Bark barkFor(BarkKind kind, uint32_t seed) {
  switch (kind) {
    case BarkKind::plated:
      return {kind, hex(0x6a4a36), hex(0x2a1a12), hex(0x9a7a5e), seed};
    case BarkKind::smooth:
      return {kind, hex(0x746a5e), hex(0x3e362e), hex(0x9c9284), seed};
    case BarkKind::fibrous:
      return {kind, hex(0x7a4a30), hex(0x3a2016), hex(0xc9c0b0), seed};
    case BarkKind::cherry:
      return {kind, hex(0x5a3a34), hex(0x2a1a18), hex(0x8a6a60), seed};
  }
  return {kind, hex(0x6a4a36), hex(0x2a1a12), hex(0x9a7a5e), seed};
}

namespace {

struct TubePoint {
  float u;      // -1 .. 1 across the tube (left to right of its direction)
  float along;  // distance from the limb's base
  float radius;
  Vec2 dir;
};

TubePoint locate(const Limb& limb, const std::vector<float>& lengths, Vec2 q) {
  float best = 1e30f;
  TubePoint out{0, 0, 1, {0, -1}};
  for (size_t i = 0; i + 1 < limb.line.size(); ++i) {
    const Vec2 a = limb.line[i], b = limb.line[i + 1];
    const Vec2 ab = b - a;
    const float len2 = std::max(ab.sqrMagnitude(), 1e-9f);
    const float t = std::clamp(tv::dot(q - a, ab) / len2, 0.0f, 1.0f);
    const Vec2 c = a + ab * t;
    const float r = limb.radius[i] + (limb.radius[i + 1] - limb.radius[i]) * t;
    // Distance measured in radii so that a thick part wins near a thin one.
    const float dist = (q - c).magnitude() - r;
    if (dist < best) {
      best = dist;
      const float len = std::sqrt(len2);
      const Vec2 dir = ab / len;
      const float side = dir.x * (q - c).y - dir.y * (q - c).x;
      out = {std::clamp(side / std::max(r, 1e-3f), -1.0f, 1.0f), lengths[i] + len * t, r, dir};
    }
  }
  return out;
}

}  // namespace

void drawLimb(Painter& p, const Limb& limb, const Bark& bark, float shadeFactor) {
  if (limb.line.size() < 2) return;
  std::vector<float> widths;
  widths.reserve(limb.radius.size());
  for (float r : limb.radius) widths.push_back(2 * r);
  std::vector<float> lengths(limb.line.size(), 0.0f);
  for (size_t i = 1; i < limb.line.size(); ++i) {
    lengths[i] = lengths[i - 1] + (limb.line[i] - limb.line[i - 1]).magnitude();
  }
  const float base = limb.radius[0];
  const uint32_t seed = bark.seed;
  p.strokeTapered(
      limb.line, widths, Paint::function([&, base, seed](Vec2 q) {
        const TubePoint tp = locate(limb, lengths, q);
        const float u = tp.u;
        const float w = std::sqrt(std::max(0.0f, 1 - u * u));
        // Cylinder normal: across the tube in the picture, and towards the viewer.
        const Vec2 across{-tp.dir.y, tp.dir.x};
        const float nx = across.x * u, ny = across.y * u, nz = w;
        const float diffuse = std::max(0.0f, -0.6f * nx - 0.4f * ny + 0.7f * nz);
        const float around = u * tp.radius;  // distance across the surface
        Color c = bark.base;
        switch (bark.kind) {
          case BarkKind::plated: {
            const Vec2 uv{around / (base * 0.2f), tp.along / (base * 0.42f)};
            const Vec2 warp{fbm(uv * 0.7f, seed + 4, 2), fbm(uv * 0.7f, seed + 6, 2)};
            const CellDistance cd = cellNoise(uv + warp * 0.35f, seed);
            const float crack = std::clamp((cd.second - cd.nearest) / 0.22f, 0.0f, 1.0f);
            const float tone = static_cast<float>(cd.cell & 0xff) / 255.0f;
            const float rough = fbm(uv * 4.0f, seed + 8, 2);
            c = mix(bark.base, bark.light, tone * 0.45f + rough * 0.25f);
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
            c = mix(bark.base, bark.dark, std::clamp(0.5f - strip * 1.5f, 0.0f, 1.0f));
            // Dead wood (shari): a silver band winding up the trunk.
            const float band = std::sin(twist * 1.6f + 1.0f) +
                               0.5f * fbm({tp.along / (base * 2.5f), 1.7f}, seed + 3, 2);
            if (limb.order == 0 && band > 0.95f) {
              const float grain =
                  0.5f + 0.5f * std::sin(twist * 40.0f +
                                         3.0f * fbm({twist, tp.along / base}, seed + 2, 2));
              c = mix(bark.light, shade(bark.light, 0.7f), grain * 0.5f);
            }
            break;
          }
          case BarkKind::cherry: {
            const float m = fbm({around / (base * 0.5f), tp.along / (base * 2.0f)}, seed, 3);
            c = mix(bark.base, bark.light, 0.3f + 0.3f * m);
            const float bands = std::sin(tp.along / (base * 0.12f) + 2.0f * m);
            if (bands > 0.93f) c = mix(c, bark.dark, 0.6f);
            break;
          }
        }
        const float grain =
            gradientNoise({around / (base * 0.1f), tp.along / (base * 0.4f)}, seed + 5);
        c = shade(c, (0.35f + 0.85f * diffuse) * (1.0f + 0.12f * grain) * shadeFactor);
        return c;
      }));
}

}  // namespace tarvik::art
