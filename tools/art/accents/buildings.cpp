// Small buildings in glazed clay and stone, as set in bonsai landscapes: a five-storey
// pagoda, a thatched hut, a stone pagoda, a hexagonal pavilion, a shrine gate, a sampan, a
// house on stilts and a wayside shrine.
#include <algorithm>
#include <cmath>

#include "tools/art/accents/accent_parts.h"
#include "tools/art/accents/clay_people.h"
#include "tools/art/accents/sculpt.h"
#include "tools/art/paint/noise.h"
#include "tools/art/surfaces/materials.h"

namespace tarvik::art {

using tv::Color;
using tv::Vec2;

namespace {

// Rows of round tiles running down a roof, for its relief.
HeightField tileRows(float pitch, float apexX) {
  return [pitch, apexX](Vec2 q) {
    const float u = (q.x - apexX) / pitch;
    const float ridge = std::fabs(std::sin(u * tv::kPi));
    return 10.0f * std::sqrt(ridge);
  };
}

// A roof seen from the front: its eaves at eaveY, half as wide as `half`, rising `height`
// to a ridge `top` wide, the tips swept up by `upturn`.
Path roofShape(float eaveY, float half, float height, float top, float upturn) {
  return Path()
      .moveTo({-half, eaveY - upturn})
      .quadTo({-half * 0.8f, eaveY + height * 0.06f}, {-half * 0.45f, eaveY})
      .lineTo({half * 0.45f, eaveY})
      .quadTo({half * 0.8f, eaveY + height * 0.06f}, {half, eaveY - upturn})
      .quadTo({half * 0.55f, eaveY - height * 0.25f}, {top, eaveY - height})
      .lineTo({-top, eaveY - height})
      .quadTo({-half * 0.55f, eaveY - height * 0.25f}, {-half, eaveY - upturn})
      .close();
}

void tiledRoof(Painter& p, float eaveY, float half, float height, float top, float upturn,
               const Glaze& tile, uint32_t seed) {
  clayPart(p, roofShape(eaveY, half, height, top, upturn), tile, std::min(30.0f, height * 0.3f),
           tileRows(std::max(18.0f, half * 0.07f), 0));
  // The eave's edge: a rounded board of the same glaze, a little lighter.
  Glaze edge = tile;
  edge.base = shade(tile.base, 1.25f);
  edge.seed = seed;
  clayPart(p,
           tube(smoothLine({{-half, eaveY - upturn},
                            {-half * 0.7f, eaveY - upturn * 0.1f},
                            {0, eaveY + 4},
                            {half * 0.7f, eaveY - upturn * 0.1f},
                            {half, eaveY - upturn}}),
                {height * 0.14f}),
           edge, height * 0.06f, {}, 0.3f);
}

Glaze plaster(uint32_t seed) {
  Glaze g = glossGlaze(0xeae2cc, 0xb0a486, seed);
  g.gloss = 0.35f;
  return g;
}

// A wooden pagoda of five storeys, red-lacquered, its grey roofs swept up at the eaves.
void pagoda(Painter& p, uint32_t seed) {
  const Glaze wall = glossGlaze(0xb8402a, 0x5a140a, seed);
  const Glaze tile = glossGlaze(0x4a5058, 0x1a1e22, seed + 1);
  const Glaze dark = glossGlaze(0x2a1e18, 0x0a0604, seed + 2);
  const Glaze gold = glossGlaze(0xd0a440, 0x7a5a14, seed + 3);
  const StoneLook base = granite(seed + 4);
  stonePart(p, Path().addRect(-250, -70, 500, 70), 16, base);
  float y = -70, w = 150;
  for (int i = 0; i < 5; ++i) {
    const float h = i == 0 ? 140.0f : 96.0f;
    clayPart(p, Path().addRect(-w, y - h, 2 * w, h), wall, 14,
             [](Vec2 q) { return 4.0f * (std::fabs(std::sin(q.x * 0.05f)) > 0.92f); });
    clayPart(p, Path().addRoundRect(-w * 0.3f, y - h * 0.85f, w * 0.6f, h * 0.7f, w * 0.12f), dark,
             8, {}, 0.2f);
    y -= h;
    const float roofH = 84;
    tiledRoof(p, y + roofH * 0.25f, w * 2.05f, roofH, w * 0.75f, roofH * 0.6f, tile, seed + 10 + i);
    y -= roofH * 0.75f;
    w *= 0.85f;
  }
  // The spire with its rings.
  clayPart(p, Path().addRect(-13, y - 260, 26, 260), gold, 8);
  for (int i = 0; i < 7; ++i)
    clayPart(p, Path().addEllipse({0, y - 40 - i * 28.0f}, 36 - i * 2.5f, 9), gold, 6, {}, 0.15f);
  clayPart(p, Path().addCircle({0, y - 285}, 26), gold, 22);
}

// A farmhouse under a thick thatched roof, its walls timber and plaster.
void thatchedHut(Painter& p, uint32_t seed) {
  const Glaze straw = glossGlaze(0xb89450, 0x6a4a1e, seed);
  const Glaze timber = glossGlaze(0x5a3a22, 0x2a180a, seed + 1);
  const Glaze dark = glossGlaze(0x2e2018, 0x0e0806, seed + 2);
  const StoneLook base = granite(seed + 3);
  stonePart(p, Path().addRect(-380, -50, 760, 50), 14, base);
  clayPart(p, Path().addRect(-300, -420, 600, 372), plaster(seed + 4), 16);
  for (float x : {-300.0f, -25.0f, 268.0f})
    clayPart(p, Path().addRect(x, -420, 32, 372), timber, 10);
  clayPart(p, Path().addRect(-300, -250, 600, 26), timber, 10);
  clayPart(p, Path().addRect(40, -330, 150, 282), dark, 10);
  clayPart(p, Path().addRect(-230, -380, 170, 110), dark, 8);
  for (int i = 1; i < 5; ++i)
    clayPart(p, Path().addRect(-232 + i * 34.0f, -380, 8, 110), timber, 4, {}, 0.15f);
  // The thatch, hipped and thick, cut straight at its eaves.
  const Path thatch = smoothShape({{-450, -380},
                                   {-400, -480},
                                   {-300, -600},
                                   {-130, -770},
                                   {0, -800},
                                   {130, -770},
                                   {300, -600},
                                   {400, -480},
                                   {450, -380},
                                   {0, -352}});
  clayPart(p, thatch, straw, 70, [](Vec2 q) {
    const float lean = q.x * 0.25f;
    return 6.0f * gradientNoise({(q.x - lean * (q.y + 800) / 450) / 9.0f, q.y / 70.0f}, 21) +
           4.0f * std::sin(q.y * 0.08f);
  });
  clayPart(p, Path().addRoundRect(-160, -812, 320, 56, 26),
           glossGlaze(0x7a6234, 0x3a2a10, seed + 5), 22);
}

// A stone pagoda of three storeys, each under a thick stone roof.
void stonePagoda(Painter& p, uint32_t seed) {
  StoneLook look = granite(seed);
  look.moss = 0.2f;
  stonePart(p, Path().addRect(-190, -90, 380, 90), 14, look);
  stonePart(p, Path().addRect(-150, -130, 300, 42), 10, look);
  float y = -130, w = 120;
  for (int i = 0; i < 3; ++i) {
    const float h = i == 0 ? 170.0f : 110.0f;
    stonePart(p, Path().addRect(-w, y - h, 2 * w, h), 12, look);
    p.fill(Path().addRoundRect(-w * 0.35f, y - h * 0.8f, w * 0.7f, h * 0.55f, 10),
           withAlpha(hex(0x2a2824), 0.55f));
    y -= h;
    const float rw = w * 1.9f, rh = 64;
    stonePart(p,
              Path()
                  .moveTo({-rw, y - rh * 0.35f})
                  .quadTo({-rw * 0.9f, y + 6}, {-rw * 0.7f, y})
                  .lineTo({rw * 0.7f, y})
                  .quadTo({rw * 0.9f, y + 6}, {rw, y - rh * 0.35f})
                  .lineTo({w * 0.9f, y - rh})
                  .lineTo({-w * 0.9f, y - rh})
                  .close(),
              14, look);
    y -= rh;
    w *= 0.82f;
  }
  stonePart(p, Path().addRect(-40, y - 60, 80, 60), 10, look);
  stonePart(p,
            smoothShape({{0, y - 200}, {50, y - 120}, {36, y - 60}, {-36, y - 60}, {-50, y - 120}}),
            24, look);
}

// An open hexagonal pavilion on a stone plinth, a green glazed roof over red posts.
void pavilion(Painter& p, uint32_t seed) {
  const Glaze post = glossGlaze(0xb8402a, 0x5a140a, seed);
  const Glaze tile = glossGlaze(0x3a7a5a, 0x12382a, seed + 1);
  const Glaze gold = glossGlaze(0xd0a440, 0x7a5a14, seed + 2);
  const StoneLook base = granite(seed + 3);
  stonePart(p, Path().addRect(-420, -80, 840, 80), 16, base);
  stonePart(p, Path().addRect(-130, -30, 260, 30), 10, base);
  // Posts: the far ones darker, then the railing and the near ones.
  for (float x : {-200.0f, 200.0f})
    clayPart(p, Path().addRect(x - 18, -560, 36, 480), glossGlaze(0x8a2a1a, 0x3a0c06, seed + 4),
             10);
  clayPart(p, Path().addRect(-340, -235, 680, 24), post, 8);
  for (int i = 0; i < 15; ++i)
    clayPart(p, Path().addRect(-320 + i * 45.0f, -212, 14, 132), post, 5, {}, 0.2f);
  for (float x : {-340.0f, 0.0f, 340.0f})
    clayPart(p, Path().addRect(x - 24, -580, 48, 500), post, 12);
  clayPart(p, Path().addRect(-370, -610, 740, 52), post, 12);
  tiledRoof(p, -590, 540, 290, 40, 120, tile, seed + 5);
  clayPart(p, Path().addRect(-12, -920, 24, 50), gold, 8);
  clayPart(p, Path().addCircle({0, -935}, 34), gold, 28);
}

// A shrine gate: two red pillars, a tie beam and the black-capped top beam curving up.
void gate(Painter& p, uint32_t seed) {
  const Glaze red = glossGlaze(0xd2421e, 0x6a1606, seed);
  const Glaze black = glossGlaze(0x2a2624, 0x0a0808, seed + 1);
  for (float s : {-1.0f, 1.0f}) {
    clayPart(p, Path().addPolygon({{s * 330, 0}, {s * 292, -820}, {s * 232, -820}, {s * 266, 0}}),
             red, 16);
    clayPart(p, Path().addRect(s * 298 - 46, -72, 92, 72), black, 12);
  }
  clayPart(p, Path().addRect(-390, -720, 780, 52), red, 14);
  clayPart(p, Path().addRect(-40, -870, 80, 150), red, 12);
  clayPart(p,
           Path()
               .moveTo({-470, -870})
               .quadTo({0, -830}, {470, -870})
               .lineTo({462, -920})
               .quadTo({0, -880}, {-462, -920})
               .close(),
           red, 14);
  clayPart(p,
           Path()
               .moveTo({-510, -905})
               .quadTo({0, -855}, {510, -905})
               .lineTo({490, -965})
               .quadTo({0, -915}, {-490, -965})
               .close(),
           black, 18);
}

// A sampan: a wooden hull raised at both ends, a woven canopy and a punting pole.
void boat(Painter& p, uint32_t seed) {
  const WoodLook hull{hex(0x8a5a32), hex(0x4a2a14), 0.15f, seed};
  const Glaze weave = glossGlaze(0x4a3e2e, 0x1a140c, seed + 1);
  const Glaze bamboo = glossGlaze(0xb89a5a, 0x6a5426, seed + 2);
  clayPart(p, tube({{360, -250}, {160, -780}}, {16, 12}), bamboo, 6);
  const Path canopy =
      Path().moveTo({-230, -215}).cubicTo({-230, -480}, {230, -480}, {230, -215}).close();
  clayPart(p, canopy, weave, 60, [](Vec2 q) {
    return 5.0f * std::sin(q.x * 0.16f) * std::sin(q.y * 0.16f) + 4.0f * std::sin(q.x * 0.05f);
  });
  const Path shape = Path()
                         .moveTo({-560, -300})
                         .quadTo({-420, -200}, {-300, -190})
                         .lineTo({300, -190})
                         .quadTo({420, -200}, {560, -300})
                         .quadTo({450, -30}, {240, 0})
                         .lineTo({-240, 0})
                         .quadTo({-450, -30}, {-560, -300})
                         .close();
  woodPart(p, shape, 70, hull, 2, [](Vec2 q) {
    return -6.0f * (std::fabs(std::sin((q.y + 0.0005f * q.x * q.x) * 0.06f)) > 0.96f);
  });
  clayPart(
      p, tube(smoothLine({{-560, -300}, {-420, -205}, {0, -188}, {420, -205}, {560, -300}}), {22}),
      glossGlaze(0xa8743e, 0x5a3414, seed + 3), 10, {}, 0.3f);
}

// A little house raised on stilts, a ladder up to its door, under a steep roof.
void stiltHouse(Painter& p, uint32_t seed) {
  const WoodLook timber{hex(0x6a4a2e), hex(0x3a2414), 0.1f, seed};
  const Glaze straw = glossGlaze(0xa8864a, 0x5a3e18, seed + 1);
  const Glaze dark = glossGlaze(0x2a2018, 0x0a0604, seed + 2);
  auto beam = [&](const Path& shape, float degrees) { woodPart(p, shape, 12, timber, degrees); };
  // Stilts and their braces.
  for (float x : {-250.0f, -60.0f, 130.0f, 250.0f}) beam(Path().addRect(x - 18, -440, 36, 440), 90);
  beam(tube({{-250, -80}, {-60, -400}}, {22}), -59);
  beam(tube({{250, -80}, {130, -400}}, {22}), 69);
  // Floor, walls and door.
  beam(Path().addRect(-300, -470, 600, 40), 0);
  clayPart(p, Path().addRect(-250, -720, 500, 252), plaster(seed + 3), 14);
  for (float x : {-250.0f, 0.0f, 226.0f}) beam(Path().addRect(x, -720, 24, 252), 90);
  clayPart(p, Path().addRect(40, -680, 110, 210), dark, 8);
  // Ladder up to the door.
  for (float s : {0.0f, 1.0f}) beam(tube({{60 + s * 90, -470}, {200 + s * 90, 0}}, {20}), 73);
  for (int i = 1; i < 6; ++i) {
    const float t = static_cast<float>(i) / 6;
    beam(Path().addRect(60 + 140 * t, -470 + 470 * t - 8, 90, 16), 0);
  }
  // The steep thatched roof.
  const Path thatch = smoothShape(
      {{-360, -690}, {-200, -850}, {-40, -1000}, {40, -1000}, {200, -850}, {360, -690}, {0, -670}});
  clayPart(p, thatch, straw, 50, [](Vec2 q) {
    return 5.0f * gradientNoise({q.x / 8.0f, q.y / 60.0f}, 27) + 4.0f * std::sin(q.y * 0.1f);
  });
}

// A wayside shrine: a small gabled house of wood on a stone step, a rope across its front.
void shrine(Painter& p, uint32_t seed) {
  const WoodLook timber{hex(0x7a5232), hex(0x3e2614), 0.12f, seed};
  const Glaze roofGlaze = glossGlaze(0x5a4e40, 0x241c14, seed + 1);
  const Glaze rope = glossGlaze(0xd8c690, 0x8a7440, seed + 2);
  const Glaze paper = glossGlaze(0xf6f4ee, 0xc0bcb0, seed + 3);
  const Glaze dark = glossGlaze(0x2a1e16, 0x0a0604, seed + 4);
  StoneLook base = granite(seed + 5);
  base.moss = 0.25f;
  stonePart(p, Path().addRect(-300, -110, 600, 110), 18, base);
  stonePart(p, Path().addRect(-240, -160, 480, 52), 12, base);
  const Path body = Path().addRect(-190, -520, 380, 362);
  woodPart(p, body, 14, timber, 90);
  for (float x : {-95.0f, 95.0f})
    clayPart(p, Path().addRect(x - 80, -480, 160, 300), dark, 8, {}, 0.2f);
  for (float x : {-150.0f, -40.0f, 40.0f, 150.0f})
    clayPart(p, Path().addRect(x - 6, -480, 12, 300), glossGlaze(0x8a6a44, 0x4a3018, seed + 6), 4,
             {}, 0.15f);
  // Gabled roof with crossed finials.
  for (float s : {-1.0f, 1.0f})
    clayPart(p, tube({{-s * 40, -700}, {s * 90, -830}}, {24, 16}),
             glossGlaze(0x6a4a2e, 0x2a180a, seed + 7), 8);
  clayPart(p,
           Path().addPolygon(
               {{-330, -480}, {-300, -540}, {0, -735}, {300, -540}, {330, -480}, {0, -510}}),
           roofGlaze, 26, tileRows(26, 0));
  // The sacred rope with its paper streamers.
  clayPart(p, tube(smoothLine({{-200, -450}, {0, -410}, {200, -450}}), {34, 40, 34}), rope, 14,
           [](Vec2 q) { return 4.0f * std::sin((q.x + q.y) * 0.2f); });
  for (float x : {-110.0f, 0.0f, 110.0f})
    clayPart(p,
             Path().addPolygon({{x - 14, -420},
                                {x + 14, -420},
                                {x + 20, -370},
                                {x - 6, -350},
                                {x + 10, -310},
                                {x - 16, -320}}),
             paper, 6, {}, 0.2f);
}

}  // namespace

void drawBuilding(Painter& p, const AccentDesign& d) {
  switch (d.kind) {
    case AccentKind::pagoda:
      pagoda(p, d.seed);
      break;
    case AccentKind::thatchedHut:
      thatchedHut(p, d.seed);
      break;
    case AccentKind::stonePagoda:
      stonePagoda(p, d.seed);
      break;
    case AccentKind::pavilion:
      pavilion(p, d.seed);
      break;
    case AccentKind::gate:
      gate(p, d.seed);
      break;
    case AccentKind::boat:
      boat(p, d.seed);
      break;
    case AccentKind::stiltHouse:
      stiltHouse(p, d.seed);
      break;
    case AccentKind::shrine:
      shrine(p, d.seed);
      break;
    default:
      break;
  }
}

}  // namespace tarvik::art
