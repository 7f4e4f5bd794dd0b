// Garden stonework and bridges: standing and snow-viewing lanterns, an arched bridge, a
// plank bridge and a water basin with its bamboo spout.
#include <algorithm>
#include <cmath>

#include "tools/art/accents/accent_parts.h"
#include "tools/art/paint/noise.h"
#include "tools/art/paint/shading.h"

namespace tarvik::art {

using tv::Color;
using tv::Vec2;

namespace {

// A stone part: lit fill, grainy texture and, on old stone, patches of moss.
void stonePart(Painter& p, const Path& shape, Color stone, float moss, uint32_t seed) {
  fillLit(p, shape, stone, {0.2f, 0.4f, 0.3f});
  texture(p, shape, 0.03f, 0.22f, seed);
  if (moss > 0) {
    p.fill(shape, Paint::function([=](Vec2 q) {
             const float m = fbm(q * 0.012f, seed + 5, 3) + moss - 0.55f;
             const float g = gradientNoise(q * 0.3f, seed + 6);
             return withAlpha(mix(hex(0x3a5a22), hex(0x7a9a40), 0.5f + 0.5f * g),
                              std::clamp(m * 4.0f, 0.0f, 0.9f));
           }),
           1, Blend::atop);
  }
}

// Roof of a lantern: wide, its corners curling up.
Path lanternRoof(float y, float halfWidth, float height) {
  return Path()
      .moveTo({-halfWidth, y - height * 0.25f})
      .quadTo({-halfWidth * 0.9f, y + height * 0.1f}, {-halfWidth * 0.6f, y})
      .lineTo({halfWidth * 0.6f, y})
      .quadTo({halfWidth * 0.9f, y + height * 0.1f}, {halfWidth, y - height * 0.25f})
      .quadTo({halfWidth * 0.45f, y - height * 0.45f}, {halfWidth * 0.15f, y - height})
      .lineTo({-halfWidth * 0.15f, y - height})
      .quadTo({-halfWidth * 0.45f, y - height * 0.45f}, {-halfWidth, y - height * 0.25f})
      .close();
}

void lightBox(Painter& p, float y0, float y1, float halfWidth, Color stone, float moss,
              uint32_t seed, bool lit) {
  stonePart(p, Path().addRect(-halfWidth, y1, 2 * halfWidth, y0 - y1), stone, moss, seed);
  const float wx = halfWidth * 0.45f, wy0 = y0 - (y0 - y1) * 0.2f, wy1 = y1 + (y0 - y1) * 0.2f;
  const Path window = Path().addRect(-wx, wy1, 2 * wx, wy0 - wy1);
  if (lit) {
    p.fill(window, Paint::radial({0, (wy0 + wy1) * 0.5f}, wx * 1.5f,
                                 Gradient{{{0, hex(0xffe9a0)}, {1, hex(0xe8902a)}}}));
  } else {
    p.fill(window, hex(0x1a1816));
  }
}

void lantern(Painter& p, int variant, uint32_t seed) {
  const Color stone = variant == 0 ? hex(0x9a968e) : hex(0x7a7a72);
  const float moss = variant == 0 ? 0.15f : 0.45f;
  stonePart(
      p, Path().moveTo({-210, 0}).lineTo({-170, -80}).lineTo({170, -80}).lineTo({210, 0}).close(),
      stone, moss, seed);
  // Post with carved rings.
  stonePart(
      p, Path().moveTo({-75, -80}).lineTo({-62, -480}).lineTo({62, -480}).lineTo({75, -80}).close(),
      stone, moss, seed + 1);
  for (float y : {-250.0f, -270.0f})
    p.fill(Path().addRect(-72, y, 144, 10), withAlpha(shade(stone, 0.5f), 0.6f));
  stonePart(p,
            Path()
                .moveTo({-120, -480})
                .lineTo({-190, -520})
                .lineTo({-190, -560})
                .lineTo({190, -560})
                .lineTo({190, -520})
                .lineTo({120, -480})
                .close(),
            stone, moss, seed + 2);
  lightBox(p, -560, -720, 120, stone, moss, seed + 3, variant == 0);
  stonePart(p, lanternRoof(-710, 290, 170), shade(stone, 0.95f), moss, seed + 4);
  // Jewel on top.
  stonePart(p, Path().addRect(-40, -900, 80, 30), stone, moss, seed + 5);
  stonePart(p,
            Path()
                .moveTo({0, -1020})
                .quadTo({80, -950}, {50, -900})
                .lineTo({-50, -900})
                .quadTo({-80, -950}, {0, -1020})
                .close(),
            stone, moss, seed + 6);
}

void snowLantern(Painter& p, int variant, uint32_t seed) {
  const Color stone = variant == 0 ? hex(0x9a968e) : hex(0x84807a);
  const float moss = variant == 0 ? 0.1f : 0.4f;
  // Three curved legs.
  for (float s : {-1.0f, 0.0f, 1.0f}) {
    const Path leg = Path()
                         .moveTo({s * 130 - 22, -280})
                         .quadTo({s * 260 - 20, -160}, {s * 330 - 30, 0})
                         .lineTo({s * 330 + 30, 0})
                         .quadTo({s * 260 + 25, -170}, {s * 130 + 22, -280})
                         .close();
    stonePart(p, leg, shade(stone, s == 0 ? 0.85f : 1.0f), moss,
              seed + 10 + static_cast<uint32_t>(s + 1));
  }
  stonePart(p, Path().addEllipse({0, -300}, 230, 45), stone, moss, seed);
  lightBox(p, -330, -480, 140, stone, moss, seed + 1, variant == 0);
  // The wide, umbrella-like roof that catches snow.
  stonePart(p, lanternRoof(-470, 450, 200), shade(stone, 0.95f), moss, seed + 2);
  if (variant == 0) {
    const Path snow = Path()
                          .moveTo({-420, -560})
                          .quadTo({-200, -700}, {-60, -680})
                          .lineTo({60, -680})
                          .quadTo({200, -700}, {420, -560})
                          .quadTo({0, -610}, {-420, -560})
                          .close();
    fillLit(p, snow, hex(0xf4f6fa), {0.05f, 0.15f, 0.2f});
  }
  stonePart(p,
            Path()
                .moveTo({0, -760})
                .quadTo({70, -700}, {45, -660})
                .lineTo({-45, -660})
                .quadTo({-70, -700}, {0, -760})
                .close(),
            stone, moss, seed + 3);
}

void archBridge(Painter& p, int variant, uint32_t seed) {
  const bool red = variant == 0;
  const Color deck = red ? hex(0xc83a22) : hex(0x9a948a);
  const float span = 500, rise = 300, thick = 110;
  auto arc = [&](float t, float lift) {
    return Vec2{-span + 2 * span * t, -lift - rise * std::sin(tv::kPi * t)};
  };
  // Deck: the band between two arcs; beneath it the arch stands open.
  Polygon band;
  for (int i = 0; i <= 48; ++i) band.push_back(arc(static_cast<float>(i) / 48, thick));
  for (int i = 48; i >= 0; --i) band.push_back(arc(static_cast<float>(i) / 48, 0));
  const Path deckPath = Path().addPolygon(band);
  if (red) {
    fillLit(p, deckPath, deck, {0.2f, 0.3f, 0.3f});
  } else {
    stonePart(p, deckPath, deck, 0.2f, seed);
    p.save();
    p.clip(deckPath);
    for (int i = 1; i < 12; ++i) {
      const Vec2 a = arc(static_cast<float>(i) / 12, 0), b = arc(static_cast<float>(i) / 12, thick);
      p.stroke(Path().moveTo(a).lineTo(b), 6, withAlpha(shade(deck, 0.5f), 0.6f));
    }
    p.restore();
  }
  // Abutments.
  for (float s : {-1.0f, 1.0f}) {
    const Path foot = Path()
                          .moveTo({s * span, -thick})
                          .lineTo({s * (span + 90), -thick * 0.6f})
                          .lineTo({s * (span + 120), 0})
                          .lineTo({s * (span - 60), 0})
                          .close();
    stonePart(p, foot, hex(0x8a857c), 0.25f, seed + 2);
  }
  // Railing: posts and a top rail following the deck.
  const Color rail = red ? hex(0xd84a2a) : hex(0xa8a298);
  Path top;
  for (int i = 0; i <= 48; ++i) {
    const Vec2 q = arc(static_cast<float>(i) / 48, thick + 150);
    if (i == 0)
      top.moveTo(q);
    else
      top.lineTo(q);
  }
  for (int i = 0; i <= 8; ++i) {
    const float t = static_cast<float>(i) / 8;
    const Vec2 b = arc(t, thick - 5), a = arc(t, thick + 170);
    fillLit(p, Path().addRect(a.x - 14, a.y, 28, b.y - a.y), rail);
    if (red) fillLit(p, Path().addCircle(a + Vec2{0, -8}, 20), hex(0xd8b040));
  }
  p.stroke(top, 22, rail);
  Path mid;
  for (int i = 0; i <= 48; ++i) {
    const Vec2 q = arc(static_cast<float>(i) / 48, thick + 70);
    if (i == 0)
      mid.moveTo(q);
    else
      mid.lineTo(q);
  }
  p.stroke(mid, 12, shade(rail, 0.85f));
}

void plankBridge(Painter& p, int variant, uint32_t seed) {
  const Color wood = variant == 0 ? hex(0x8a6a48) : hex(0x6a6058);
  // Three planks in a zigzag, each on a pair of posts, seen from a little above.
  struct Plank {
    Vec2 a, b;
  };
  const Plank planks[] = {
      {{-520, -160}, {-180, -260}}, {{-200, -250}, {180, -170}}, {{160, -180}, {520, -300}}};
  for (const Plank& k : planks) {
    for (const Vec2& end : {k.a, k.b}) {
      const Vec2 post = end + (end.x < (k.a.x + k.b.x) * 0.5f ? Vec2{40, 0} : Vec2{-40, 0});
      fillLit(p, Path().addRect(post.x - 18, post.y, 36, -post.y), shade(wood, 0.7f));
    }
  }
  Rng rng(seed);
  for (const Plank& k : planks) {
    const Vec2 w{0, -45};
    const Path side = Path().addPolygon({k.a, k.b, k.b + Vec2{0, 30}, k.a + Vec2{0, 30}});
    p.fill(side, shade(wood, 0.55f));
    const Path topFace = Path().addPolygon({k.a + w, k.b + w, k.b, k.a});
    fillLit(p, topFace, wood, {0.2f, 0.25f, 0.2f});
    p.save();
    p.clip(topFace);
    for (int i = 0; i < 5; ++i) {
      const float f = (static_cast<float>(i) + 0.5f) / 5;
      p.stroke(Path().moveTo(k.a + w * f).lineTo(k.b + w * f), 3,
               withAlpha(shade(wood, 0.6f), 0.5f));
    }
    p.restore();
    texture(p, topFace, 0.04f, 0.2f, rng.integer(1, 1000));
  }
}

void waterBasin(Painter& p, int variant, uint32_t seed) {
  const Color stone = variant == 0 ? hex(0x8e8a82) : hex(0x6e6c68);
  // Basin: a squat round stone with water on top.
  const Path basin = Path()
                         .moveTo({-300, -330})
                         .cubicTo({-330, -120}, {-260, 0}, {-150, 0})
                         .lineTo({150, 0})
                         .cubicTo({260, 0}, {330, -120}, {300, -330})
                         .close();
  stonePart(p, basin, stone, 0.35f, seed);
  stonePart(p, Path().addEllipse({0, -330}, 300, 70), shade(stone, 1.1f), 0.3f, seed + 1);
  p.fill(
      Path().addEllipse({0, -335}, 220, 48),
      Paint::linear({-220, -380}, {220, -290}, Gradient{{{0, hex(0x6a9ab8)}, {1, hex(0x1e3a50)}}}));
  p.fill(Path().addEllipse({-60, -350}, 90, 12), Color{1, 1, 1, 0.35f});
  // Bamboo spout.
  const Color bamboo = hex(0x8aa048);
  p.stroke(Path().moveTo({520, -20}).lineTo({520, -560}), 44, shade(bamboo, 0.9f), 1, Blend::over,
           false);
  for (float y : {-200.0f, -420.0f}) p.fill(Path().addRect(496, y, 48, 12), shade(bamboo, 0.6f));
  const Path spout = Path()
                         .moveTo({540, -540})
                         .lineTo({160, -470})
                         .lineTo({160, -438})
                         .lineTo({540, -500})
                         .close();
  fillLit(p, spout, bamboo, {0.25f, 0.3f, 0.2f});
  p.stroke(Path().moveTo({150, -440}).quadTo({140, -400}, {130, -350}), 10,
           Color{0.7f, 0.85f, 1, 0.7f});
  // Ladle resting across the basin.
  p.stroke(Path().moveTo({-260, -390}).lineTo({120, -420}), 14, hex(0xc8b078));
  fillLit(p, Path().addRoundRect(-330, -430, 90, 70, 14), hex(0xc8b078));
}

}  // namespace

void drawStonework(Painter& p, const AccentDesign& d) {
  switch (d.kind) {
    case AccentKind::lantern:
      lantern(p, d.variant, d.seed);
      break;
    case AccentKind::snowLantern:
      snowLantern(p, d.variant, d.seed);
      break;
    case AccentKind::bridge:
      archBridge(p, d.variant, d.seed);
      break;
    case AccentKind::plankBridge:
      plankBridge(p, d.variant, d.seed);
      break;
    case AccentKind::waterBasin:
      waterBasin(p, d.variant, d.seed);
      break;
    default:
      break;
  }
}

}  // namespace tarvik::art
