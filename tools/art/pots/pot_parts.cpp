/*
 * Paints the parts that pot forms have in common: the opening with its soil, and single feet.
 * drawOpening layers wall, lowered soil and shadow inside one clip, taking the soil's granules
 * from soilPaint. drawFoot draws one foot per call, and its caller paints the body afterwards to
 * cover the foot's top.
 */
#include "tools/art/pots/pot_parts.h"

#include <algorithm>
#include <cmath>

#include "tools/art/paint/noise.h"

namespace tarvik::art {

using tv::Color;
using tv::Vec2;

Paint soilPaint(uint32_t seed, float grain) {
  // Dividing by the grain makes one noise cell about one granule wide; the floor of 0.5 also rules
  // out division by zero.
  const float inv = 1.0f / std::max(grain, 0.5f);
  return Paint::function([seed, inv](Vec2 p) {
    const Vec2 q = p * inv;
    const CellDistance cd = cellNoise(q, seed);
    // Of seven remainders four give the first colour, two the second and one the third. Brightness
    // uses other bits of the cell number, so it varies within a colour.
    const uint32_t kind = cd.cell % 7;
    Color granule = kind < 4 ? hex(0x7a4a2e) : kind < 6 ? hex(0x58402e) : hex(0x77716a);
    granule = shade(granule, 0.8f + 0.4f * static_cast<float>((cd.cell >> 8) & 0xff) / 255.0f);
    // The two distances are equal on the border between cells, which gives 0 and the dark gap;
    // from a difference of 0.35 the granule has its full colour.
    const float body = std::clamp((cd.second - cd.nearest) / 0.35f, 0.0f, 1.0f);
    // Light from the upper left on every granule.
    const float lit = 0.75f + 0.35f * std::clamp(-gradientNoise(q * 2.0f, seed + 1), -1.0f, 1.0f);
    const Color dark = hex(0x241810);
    return mix(dark, shade(granule, lit), std::sqrt(body));
  });
}

void drawOpening(Painter& p, const Path& opening, const Path& soilTop, float soilDrop,
                 const Glaze& glaze, float scale) {
  const Color wall = shade(mix(glaze.base, glaze.pool, 0.5f), 0.5f);
  p.fill(opening, wall);
  p.save();
  // Set before the translation, so the clip stays at the opening while the soil moves down and
  // bares a strip of wall at the far side.
  p.clip(opening);
  p.save();
  p.translate(0, soilDrop);
  p.fill(soilTop, soilPaint(glaze.seed + 91, scale * 0.011f));
  p.restore();
  // Shadow cast by the far rim onto the soil, and the darkness under the near rim.
  p.stroke(soilTop, soilDrop * 1.6f, Color{0.08f, 0.05f, 0.03f, 0.45f});
  p.restore();
}

void drawFoot(Painter& p, PotFeet style, Vec2 top, float w, float h, float facing,
              const Glaze& glaze, float scale) {
  if (style == PotFeet::none || style == PotFeet::ring || h <= 0) return;
  Path foot;
  const float x0 = top.x - w * 0.5f, x1 = top.x + w * 0.5f, y0 = top.y - h * 0.3f, y1 = top.y + h;
  if (style == PotFeet::block) {
    foot.addRoundRect(x0, y0, w, y1 - y0, w * 0.12f);
  } else {
    // Cloud foot: a scroll that narrows to a rounded toe.
    const float inward = -facing;
    // Facing is -1 for a left foot and 1 for a right one, so the toe moves towards the pot's
    // middle: 18 units for a foot 100 wide.
    const float toe = top.x + inward * w * 0.18f;
    foot.moveTo({x0, y0})
        .lineTo({x1, y0})
        .cubicTo({x1, top.y + h * 0.45f}, {toe + w * 0.32f, y1}, {toe, y1})
        .cubicTo({toe - w * 0.32f, y1}, {x0, top.y + h * 0.45f}, {x0, y0})
        .close();
  }
  const float cx = top.x, half = w * 0.5f;
  p.fill(foot, Paint::function([=, &glaze](Vec2 q) {
           const float u = std::clamp((q.x - cx) / half, -1.0f, 1.0f);
           // Leans the light outward: before normalizing, x is 1 at the outer edge and -0.1 at the
           // inner one.
           const Normal n = normalize(0.55f * u + 0.45f * facing, 0.15f, 1.0f);
           return shade(glazeColor(glaze, q, n, scale, scale), 0.9f);
         }));
  // Contact shadow where the foot meets the body.
  p.save();
  p.clip(foot);
  p.fill(Path().addRect(x0 - 1, y0, w + 2, h * 0.55f),
         Paint::linear({0, y0}, {0, top.y + h * 0.35f},
                       Gradient{{{0, Color{0.05f, 0.03f, 0.02f, 0.65f}}, {1, Color::clear()}}}));
  p.restore();
}

}  // namespace tarvik::art
