/*
 * Builds clay heads and hands from parts sized as multiples of a radius r, and supplies a straw
 * relief for other shapes. Parts are painted back to front, so the order of calls decides what
 * hides what: ears and back hair, then the skull, the hair cap, and last the painted features. Y
 * grows downward, so negative offsets lie above the centre. The straw function draws nothing
 * itself; it returns a height field to hand to a clay part.
 */
#include "tools/art/accents/clay_people.h"

#include <algorithm>
#include <cmath>

#include "tools/art/paint/noise.h"
#include "tools/art/paint/paint.h"

namespace tarvik::art {

using tv::Color;
using tv::Vec2;

namespace {

// The dark glaze the features are painted in.
const Color kInk = hex(0x2a1c14);

// The stroke spans 2 * w. A positive bend sags and a negative one arches, by half of bend at the
// middle, since bend places the control point and not the curve.
void arc(Painter& p, Vec2 c, float w, float bend, float width, Color colour) {
  p.stroke(Path().moveTo(c + Vec2{-w, 0}).quadTo(c + Vec2{0, bend}, c + Vec2{w, 0}), width, colour);
}

}  // namespace

void clayHead(Painter& p, Vec2 c, float r, const HeadStyle& s, uint32_t seed) {
  const Glaze skin = bisque(seed);
  const float f = s.facing;
  // The far ear first, then the head over it.
  if (std::fabs(f) < 0.9f) {
    clayPart(p,
             Path().addEllipse(c + Vec2{-f * r * 0.7f - (f == 0 ? r * 0.9f : 0), r * 0.1f},
                               r * 0.18f, r * 0.26f),
             skin, r * 0.15f, {}, 0.2f);
    // Seen from the front, both ears show: centred 0.9r out and 0.18r wide, they reach 1.08r, just
    // past the skull.
    if (f == 0)
      clayPart(p, Path().addEllipse(c + Vec2{r * 0.9f, r * 0.1f}, r * 0.18f, r * 0.26f), skin,
               r * 0.15f, {}, 0.2f);
  }
  if (!s.bald && !s.topknot) {
    // Hair gathered behind the head.
    clayPart(p, Path().addEllipse(c + Vec2{-f * r * 0.35f, -r * 0.2f}, r * 0.98f, r * 0.95f),
             glossGlaze(s.hair, 0x0e0a08, seed + 1), r * 0.5f);
  }
  Polygon outline;
  for (int i = 0; i < 16; ++i) {
    const float a = 2 * tv::kPi * static_cast<float>(i) / 16;
    // Non-zero only in the upper half, so brow raises and narrows the crown but leaves the chin
    // alone. With brow 0.5 the top sits 1.58r above c, the chin still 1.08r below.
    const float up = std::max(0.0f, -std::sin(a));
    outline.push_back(c + Vec2{r * std::cos(a) * (1.0f - 0.12f * s.brow * up),
                               r * 1.08f * std::sin(a) - s.brow * r * up * up});
  }
  const Path skull = smoothShape(outline);
  clayPart(p, skull, skin, r * 0.95f, {}, 0.3f);
  if (!s.bald) {
    // The hairline: a cap of glaze over the crown.
    const Path cap =
        Path()
            .moveTo(c + Vec2{-r * 1.02f, -r * 0.05f})
            .cubicTo(c + Vec2{-r * 1.05f, -r * 1.35f}, c + Vec2{r * 1.05f, -r * 1.35f},
                     c + Vec2{r * 1.02f, -r * 0.1f})
            .cubicTo(c + Vec2{r * (0.55f + 0.3f * f), -r * 0.72f},
                     c + Vec2{r * (-0.4f + 0.3f * f), -r * 0.74f}, c + Vec2{-r * 1.02f, -r * 0.05f})
            .close();
    clayPart(p, cap, glossGlaze(s.hair, 0x0e0a08, seed + 2), r * 0.35f, {}, 0.25f);
    if (s.topknot) {
      clayPart(p, Path().addEllipse(c + Vec2{-f * r * 0.2f, -r * 1.12f}, r * 0.36f, r * 0.3f),
               glossGlaze(s.hair, 0x0e0a08, seed + 3), r * 0.3f);
    }
  }
  // Features, painted: brows, eyes, a nose in relief, the mouth and a touch of colour.
  const float ex = r * 0.36f, ey = -r * 0.05f;
  const float cx = c.x + f * r * 0.32f;
  for (float side : {-1.0f, 1.0f}) {
    // Narrows the eye on the side turned away. At f = 1 the left eye gets 0.65 and lands at
    // 0.086r, the right keeps 1 and lands at 0.68r.
    const float squeeze = 1.0f - 0.35f * std::max(0.0f, -side * f);
    const Vec2 e{cx + side * ex * squeeze, c.y + ey};
    arc(p, e + Vec2{0, -r * 0.2f}, r * 0.16f * squeeze, -r * 0.06f, r * 0.06f,
        s.beard ? hex(0xf0ece4) : withAlpha(kInk, 0.85f));
    if (s.eyesOpen) {
      p.fill(Path().addEllipse(e, r * 0.07f * squeeze, r * 0.09f), kInk);
    } else {
      arc(p, e, r * 0.12f * squeeze, r * 0.07f, r * 0.05f, kInk);
    }
    p.fill(Path().addEllipse(e + Vec2{side * r * 0.05f, r * 0.3f}, r * 0.14f, r * 0.09f),
           Color{0.85f, 0.35f, 0.3f, 0.16f});
  }
  clayPart(p, Path().addEllipse({cx + f * r * 0.08f, c.y + r * 0.22f}, r * 0.13f, r * 0.12f), skin,
           r * 0.12f, {}, 0.25f);
  // A smile is drawn even over a beard; without one, a beard leaves the mouth out.
  if (s.smile) {
    const Path mouth = Path()
                           .moveTo({cx - r * 0.3f, c.y + r * 0.45f})
                           .quadTo({cx, c.y + r * 0.9f}, {cx + r * 0.3f, c.y + r * 0.45f})
                           .quadTo({cx, c.y + r * 0.58f}, {cx - r * 0.3f, c.y + r * 0.45f})
                           .close();
    p.fill(mouth, hex(0x6a2418));
  } else if (!s.beard) {
    arc(p, {cx, c.y + r * 0.5f}, r * 0.13f, r * 0.06f, r * 0.05f, withAlpha(kInk, 0.7f));
  }
}

void clayHand(Painter& p, Vec2 c, float r, float degrees, uint32_t seed) {
  p.save();
  // Moving before rotating turns the hand about its own centre.
  p.translate(c.x, c.y);
  p.rotate(degrees);
  clayPart(p, Path().addEllipse({0, 0}, r, r * 0.78f), bisque(seed), r * 0.8f, {}, 0.3f);
  p.restore();
}

HeightField strawTexture(float tier, float strand) {
  return [tier, strand](Vec2 q) {
    const float t = q.y / tier;
    // Floor keeps frac in 0 to 1 for negative y too, where a plain cast would not.
    const float frac = t - std::floor(t);
    // Each tier of straw hangs over the next; fibres run down it.
    const float overlap = frac < 0.85f ? frac * 6.0f : (1.0f - frac) * 34.0f;
    const float fibre = gradientNoise({q.x / strand, q.y / (strand * 9.0f)}, 17);
    return overlap + 4.0f * fibre;
  };
}

}  // namespace tarvik::art
