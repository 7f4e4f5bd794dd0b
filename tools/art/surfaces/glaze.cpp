/*
 * Builds the colour in layers, each mixed over the result so far: mottling, runs from the rim,
 * specks, crackle lines and grain, with the lighting applied last. A layer of zero strength is
 * skipped, and each noise lookup adds its own offset to the seed so that the patterns do not line
 * up.
 */
#include "tools/art/surfaces/glaze.h"

#include <algorithm>
#include <cmath>

#include "tools/art/paint/noise.h"
#include "tools/art/paint/paint.h"

namespace tarvik::art {

using tv::Color;
using tv::Vec2;

Color glazeColor(const Glaze& g, Vec2 p, Normal n, float rimDistance, float scale) {
  const float s = 1.0f / std::max(scale, 1.0f);
  const Vec2 q = p * s;
  Color c = g.base;
  if (g.mottle > 0) {
    const float m = fbm(q * 6.0f, g.seed, 4);
    c = mix(c, g.pool, std::clamp(0.5f + m * 1.4f, 0.0f, 1.0f) * g.mottle);
  }
  if (g.drip.a > 0) {
    // Runs of a second glaze from the rim: thin streaks of uneven length and strength.
    const float runs = 0.5f + 0.5f * fbm({q.x * 14.0f, 0.5f}, g.seed + 7, 3);
    // Cubing favours short runs: a value of 0.5 reaches 0.0575 of the scale, a value of 1 reaches
    // 0.32.
    const float length = scale * (0.02f + 0.3f * std::pow(runs, 3.0f));
    const float edge = std::clamp((length - rimDistance) / (scale * 0.06f), 0.0f, 1.0f);
    const float strength = 0.6f + 0.4f * fbm(q * 20.0f, g.seed + 8, 2);
    c = mix(c, g.drip, edge * edge * strength * g.drip.a);
  }
  if (g.speckle > 0) {
    const CellDistance cd = cellNoise(q * 55.0f, g.seed + 3);
    if ((cd.cell & 0xff) < static_cast<uint32_t>(g.speckle * 255) && cd.nearest < 0.22f) {
      c = mix(c, shade(c, 0.45f), 1.0f - cd.nearest / 0.22f);
    }
  }
  if (g.crackle > 0) {
    const Vec2 warp{fbm(q * 9.0f, g.seed + 6, 2), fbm(q * 9.0f, g.seed + 9, 2)};
    const CellDistance cd = cellNoise((q + warp * 0.03f) * (22.0f + 20.0f * g.crackle), g.seed + 5);
    // The two distances are equal on the border between cells, so the line is full there and gone
    // once they differ by 0.05.
    const float line = std::clamp(1.0f - (cd.second - cd.nearest) / 0.05f, 0.0f, 1.0f);
    c = mix(c, shade(g.pool, 0.75f), line * 0.35f);
  }
  if (g.grain > 0) {
    const float grain = gradientNoise(q * 180.0f, g.seed + 11);
    c = shade(c, 1.0f + g.grain * grain);
  }
  return lit(c, n, g.gloss);
}

}  // namespace tarvik::art
