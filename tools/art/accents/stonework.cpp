// Garden stonework and bridges: a red arched bridge, a standing lantern, a snow-viewing
// lantern, a zigzag plank bridge, a water basin with its bamboo spout, a granite slab
// bridge, a lantern on one long bent leg and a bamboo deer-scarer.
#include <algorithm>
#include <cmath>

#include "tools/art/accents/accent_parts.h"
#include "tools/art/accents/sculpt.h"
#include "tools/art/paint/noise.h"

namespace tarvik::art {

using tv::Color;
using tv::Vec2;

namespace {

// The roof of a lantern: wide, its corners curling up, rising to a small cap.
Path lanternRoof(float y, float half, float height) {
  return Path()
      .moveTo({-half, y - height * 0.28f})
      .quadTo({-half * 0.92f, y + height * 0.08f}, {-half * 0.6f, y})
      .lineTo({half * 0.6f, y})
      .quadTo({half * 0.92f, y + height * 0.08f}, {half, y - height * 0.28f})
      .quadTo({half * 0.45f, y - height * 0.45f}, {half * 0.15f, y - height})
      .lineTo({-half * 0.15f, y - height})
      .quadTo({-half * 0.45f, y - height * 0.45f}, {-half, y - height * 0.28f})
      .close();
}

// The fire box of a lantern: stone with a window, warm light inside when lit.
void fireBox(Painter& p, float y0, float y1, float half, const StoneLook& look, bool lit) {
  stonePart(p, Path().addRect(-half, y1, 2 * half, y0 - y1), 12, look);
  const float wx = half * 0.5f, wy0 = y0 - (y0 - y1) * 0.2f, wy1 = y1 + (y0 - y1) * 0.22f;
  const Path window = Path().addRoundRect(-wx, wy1, 2 * wx, wy0 - wy1, wx * 0.25f);
  if (lit) {
    p.fill(window, Paint::radial(
                       {0, (wy0 + wy1) * 0.5f}, wx * 1.4f,
                       Gradient{{{0, hex(0xfff0b0)}, {0.6f, hex(0xf0b050)}, {1, hex(0xb86a20)}}}));
  } else {
    p.fill(window,
           Paint::linear({0, wy1}, {0, wy0}, Gradient{{{0, hex(0x0e0c0a)}, {1, hex(0x2a2622)}}}));
  }
  // The window's deep reveal: shade along its top and left edges.
  p.save();
  p.clip(window);
  p.stroke(Path().moveTo({-wx, wy0}).lineTo({-wx, wy1}).lineTo({wx, wy1}), wx * 0.35f,
           Color{0.05f, 0.03f, 0.02f, 0.45f});
  p.restore();
}

// A red lacquered bridge arching over the water, its railing capped in brass.
void archBridge(Painter& p, uint32_t seed) {
  const Glaze red = glossGlaze(0xc83a22, 0x5a1208, seed);
  const Glaze brass = glossGlaze(0xd8b040, 0x7a5a10, seed + 1);
  const StoneLook stone = granite(seed + 2);
  const float span = 500, rise = 290, thick = 100;
  auto arc = [&](float t, float lift) {
    return Vec2{-span + 2 * span * t, -lift - rise * std::sin(tv::kPi * t)};
  };
  for (float s : {-1.0f, 1.0f}) {
    stonePart(p,
              Path().addPolygon({{s * (span - 60), 0},
                                 {s * (span + 130), 0},
                                 {s * (span + 100), -70},
                                 {s * (span - 30), -110}}),
              14, stone);
  }
  Polygon deck;
  for (int i = 0; i <= 48; ++i) deck.push_back(arc(static_cast<float>(i) / 48, thick));
  for (int i = 48; i >= 0; --i) deck.push_back(arc(static_cast<float>(i) / 48, 0));
  clayPart(p, Path().addPolygon(deck), red, 30,
           [](Vec2 q) { return 5.0f * (std::sin(q.x * 0.06f) > 0.94f); });
  Polygon rail, midRail;
  for (int i = 0; i <= 32; ++i) {
    rail.push_back(arc(static_cast<float>(i) / 32, thick + 150));
    midRail.push_back(arc(static_cast<float>(i) / 32, thick + 75));
  }
  clayPart(p, tube(midRail, {14}), red, 6, {}, 0.3f);
  for (int i = 0; i <= 8; ++i) {
    const float t = static_cast<float>(i) / 8;
    const Vec2 b = arc(t, thick - 5), a = arc(t, thick + 170);
    clayPart(p, Path().addRect(a.x - 16, a.y, 32, b.y - a.y), red, 10);
    clayPart(p, Path().addCircle(a + Vec2{0, -10}, 21), brass, 18, {}, 0.3f);
  }
  clayPart(p, tube(rail, {24}), red, 10, {}, 0.3f);
}

// A tall standing lantern of granite: foot, post, platform, fire box, roof and jewel.
void kasugaLantern(Painter& p, uint32_t seed) {
  StoneLook look = granite(seed);
  look.moss = 0.15f;
  stonePart(p, Path().addPolygon({{-220, 0}, {-180, -90}, {180, -90}, {220, 0}}), 16, look);
  stonePart(p, smoothShape({{-120, -90}, {-150, -130}, {0, -150}, {150, -130}, {120, -90}}), 20,
            look);
  stonePart(p, Path().addPolygon({{-72, -130}, {-60, -480}, {60, -480}, {72, -130}}), 18, look);
  for (float y : {-290.0f, -312.0f}) stonePart(p, Path().addRoundRect(-76, y, 152, 16, 8), 8, look);
  stonePart(p,
            Path().addPolygon(
                {{-120, -470}, {-200, -515}, {-200, -560}, {200, -560}, {200, -515}, {120, -470}}),
            14, look);
  fireBox(p, -560, -730, 128, look, true);
  stonePart(p, lanternRoof(-720, 300, 180), 22, look);
  stonePart(p, Path().addRect(-44, -918, 88, 36), 10, look);
  stonePart(p, smoothShape({{0, -1040}, {62, -980}, {48, -918}, {-48, -918}, {-62, -980}}), 26,
            look);
}

// A snow-viewing lantern: a broad umbrella roof on three curved legs, low to the ground.
void snowLantern(Painter& p, uint32_t seed) {
  const StoneLook look = granite(seed);
  for (float s : {0.0f, -1.0f, 1.0f}) {
    const Path leg =
        tube(smoothLine({{s * 120, -280}, {s * 250, -170}, {s * 320, -40}, {s * 330, 0}}),
             {64, 56, 56, 70});
    StoneLook l = look;
    if (s == 0) l.base = shade(look.base, 0.8f);
    stonePart(p, leg, 22, l);
  }
  stonePart(p, Path().addEllipse({0, -300}, 230, 46), 24, look);
  fireBox(p, -330, -480, 150, look, false);
  stonePart(p, lanternRoof(-470, 470, 210), 26, look);
  // Snow lying on the roof.
  clayPart(
      p,
      smoothShape({{-430, -570},
                   {-280, -650},
                   {-90, -690},
                   {90, -690},
                   {280, -650},
                   {430, -570},
                   {200, -600},
                   {0, -615},
                   {-200, -600}}),
      [&] {
        Glaze snow = glossGlaze(0xf4f6fa, 0xc4ccd8, seed + 3);
        snow.gloss = 0.15f;
        return snow;
      }(),
      50, {}, 0.2f);
  stonePart(p, smoothShape({{0, -780}, {70, -720}, {48, -672}, {-48, -672}, {-70, -720}}), 24,
            look);
}

// Planks in a zigzag over the water, each on a pair of posts, seen from a little above.
void plankBridge(Painter& p, uint32_t seed) {
  const WoodLook plank{hex(0x8a6a48), hex(0x4a3420), 0.1f, seed};
  const WoodLook postWood{hex(0x5a4430), hex(0x2a1e12), 0.1f, seed + 1};
  struct Plank {
    Vec2 a, b;
  };
  const Plank planks[] = {
      {{-520, -170}, {-170, -270}}, {{-200, -260}, {180, -180}}, {{150, -190}, {520, -300}}};
  for (const Plank& k : planks) {
    for (const Vec2& end : {k.a, k.b}) {
      const Vec2 post = end + (end.x < (k.a.x + k.b.x) * 0.5f ? Vec2{40, 0} : Vec2{-40, 0});
      woodPart(p, Path().addRect(post.x - 20, post.y, 40, -post.y), 12, postWood, 90);
    }
  }
  for (const Plank& k : planks) {
    const Vec2 w{0, -50};
    const float degrees = std::atan2(k.b.y - k.a.y, k.b.x - k.a.x) / tv::kDeg2Rad;
    woodPart(p, Path().addPolygon({k.a, k.b, k.b + Vec2{0, 34}, k.a + Vec2{0, 34}}), 10,
             {shade(plank.base, 0.6f), shade(plank.dark, 0.6f), 0.1f, seed + 2}, degrees);
    woodPart(p, Path().addPolygon({k.a + w, k.b + w, k.b, k.a}), 12, plank, degrees, [k](Vec2 q) {
      const Vec2 d = k.b - k.a;
      const float u = tv::dot(q - k.a, d) / d.sqrMagnitude();
      return -4.0f * (std::fabs(std::sin(u * tv::kPi * 5)) < 0.05f);
    });
  }
}

// A low water basin of stone brimming with water, fed by a bamboo spout, a ladle across it.
void waterBasin(Painter& p, uint32_t seed) {
  StoneLook look = granite(seed);
  look.base = hex(0x8a867e);
  look.moss = 0.45f;
  const Glaze bamboo = glossGlaze(0x8aa048, 0x3e5a18, seed + 1);
  const Glaze ladle = glossGlaze(0xc8b078, 0x7a6234, seed + 2);
  // Stones at its foot.
  stonePart(p, smoothShape({{-420, 0}, {-440, -90}, {-360, -140}, {-280, -100}, {-270, 0}}), 40,
            look);
  stonePart(p, smoothShape({{250, 0}, {280, -80}, {380, -110}, {450, -60}, {440, 0}}), 40, look);
  const Path basin = smoothShape({{-290, -330},
                                  {-320, -160},
                                  {-240, -20},
                                  {0, 0},
                                  {240, -20},
                                  {320, -160},
                                  {290, -330},
                                  {0, -350}});
  stonePart(p, basin, 90, look);
  stonePart(p, Path().addEllipse({0, -330}, 290, 70), 40, look);
  p.fill(Path().addEllipse({0, -335}, 210, 46),
         Paint::linear({-210, -380}, {210, -290},
                       Gradient{{{0, hex(0x7aa8c4)}, {0.5f, hex(0x3a6a88)}, {1, hex(0x16304a)}}}));
  p.fill(Path().addEllipse({-70, -352}, 90, 10), Color{1, 1, 1, 0.35f});
  // The spout: a cut bamboo on its post, a thread of water falling into the basin.
  clayPart(p, Path().addRect(492, -560, 56, 560), bamboo, 24);
  for (float y : {-190.0f, -400.0f})
    clayPart(p, Path().addRect(488, y, 64, 14), bamboo, 6, {}, 0.2f);
  clayPart(p, Path().addPolygon({{540, -545}, {150, -480}, {150, -446}, {540, -505}}), bamboo, 14);
  p.stroke(Path().moveTo({148, -452}).quadTo({138, -410}, {128, -352}), 9,
           Color{0.75f, 0.88f, 1, 0.75f});
  clayPart(p, tube({{-260, -392}, {110, -420}}, {16}), ladle, 6, {}, 0.3f);
  clayPart(p, Path().addRoundRect(-340, -432, 96, 72, 16), ladle, 22);
}

// A long slab of granite laid as a bridge between two stones, a little arched.
void slabBridge(Painter& p, uint32_t seed) {
  StoneLook look = granite(seed);
  look.lichen = 0.3f;
  for (float s : {-1.0f, 1.0f}) {
    stonePart(p,
              smoothShape({{s * 520, 0},
                           {s * 540, -90},
                           {s * 470, -170},
                           {s * 360, -180},
                           {s * 300, -110},
                           {s * 310, 0}}),
              50, look);
  }
  const Path slab = Path()
                        .moveTo({-500, -160})
                        .quadTo({0, -240}, {500, -160})
                        .lineTo({500, -100})
                        .quadTo({0, -180}, {-500, -100})
                        .close();
  stonePart(p, slab, 22, look);
  const Path top = Path()
                       .moveTo({-500, -160})
                       .quadTo({0, -240}, {500, -160})
                       .lineTo({480, -200})
                       .quadTo({0, -282}, {-480, -200})
                       .close();
  StoneLook lit = look;
  lit.base = shade(look.base, 1.12f);
  stonePart(p, top, 18, lit);
}

// A lantern on two legs, one short on a stone and one long and bent into the water.
void bentLantern(Painter& p, uint32_t seed) {
  StoneLook look = granite(seed);
  look.moss = 0.25f;
  stonePart(p, smoothShape({{-80, 0}, {-100, -70}, {-20, -130}, {80, -110}, {100, 0}}), 40, look);
  stonePart(p, tube({{0, -120}, {20, -330}}, {64, 58}), 20, look);
  stonePart(p,
            tube(smoothLine({{360, -330}, {420, -220}, {430, -100}, {400, 0}}), {60, 56, 58, 70}),
            22, look);
  stonePart(p, Path().addPolygon({{-60, -330}, {-80, -370}, {450, -370}, {430, -330}}), 12, look);
  fireBox(p, -370, -560, 150, look, true);
  stonePart(p, lanternRoof(-550, 400, 190), 26, look);
  stonePart(p, smoothShape({{0, -860}, {60, -800}, {44, -740}, {-44, -740}, {-60, -800}}), 22,
            look);
}

// A deer-scarer: a bamboo rocker on a post, filling from a pipe, over a stone to strike.
void deerScarer(Painter& p, uint32_t seed) {
  const Glaze bamboo = glossGlaze(0x9ab050, 0x4a6a1e, seed);
  const Glaze old = glossGlaze(0xb8a868, 0x6a5a2a, seed + 1);
  StoneLook look = granite(seed + 2);
  look.moss = 0.4f;
  // The stone it strikes and the basin of pebbles.
  stonePart(p, smoothShape({{-500, 0}, {-520, -80}, {-430, -140}, {-330, -110}, {-310, 0}}), 40,
            look);
  // The feed pipe on its post, dripping.
  clayPart(p, Path().addRect(360, -700, 50, 700), old, 20);
  clayPart(p, Path().addPolygon({{400, -690}, {110, -640}, {110, -610}, {400, -655}}), bamboo, 12);
  p.stroke(Path().moveTo({108, -616}).lineTo({104, -540}), 8, Color{0.75f, 0.88f, 1, 0.7f});
  // Pivot posts either side of the rocker.
  clayPart(p, Path().addRect(-40, -420, 44, 420), old, 16);
  // The rocker: a long bamboo tube, open end up under the drip, its butt over the stone.
  p.save();
  p.translate(-20, -400);
  p.rotate(-16);
  const Path rocker = Path().addRoundRect(-470, -34, 700, 68, 30);
  clayPart(p, rocker, bamboo, 28,
           [](Vec2 q) { return -6.0f * (std::fabs(std::sin(q.x * 0.012f)) < 0.04f); });
  clayPart(p, Path().addEllipse({230, 0}, 18, 34), glossGlaze(0x3a4a1a, 0x101a06, seed + 3), 10, {},
           0.1f);
  p.restore();
  clayPart(p, Path().addRect(20, -430, 44, 430), old, 16);
  clayPart(p, Path().addCircle({42, -400}, 16), glossGlaze(0x5a4a2a, 0x2a2010, seed + 4), 10, {},
           0.2f);
}

}  // namespace

void drawStonework(Painter& p, const AccentDesign& d) {
  switch (d.kind) {
    case AccentKind::archBridge:
      archBridge(p, d.seed);
      break;
    case AccentKind::kasugaLantern:
      kasugaLantern(p, d.seed);
      break;
    case AccentKind::snowLantern:
      snowLantern(p, d.seed);
      break;
    case AccentKind::plankBridge:
      plankBridge(p, d.seed);
      break;
    case AccentKind::waterBasin:
      waterBasin(p, d.seed);
      break;
    case AccentKind::slabBridge:
      slabBridge(p, d.seed);
      break;
    case AccentKind::bentLantern:
      bentLantern(p, d.seed);
      break;
    case AccentKind::deerScarer:
      deerScarer(p, d.seed);
      break;
    default:
      break;
  }
}

}  // namespace tarvik::art
