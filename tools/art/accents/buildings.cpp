// Little buildings for the scene: pagoda, thatched hut, pavilion, shrine gate and a boat.
#include <algorithm>
#include <cmath>

#include "tools/art/accents/accent_parts.h"
#include "tools/art/paint/noise.h"
#include "tools/art/paint/shading.h"

namespace tarvik::art {

using tv::Color;
using tv::Vec2;

namespace {

// A tiled roof with eaves that sweep up at the tips; eaveY is its lower edge.
void roof(Painter& p, float eaveY, float halfWidth, float height, float topHalf, float upturn,
          Color tile) {
  const float hw = halfWidth;
  const Path shape = Path()
                         .moveTo({-hw, eaveY - upturn})
                         .quadTo({-hw * 0.8f, eaveY + height * 0.08f}, {-hw * 0.5f, eaveY})
                         .lineTo({hw * 0.5f, eaveY})
                         .quadTo({hw * 0.8f, eaveY + height * 0.08f}, {hw, eaveY - upturn})
                         .quadTo({hw * 0.5f, eaveY - height * 0.3f}, {topHalf, eaveY - height})
                         .lineTo({-topHalf, eaveY - height})
                         .quadTo({-hw * 0.5f, eaveY - height * 0.3f}, {-hw, eaveY - upturn})
                         .close();
  p.fill(shape,
         Paint::linear({-hw, eaveY - height}, {hw, eaveY},
                       Gradient{{{0, shade(tile, 1.35f)}, {0.5f, tile}, {1, shade(tile, 0.6f)}}}));
  p.save();
  p.clip(shape);
  // Rows of tiles running down the slope.
  const int rows = std::max(6, static_cast<int>(hw / 28));
  for (int i = 0; i <= rows; ++i) {
    const float f = static_cast<float>(i) / rows * 2 - 1;
    p.stroke(Path()
                 .moveTo({f * topHalf, eaveY - height})
                 .quadTo({f * hw * 0.55f, eaveY - height * 0.3f},
                         {f * hw * 1.02f, eaveY - upturn * std::fabs(f)}),
             std::max(3.0f, hw * 0.012f), withAlpha(shade(tile, 0.45f), 0.5f));
  }
  p.restore();
  // Pale eave board along the lower edge.
  p.stroke(Path()
               .moveTo({-hw, eaveY - upturn})
               .quadTo({-hw * 0.8f, eaveY + height * 0.08f}, {-hw * 0.5f, eaveY})
               .lineTo({hw * 0.5f, eaveY})
               .quadTo({hw * 0.8f, eaveY + height * 0.08f}, {hw, eaveY - upturn}),
           std::max(6.0f, height * 0.1f), shade(tile, 1.7f));
}

void plinth(Painter& p, float halfWidth, float height, Color stone) {
  fillLit(p, Path().addRect(-halfWidth, -height, 2 * halfWidth, height), stone, {0.1f, 0.3f, 0.2f});
  p.fill(Path().addRect(-halfWidth, -height, 2 * halfWidth, height * 0.25f), shade(stone, 1.25f));
}

void pagoda(Painter& p, int variant) {
  const bool stone = variant == 1;
  const int tiers = stone ? 3 : 5;
  const Color wall = stone ? hex(0x9a968c) : hex(0xb8402a);
  const Color tile = stone ? hex(0x77746c) : hex(0x3a3e44);
  plinth(p, 260, 60, hex(0x8a8478));
  float y = -60;
  float w = stone ? 170 : 150;
  const float storey = stone ? 150 : 120;
  for (int i = 0; i < tiers; ++i) {
    const float hBody = storey * (i == 0 ? 1.2f : 0.8f);
    fillLit(p, Path().addRect(-w, y - hBody, 2 * w, hBody), wall, {0.15f, 0.35f, 0.2f});
    if (!stone) {
      for (float x : {-w, w - 18})
        p.fill(Path().addRect(x, y - hBody, 18, hBody), shade(wall, 0.7f));
      p.fill(Path().addRect(-w, y - hBody, 2 * w, 16), hex(0xe8dcc0));
    }
    const float dw = w * 0.32f;
    fillLit(p, Path().addRoundRect(-dw, y - hBody * 0.82f, 2 * dw, hBody * 0.72f, dw * 0.3f),
            hex(0x2a1e18), {0.1f, 0.2f, 0.0f});
    y -= hBody;
    const float roofH = storey * 0.55f;
    roof(p, y + roofH * 0.15f, w * 1.75f, roofH, w * 0.8f, roofH * 0.45f, tile);
    y -= roofH * 0.85f;
    w *= 0.86f;
  }
  // Spire with its rings.
  const float spire = stone ? 200 : 300;
  fillLit(p, Path().addRect(-12, y - spire, 24, spire), hex(0x8a6a3a));
  for (int i = 0; i < (stone ? 4 : 7); ++i) {
    const float ry = y - 40 - i * spire * 0.11f;
    p.fill(Path().addEllipse({0, ry}, 40 - i * 2.5f, 10), hex(0xb08a3a));
  }
  fillLit(p, Path().addCircle({0, y - spire - 20}, 26), hex(0xd0a848));
}

void hut(Painter& p, int variant) {
  const Color wall = variant == 0 ? hex(0xe4d6b8) : hex(0xc8b490);
  plinth(p, 380, 50, hex(0x7a7268));
  // Walls with a timber frame.
  fillLit(p, Path().addRect(-300, -420, 600, 370), wall, {0.1f, 0.25f, 0.15f});
  for (float x : {-300.0f, -20.0f, 270.0f})
    fillLit(p, Path().addRect(x, -420, 30, 370), hex(0x5a3a22));
  fillLit(p, Path().addRect(-300, -250, 600, 24), hex(0x5a3a22));
  // Door and a lattice window.
  fillLit(p, Path().addRect(40, -330, 150, 280), hex(0x3a2416), {0.1f, 0.2f, 0.0f});
  const Path window = Path().addRect(-230, -380, 170, 110);
  p.fill(window, hex(0x2a2018));
  p.save();
  p.clip(window);
  for (int i = 1; i < 5; ++i)
    p.stroke(Path().moveTo({-230 + i * 34.0f, -380}).lineTo({-230 + i * 34.0f, -270}), 8,
             hex(0xb89a6a));
  p.stroke(Path().moveTo({-230, -325}).lineTo({-60, -325}), 8, hex(0xb89a6a));
  p.restore();
  // Thick thatch, hipped.
  const Path thatch = Path()
                          .moveTo({-440, -380})
                          .quadTo({-420, -450}, {-330, -560})
                          .lineTo({-120, -760})
                          .quadTo({0, -800}, {120, -760})
                          .lineTo({330, -560})
                          .quadTo({420, -450}, {440, -380})
                          .quadTo({0, -350}, {-440, -380})
                          .close();
  const Color straw = variant == 0 ? hex(0xb89450) : hex(0x8a7a5a);
  fillLit(p, thatch, straw, {0.25f, 0.4f, 0.3f});
  p.save();
  p.clip(thatch);
  Rng rng(77);
  for (int i = 0; i < 500; ++i) {
    const float x = rng.range(-440, 440);
    const float y = rng.range(-800, -360);
    const float len = rng.range(40, 90);
    const float lean = x * 0.12f;
    p.stroke(Path().moveTo({x, y}).lineTo({x + lean * len / 90, y + len}), 5,
             withAlpha(rng.chance(0.5f) ? shade(straw, 0.55f) : shade(straw, 1.35f), 0.55f));
  }
  p.restore();
  // Ridge.
  fillLit(p, Path().addRoundRect(-150, -800, 300, 56, 24), shade(straw, 0.7f));
}

void pavilion(Painter& p, int variant) {
  const Color post = variant == 0 ? hex(0xb8402a) : hex(0x6a4a30);
  const Color tile = variant == 0 ? hex(0x2f5a4a) : hex(0x3a3e44);
  plinth(p, 430, 80, hex(0x9a948a));
  // Steps.
  fillLit(p, Path().addRect(-120, -30, 240, 30), hex(0xb0aa9e));
  for (float x : {-330.0f, -110.0f, 110.0f, 330.0f})
    fillLit(p, Path().addRect(x - 22, -560, 44, 480), post);
  // Railing between the posts.
  p.fill(Path().addRect(-340, -220, 680, 22), shade(post, 0.9f));
  for (int i = 0; i < 17; ++i)
    p.fill(Path().addRect(-330 + i * 41.0f, -200, 12, 120), shade(post, 0.8f));
  p.fill(Path().addRect(-350, -600, 700, 50), shade(post, 0.75f));
  roof(p, -580, 560, 300, 60, 110, tile);
  fillLit(p, Path().addCircle({0, -900}, 34), hex(0xc8a040));
  fillLit(p, Path().addRect(-10, -880, 20, 20), hex(0xc8a040));
}

void gate(Painter& p, int variant) {
  const Color red = variant == 0 ? hex(0xd2421e) : hex(0x9a8a78);
  // Pillars lean in slightly.
  for (float s : {-1.0f, 1.0f}) {
    const Path pillar = Path()
                            .moveTo({s * 330, 0})
                            .lineTo({s * 290, -820})
                            .lineTo({s * 230, -820})
                            .lineTo({s * 270, 0})
                            .close();
    fillLit(p, pillar, red, {0.2f, 0.35f, 0.2f});
    fillLit(p, Path().addRect(s * 300 - 45, -70, 90, 70), hex(0x2a2624));
  }
  // Tie beam and the curved top beam.
  fillLit(p, Path().addRect(-390, -720, 780, 50), red);
  fillLit(p, Path().addRect(-40, -860, 80, 140), red);
  const Path top = Path()
                       .moveTo({-500, -900})
                       .quadTo({0, -850}, {500, -900})
                       .lineTo({480, -960})
                       .quadTo({0, -910}, {-480, -960})
                       .close();
  fillLit(p,
          Path()
              .moveTo({-470, -870})
              .quadTo({0, -830}, {470, -870})
              .lineTo({460, -920})
              .quadTo({0, -880}, {-460, -920})
              .close(),
          red);
  fillLit(p, top, hex(0x2a2624), {0.25f, 0.2f, 0.1f});
}

void boat(Painter& p, int variant) {
  const Color wood = variant == 0 ? hex(0x8a5a32) : hex(0x6a5a4a);
  // Canopy of woven bamboo over the middle.
  const Path canopy =
      Path().moveTo({-220, -220}).cubicTo({-220, -470}, {220, -470}, {220, -220}).close();
  fillLit(p, canopy, hex(0x3a3228), {0.35f, 0.3f, 0.2f});
  p.save();
  p.clip(canopy);
  for (int i = 0; i < 12; ++i)
    p.stroke(Path().moveTo({-220 + i * 40.0f, -480}).lineTo({-220 + i * 40.0f, -200}), 6,
             Color{0.7f, 0.6f, 0.4f, 0.35f});
  p.restore();
  // Hull: a crescent, raised at both ends.
  const Path hull = Path()
                        .moveTo({-560, -300})
                        .quadTo({-420, -200}, {-300, -190})
                        .lineTo({300, -190})
                        .quadTo({420, -200}, {560, -300})
                        .quadTo({450, -30}, {240, 0})
                        .lineTo({-240, 0})
                        .quadTo({-450, -30}, {-560, -300})
                        .close();
  fillLit(p, hull, wood, {0.2f, 0.45f, 0.3f});
  p.save();
  p.clip(hull);
  for (int i = 1; i < 4; ++i)
    p.stroke(Path()
                 .moveTo({-600, -190 + i * 50.0f})
                 .quadTo({0, -170 + i * 50.0f}, {600, -190 + i * 50.0f}),
             6, withAlpha(shade(wood, 0.5f), 0.5f));
  p.restore();
  p.stroke(Path()
               .moveTo({-560, -300})
               .quadTo({-420, -200}, {-300, -190})
               .lineTo({300, -190})
               .quadTo({420, -200}, {560, -300}),
           18, shade(wood, 1.35f));
  // Punting pole.
  p.stroke(Path().moveTo({380, -260}).lineTo({180, -760}), 14, hex(0xb89a5a));
}

}  // namespace

void drawBuilding(Painter& p, const AccentDesign& d) {
  switch (d.kind) {
    case AccentKind::pagoda:
      pagoda(p, d.variant);
      break;
    case AccentKind::hut:
      hut(p, d.variant);
      break;
    case AccentKind::pavilion:
      pavilion(p, d.variant);
      break;
    case AccentKind::gate:
      gate(p, d.variant);
      break;
    case AccentKind::boat:
      boat(p, d.variant);
      break;
    default:
      break;
  }
}

}  // namespace tarvik::art
