/*
 * Turns a look into a function that colours one relief point at a time; stoneGrain gives heights
 * instead. The functions hold copies of their look, so they may outlive the arguments they were
 * made from. Patterns are sampled at the point divided by the size of the piece, so they grow with
 * it, while the point's cavity darkens hollows and its normal takes the light.
 */
#include "tools/art/surfaces/materials.h"

#include <algorithm>
#include <cmath>

#include "tools/art/paint/noise.h"
#include "tools/art/paint/paint.h"

namespace tarvik::art {

using tv::Color;
using tv::Vec2;

Surface glazed(const Glaze& g, float scale) {
  // Passing the whole scale as the rim distance keeps drips off: with noise within -1 to 1 they
  // reach at most 0.32 of it.
  return [g, scale](const ReliefPoint& r) {
    // Glaze pools a little darker in the hollows, as it does on the pots' feet.
    const Color c = glazeColor(g, r.q, r.normal, scale, scale);
    return shade(c, 1.0f + 0.3f * std::min(0.0f, r.cavity));
  };
}

Surface stone(const StoneLook& look, float scale) {
  return [look, scale](const ReliefPoint& r) {
    const Vec2 k = r.q * (1.0f / std::max(scale, 1.0f));
    const float m = fbm(k * 3.0f, look.seed, 3);
    Color c =
        mix(look.base, m > 0 ? look.light : look.dark, std::min(1.0f, std::fabs(m) * look.mottle));
    if (look.speckle > 0) {
      const CellDistance cd = cellNoise(k * 110.0f, look.seed + 1);
      const float dot = std::clamp(1.0f - cd.nearest / 0.28f, 0.0f, 1.0f);
      // Kind 0 is a dark grain, kind 1 a light one, and the other three leave the cell plain.
      const uint32_t kind = cd.cell % 5;
      if (kind == 0) c = mix(c, shade(look.dark, 0.7f), dot * look.speckle * 0.6f);
      if (kind == 1) c = mix(c, look.light, dot * look.speckle * 0.5f);
    }
    // Weathering: rain streaks running down, and warm stains of iron.
    const float streak = fbm({k.x * 22.0f, k.y * 2.5f}, look.seed + 5, 3);
    // Noise up to 0.1 leaves no streak, and 0.6 gives the full 22 percent of darkening.
    c = shade(c, 1.0f - 0.22f * std::clamp(streak * 2.0f - 0.2f, 0.0f, 1.0f));
    const float stain = fbm(k * 1.6f + Vec2{9, 4}, look.seed + 6, 2);
    c = mix(c, mix(c, hex(0x8a6040), 0.5f), std::clamp(stain * 1.5f - 0.2f, 0.0f, 0.35f));
    const float up = -r.normal.y;
    if (look.lichen > 0 && up > -0.2f) {
      const float patch = fbm(k * 7.0f + Vec2{4, 1}, look.seed + 2, 3) + look.lichen - 0.6f;
      if (patch > 0) {
        // A crust of tiny rosettes rather than a smooth wash.
        const CellDistance cd = cellNoise(k * 180.0f, look.seed + 7);
        const float rosette = std::clamp(1.2f - cd.nearest * 2.0f, 0.0f, 1.0f);
        const Color crust = mix(hex(0xa8a488), hex(0xcac6ac), rosette);
        c = mix(c, crust, std::clamp(patch * 4.0f, 0.0f, 0.6f) * (0.4f + 0.6f * rosette));
      }
    }
    // Before the noise, a moss of 0.5 on a face not turned up starts at -0.2; a cavity of -1 lifts
    // that to 0.4, and a crest lowers it.
    if (look.moss > 0) {
      // Moss takes the faces turned up and the hollows, in cushions of tiny tufts.
      const float where = look.moss - 0.7f + 0.9f * std::max(0.0f, up - 0.1f) - 0.6f * r.cavity +
                          0.35f * fbm(k * 5.0f, look.seed + 3, 3);
      if (where > 0) {
        const CellDistance tuft = cellNoise(k * 140.0f, look.seed + 4);
        const float bump = std::clamp(1.0f - tuft.nearest * 1.4f, 0.0f, 1.0f);
        const Color moss = mix(hex(0x2a4416), hex(0x78a03a), 0.25f + 0.55f * bump + 0.2f * up);
        c = mix(c, moss, std::clamp(where * 5.0f, 0.0f, 1.0f) * (0.75f + 0.25f * bump));
      }
    }
    c = shade(c, 1.0f + 0.45f * std::min(0.0f, r.cavity) + 0.1f * std::max(0.0f, r.cavity));
    return lit(c, r.normal, 0.03f);
  };
}

HeightField stoneGrain(uint32_t seed, float scale, float depth) {
  const float inv = 1.0f / std::max(scale, 1.0f);
  return [=](Vec2 q) { return depth * fbm(q * (inv * 18.0f), seed, 3); };
}

Surface wood(const WoodLook& look, float degrees, float scale) {
  const float a = degrees * tv::kDeg2Rad;
  // A quarter turn from the grain: at 90 degrees, along points down the picture and across points
  // left.
  const Vec2 along{std::cos(a), std::sin(a)}, across{-along.y, along.x};
  return [=](const ReliefPoint& r) {
    const Vec2 k = r.q * (1.0f / std::max(scale, 1.0f));
    const float u = tv::dot(k, along), v = tv::dot(k, across);
    const float warp = fbm({u * 2.0f, v * 6.0f}, look.seed, 3);
    const float rings = 0.5f + 0.5f * std::sin((v + 0.04f * warp) * 260.0f);
    // The noise runs twenty times finer across the grain than along it, which draws it out into
    // long fibres.
    const float fibre = gradientNoise({u * 30.0f, v * 600.0f}, look.seed + 1);
    Color c = mix(look.base, look.dark, 0.55f * std::pow(rings, 3.0f) + 0.15f * fibre);
    c = shade(c, 1.0f + 0.35f * std::min(0.0f, r.cavity));
    return lit(c, r.normal, look.gloss);
  };
}

}  // namespace tarvik::art
